// The glaze of soft candy and of the level's pieces: a crisp highlight spot, as from a soft box, over a faint
// broad sheen, a rim of light that outlines the surface against the table, and a reflection of the sky.
// facing is 0 where the surface faces the eye and 1 at its outline.
uniform float uGloss;     // highlight size, 0 to 1 (smaller is tighter); default 0.2
uniform float uSpecular;  // highlight strength; default 0.9

// A material's value, or its default where the material leaves it at 0.
float Or(float value, float fallback) { return value > 0.0 ? value : fallback; }

// The highlight's strength at a normal n with the half vector h.
float Highlight(vec3 n, vec3 h, float sheen) {
    float nh = max(dot(n, h), 0.0);
    float size = Or(uGloss, 0.2) * 0.1;
    float spot = smoothstep(1.0 - size, 1.0 - size * 0.6, nh);
    // nh to the 24th, in multiplications: the software renderer's pow is an exponential and a logarithm.
    float nh8 = nh * nh;
    nh8 *= nh8;
    nh8 *= nh8;
    return spot * Or(uSpecular, 0.9) + nh8 * nh8 * nh8 * sheen;
}

vec3 Rim(vec3 albedo, float facing, float strength) {
    return mix(albedo, vec3(1.0), 0.6) * (facing * facing * facing) * strength;
}

vec3 SkyReflection(vec3 n, vec3 v, float facing, float strength) {
    vec3 r = reflect(-v, n);
    vec3 sky = mix(uGroundAmbient.rgb, vec3(1.0), smoothstep(-0.1, 0.8, r.y));
    return sky * strength * (0.3 + 0.7 * facing * facing);
}
