// What matte.glsl and matte_textured.glsl share. A flat surface has one normal, so its light is worked out at
// the corners, and a pixel only looks up the table's shadow (and the texture, where there is one).
#include "lighting.glsl"
VARYING vec3 vLight;
uniform vec4 uColor;

#ifdef VERTEX
#include "lit_vertex.glsl"

void MatteVertex() {
    LitVertex();
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLightDirection.xyz), 0.0);
    vec3 ambient = mix(uGroundAmbient.rgb, uSkyAmbient.rgb, n.y * 0.5 + 0.5);
    vLight = (uColor * aColor).rgb * (ambient + uLightColor.rgb * uLightDirection.w * diffuse);
}
#endif

#ifdef FRAGMENT
VARYING vec3 vWorldPosition;
VARYING vec2 vUv;
VARYING vec4 vColor;
out vec4 fragColor;

vec4 MatteColor(vec4 texel) {
    return vec4(vLight * texel.rgb * TableShadowTerm(vWorldPosition), uColor.a * vColor.a * texel.a);
}
#endif
