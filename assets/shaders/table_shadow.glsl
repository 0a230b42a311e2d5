// The table's shadow before blurring: for each texel of the table's square, whether the light reaches it.
#include "lighting.glsl"
#include "fullscreen.glsl"
VARYING vec2 vUv;

#vertex
void main() { FullscreenPass(vUv); }

#fragment
out vec4 fragColor;

void main() {
    vec2 xz = uTableSquare.xy + (vUv - 0.5) / uTableSquare.z;
    fragColor = vec4(ShadowMapTap(vec3(xz.x, uTableSquare.w, xz.y)), 0.0, 0.0, 1.0);
}
