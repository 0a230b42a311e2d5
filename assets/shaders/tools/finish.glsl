// The tool models' parts: one material draws a part made of several finishes, each vertex naming its own in
// the alpha of its colour (tool_materials::Finish): pearl 0, wood 0.25, matte 0.5, metal 0.75, candy 1.
#include "lighting.glsl"

#vertex
#include "lit_vertex.glsl"
void main() { LitVertex(); }

#fragment
#include "lit_varyings.glsl"

uniform vec4 uColor;  // multiplies every part's colour
out vec4 fragColor;

const float kPi = 3.14159265;

// A studio around the tool, for what mirrors it: a bright soft box overhead, a dark band at the horizon and a
// warm floor, so that polished metal reads as metal and not as grey paint.
vec3 Studio(vec3 r) {
    vec3 floorTone = uGroundAmbient.rgb * 0.9;
    vec3 sky = mix(vec3(0.55, 0.58, 0.68), vec3(1.25), smoothstep(0.25, 0.85, r.y));
    vec3 env = mix(floorTone, sky, smoothstep(-0.25, 0.08, r.y));
    float horizon = 1.0 - smoothstep(0.0, 0.22, abs(r.y - 0.05));
    return env * (1.0 - 0.55 * horizon);
}

vec3 Candy(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 light, float shadow) {
    vec3 h = normalize(l + v);
    float diffuse = max((dot(n, l) + 0.5) / 1.5, 0.0);
    vec3 body = mix(albedo * albedo, albedo, diffuse) * (HemisphereAmbient(n) + light * diffuse * shadow);
    float nh = max(dot(n, h), 0.0);
    float spot = smoothstep(0.98, 0.988, nh) * 0.9 + pow(nh, 24.0) * 0.15;
    float facing = 1.0 - max(dot(n, v), 0.0);
    vec3 rim = mix(albedo, vec3(1.0), 0.6) * pow(facing, 3.0) * 0.35;
    vec3 sky = mix(uGroundAmbient.rgb, vec3(1.0), smoothstep(-0.1, 0.8, reflect(-v, n).y));
    return body + light * spot * mix(0.25, 1.0, shadow) + rim + sky * 0.18 * (0.3 + 0.7 * facing * facing);
}

vec3 Metal(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 light, float shadow) {
    vec3 h = normalize(l + v);
    vec3 r = reflect(-v, n);
    float facing = max(dot(n, v), 0.0);
    vec3 tint = mix(albedo, vec3(1.0), pow(1.0 - facing, 4.0) * 0.6);
    vec3 mirrored = Studio(r) * tint;
    float diffuse = max(dot(n, l), 0.0);
    float nh = max(dot(n, h), 0.0);
    vec3 spot = light * (smoothstep(0.985, 0.993, nh) * 1.4 + pow(nh, 60.0) * 0.5) * mix(albedo, vec3(1.0), 0.5);
    return mirrored * 0.9 + albedo * diffuse * light * shadow * 0.25 + spot * mix(0.3, 1.0, shadow);
}

vec3 Matte(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 light, float shadow) {
    vec3 h = normalize(l + v);
    float diffuse = max((dot(n, l) + 0.3) / 1.3, 0.0);
    vec3 body = albedo * (HemisphereAmbient(n) + light * diffuse * shadow);
    float sheen = pow(max(dot(n, h), 0.0), 10.0) * 0.12;
    float facing = 1.0 - max(dot(n, v), 0.0);
    return body + light * sheen * shadow + albedo * pow(facing, 2.5) * 0.25;
}

// Turned wood under a thin varnish: the grain runs along the part and wavers as it goes.
vec3 Wood(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 light, float shadow) {
    float wave = sin(vUv.y * 9.0 + sin(vUv.x * 2.0 * kPi * 3.0) * 0.8);
    float grain = sin(vUv.x * 2.0 * kPi * 11.0 + wave * 1.6);
    float ring = smoothstep(0.55, 1.0, grain) * 0.22 + smoothstep(0.2, 1.0, sin(vUv.x * 2.0 * kPi * 29.0)) * 0.06;
    vec3 grained = albedo * (1.0 - ring);
    vec3 h = normalize(l + v);
    float varnish = smoothstep(0.96, 0.99, max(dot(n, h), 0.0)) * 0.35;
    return Matte(grained, n, v, l, light, shadow) + light * varnish * shadow;
}

// Mother-of-pearl: a candy glaze whose colour drifts toward pink and sky blue as the surface turns away.
vec3 Pearl(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 light, float shadow) {
    float facing = max(dot(n, v), 0.0);
    vec3 shift = mix(vec3(1.0, 0.78, 0.92), vec3(0.72, 0.9, 1.0), 0.5 + 0.5 * sin(facing * 7.0 + n.y * 3.0));
    vec3 tinted = mix(albedo, albedo * shift * 1.15, pow(1.0 - facing, 1.5));
    return Candy(tinted, n, v, l, light, shadow) + shift * 0.08;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition.xyz - vWorldPosition);
    if (dot(n, v) < 0.0) n = -n;
    vec3 l = uLightDirection.xyz;
    vec3 light = uLightColor.rgb * uLightDirection.w;
    float shadow = ShadowTerm(vWorldPosition, n);
    vec3 albedo = uColor.rgb * vColor.rgb;

    float finish = vColor.a;
    vec3 color;
    if (finish > 0.875) color = Candy(albedo, n, v, l, light, shadow);
    else if (finish > 0.625) color = Metal(albedo, n, v, l, light, shadow);
    else if (finish > 0.375) color = Matte(albedo, n, v, l, light, shadow);
    else if (finish > 0.125) color = Wood(albedo, n, v, l, light, shadow);
    else color = Pearl(albedo, n, v, l, light, shadow);
    fragColor = vec4(color, 1.0);
}
