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

const float kWeights[5] = float[](1.0, 0.882, 0.607, 0.325, 0.135);
const float kTotal = 4.898;

void main() {
    vec2 step = uDirection * uTexelSize;
    vec4 sum = texture(uSource, vUv) * kWeights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUv + step * float(i)) * kWeights[i];
        sum += texture(uSource, vUv - step * float(i)) * kWeights[i];
    }
    fragColor = sum / kTotal;
}
