// One direction of a Gaussian blur: nine taps uDirection texels apart.
#include "fullscreen.glsl"
VARYING vec2 vUv;

#vertex
void main() { FullscreenPass(vUv); }

#fragment
uniform sampler2D uSource;
uniform vec2 uTexelSize;
uniform vec2 uDirection;
out vec4 fragColor;

#include "blur_kernel.glsl"

void main() {
    vec2 step = uDirection * uTexelSize;
    vec4 sum = texture(uSource, vUv) * kBlurWeights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUv + step * float(i)) * kBlurWeights[i];
        sum += texture(uSource, vUv - step * float(i)) * kBlurWeights[i];
    }
    fragColor = sum / kBlurTotal;
}
