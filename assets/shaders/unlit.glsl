// Colour times texture times vertex colour, no light: particles, markers, overlays.
#include "lighting.glsl"
VARYING vec2 vUv;
VARYING vec4 vColor;

#vertex
uniform mat4 uModel;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}

#fragment
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uUseTexture;
out vec4 fragColor;

void main() {
    vec4 color = uColor * vColor;
    if (uUseTexture > 0.5) color *= texture(uMainTex, vUv);
    fragColor = color;
}
