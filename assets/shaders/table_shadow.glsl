// The table's shadow, blurred along one axis: for each texel of the table's square, how much light reaches it,
// from nine looks at the shadow map uDirection texels apart. Blurring as it looks saves a pass of its own; the
// renderer blurs the other axis after.
#include "lighting.glsl"
#include "fullscreen.glsl"
VARYING vec2 vUv;

#vertex
void main() { FullscreenPass(vUv); }

#fragment
#include "blur_kernel.glsl"
uniform vec2 uTexelSize;
uniform vec2 uDirection;
out vec4 fragColor;

float Lit(vec2 uv) {
    vec2 xz = uTableSquare.xy + (uv - 0.5) / uTableSquare.z;
    return ShadowMapTap(vec3(xz.x, uTableSquare.w, xz.y));
}

void main() {
    vec2 step = uDirection * uTexelSize;
    float sum = Lit(vUv) * kBlurWeights[0];
    for (int i = 1; i < 5; ++i) sum += (Lit(vUv + step * float(i)) + Lit(vUv - step * float(i))) * kBlurWeights[i];
    fragColor = vec4(sum / kBlurTotal, 0.0, 0.0, 1.0);
}
