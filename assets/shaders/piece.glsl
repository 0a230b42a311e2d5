// A level piece: soft glossy jelly. Where no dye has reached it is a pale, milky jelly that glows a little
// from inside; the dye (colour in rgb, amount in alpha) takes over as it spreads, and the piece's marks
// (eyes, seeds, stitches) sit on top in their own colours.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
#include "lit_varyings.glsl"

uniform vec4 uColor;          // the unpainted jelly
uniform sampler2D uMainTex;   // the dye
uniform vec4 uDyeArea;        // where in it (see DyeInArea)
uniform float uUseTexture;    // 0: no dye yet
uniform sampler2D uDetailTex; // the marks, not premultiplied
uniform float uUseDetail;
out vec4 fragColor;

#include "glaze.glsl"
#include "dye_area.glsl"

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    float nv = dot(n, v);
    if (nv < 0.0) n = -n, nv = -nv;
    vec3 l = uLightDirection.xyz;
    vec3 h = normalize(l + v);
    float facing = 1.0 - nv;

    vec4 dye = vec4(0.0);
    if (uUseTexture > 0.5) dye = DyeInArea(uMainTex, uDyeArea, vUv);
    // The dye holds its colour premultiplied by its amount; a thin front of it takes its full colour, so that its
    // edge stays crisp without a darker rim.
    float amount = smoothstep(0.12, 0.42, dye.a);
    vec3 albedo = mix(uColor.rgb, dye.rgb / max(dye.a, 1e-3), amount);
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
    body += (1.0 - painted) * vec3(0.10, 0.10, 0.13) * (facing * sqrt(facing));

    // The marks are printed under the glaze: the highlight dims over them, so that an eye is not lost in it.
    vec3 specular = light * Highlight(n, h, 0.18) * mix(0.25, 1.0, shadow) * (1.0 - 0.6 * detail.a);
    vec3 rim = Rim(albedo, facing, 0.3);
    vec3 reflection = SkyReflection(n, v, facing, 0.16);

    fragColor = vec4(body + specular + rim + reflection, 1.0);
}
