// A dull surface lying on the table's plane, in the table's soft shadow: the table itself and flat things on it.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
VARYING vec3 vWorldPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uUseTexture;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor * vColor;
    if (uUseTexture > 0.5) base *= texture(uMainTex, vUv);
    float diffuse = max(dot(n, uLightDirection.xyz), 0.0);
    vec3 light = HemisphereAmbient(n) + uLightColor.rgb * uLightDirection.w * diffuse;
    fragColor = vec4(base.rgb * light * TableShadowTerm(vWorldPosition), base.a);
}
