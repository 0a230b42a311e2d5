// A level piece: soft glossy jelly. Where no dye has reached it is a pale, milky jelly that glows a little
// from inside; the dye (colour in rgb, amount in alpha) takes over as it spreads, and the piece's marks
// (eyes, seeds, stitches) sit on top in their own colours.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
VARYING vec3 vWorldPosition;
VARYING vec3 vNormal;
VARYING vec2 vUv;
VARYING vec4 vColor;

uniform vec4 uColor;          // the unpainted jelly
uniform sampler2D uMainTex;   // the dye
uniform float uUseTexture;    // 0: no dye yet
uniform sampler2D uDetailTex; // the marks, not premultiplied
uniform float uUseDetail;
uniform float uGloss;         // highlight size, 0 to 1 (smaller is tighter); default 0.2
uniform float uSpecular;      // highlight strength; default 0.9
out vec4 fragColor;

float Or(float value, float fallback) { return value > 0.0 ? value : fallback; }

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    float nv = dot(n, v);
    if (nv < 0.0) n = -n, nv = -nv;
    vec3 l = uLightDirection.xyz;
    vec3 h = normalize(l + v);
    float facing = 1.0 - nv;

    vec4 dye = vec4(0.0);
    if (uUseTexture > 0.5) dye = texture(uMainTex, vUv);
    float amount = smoothstep(0.02, 0.55, dye.a);
    vec3 albedo = mix(uColor.rgb, dye.rgb, amount);
    vec4 detail = vec4(0.0);
    if (uUseDetail > 0.5) detail = texture(uDetailTex, vUv);
    albedo = mix(albedo, detail.rgb, detail.a);
    float painted = max(amount, detail.a);

    float shadow = ShadowTerm(vWorldPosition, n);
    float diffuse = max((dot(n, l) + 0.5) / 1.5, 0.0);
    vec3 light = uLightColor.rgb * uLightDirection.w;

    // Dyed jelly keeps a deeper tone of its colour on the turned-away side; milky jelly turns a cool grey-blue
    // there, which outlines it against the table.
    vec3 deep = mix(vec3(0.72, 0.74, 0.86) * albedo, albedo * albedo, painted);
    vec3 body = mix(deep, albedo, diffuse) * (HemisphereAmbient(n) + light * diffuse * shadow);
    // Light scattered inside the milky jelly brightens its edges.
    body += (1.0 - painted) * vec3(0.10, 0.10, 0.13) * facing * sqrt(facing);

    float nh = max(dot(n, h), 0.0);
    float size = Or(uGloss, 0.2) * 0.1;
    float spot = smoothstep(1.0 - size, 1.0 - size * 0.6, nh);
    float highlight = spot * Or(uSpecular, 0.9);
    float sheen = Pow24(nh) * 0.18;
    // The marks are printed under the glaze: the highlight dims over them, so that an eye is not lost in it.
    vec3 specular = light * (highlight + sheen) * mix(0.25, 1.0, shadow) * (1.0 - 0.6 * detail.a);

    float facing2 = facing * facing;
    vec3 rim = mix(albedo, vec3(1.0), 0.6) * facing2 * facing * 0.3;
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uGroundAmbient.rgb, vec3(1.0), smoothstep(-0.1, 0.8, r.y));
    vec3 reflection = sky * 0.16 * (0.3 + 0.7 * facing2);

    fragColor = vec4(body + specular + rim + reflection, 1.0);
}
