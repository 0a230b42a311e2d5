// Soft candy: plump, glossy, jelly-like pieces. Wrapped diffuse keeps the shadow side full of colour, a tight
// bright highlight and a broad sheen make it wet, a rim of light outlines it against the table, and a sky
// reflection gives the glaze.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
#include "lit_varyings.glsl"

uniform vec4 uColor;        // the body's colour
uniform sampler2D uMainTex; // multiplies it (the dye)
uniform float uUseTexture;  // 0: colour alone
uniform float uWrap;        // 0 Lambert, 1 fully wrapped; default 0.5
uniform float uRim;         // rim strength; default 0.35
uniform float uReflection;  // sky reflection strength; default 0.18
out vec4 fragColor;

#include "glaze.glsl"

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = uLightDirection.xyz;
    vec3 h = normalize(l + v);

    vec4 base = uColor * vColor;
    if (uUseTexture > 0.5) base *= texture(uMainTex, vUv);
    vec3 albedo = base.rgb;

    float shadow = ShadowTerm(vWorldPosition, n);
    float wrap = Or(uWrap, 0.5);
    float diffuse = max((dot(n, l) + wrap) / (1.0 + wrap), 0.0);
    vec3 light = uLightColor.rgb * uLightDirection.w;

    // Jelly scatters light inside: the turned-away side keeps a deeper, more saturated tone of its colour.
    vec3 deep = albedo * albedo;
    vec3 body = mix(deep, albedo, diffuse) * (HemisphereAmbient(n) + light * diffuse * shadow);

    vec3 specular = light * Highlight(n, h, 0.15) * mix(0.25, 1.0, shadow);
    float facing = 1.0 - max(dot(n, v), 0.0);
    vec3 rim = Rim(albedo, facing, Or(uRim, 0.35));
    vec3 reflection = SkyReflection(n, v, facing, Or(uReflection, 0.18));

    fragColor = vec4(body + specular + rim + reflection, base.a);
}
