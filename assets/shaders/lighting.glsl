// What the 3D renderer tells every lit shader: the camera, the light and its shadow map.
layout(std140) uniform Frame {
    mat4 uView;
    mat4 uProjection;
    mat4 uViewProjection;
    mat4 uShadowMatrix;
    vec4 uCameraPosition;
    vec4 uLightDirection;  // toward the light; w: intensity
    vec4 uLightColor;      // a: shadow strength
    vec4 uSkyAmbient;
    vec4 uGroundAmbient;
    vec4 uShadowParams;  // x: filter radius in map units, y: depth bias, z: 1 with shadows, w: one texel
    vec4 uTableSquare;   // the table's shadow square: centre x, centre z, 1 / side, the table's height
    vec4 uTableReach;    // where on the table a shadow can fall: least x and z, greatest x and z
};

#ifdef FRAGMENT
uniform sampler2DShadow uShadowMap;
uniform sampler2D uTableShadow;

// 1 where the light reaches, 0 in shadow: one look at the map, which the hardware filters over four texels.
float ShadowMapTap(vec3 worldPosition) {
    vec3 p = (uShadowMatrix * vec4(worldPosition, 1.0)).xyz;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(uShadowMap, vec3(p.xy, p.z - uShadowParams.y));
}

// The light that reaches a surface: the shadow darkens by the light's strength, never to black. The point is
// moved off the surface along its normal, and faces turning from the light are left to their shading, so that
// curved pieces do not shadow themselves in jagged bands.
float ShadowTerm(vec3 worldPosition, vec3 normal) {
    if (uShadowParams.z < 0.5) return 1.0;
    float toward = dot(normal, uLightDirection.xyz);
    float texel = uShadowParams.w / uTableSquare.z;
    float shadow = ShadowMapTap(worldPosition + normal * texel * 2.0);
    return mix(1.0, shadow, uLightColor.a * smoothstep(0.05, 0.35, toward));
}

// The same for a surface lying on the table, read from the table's blurred shadow: soft at the price of one look.
// The renderer draws the part of the picture that no shadow can reach with NO_TABLE_SHADOW defined, which saves it.
float TableShadowTerm(vec3 worldPosition) {
#ifdef NO_TABLE_SHADOW
    return 1.0;
#endif
    if (uShadowParams.z < 0.5) return 1.0;
    // Past the reach the table is lit, and the renderer keeps no texels there.
    vec2 xz = worldPosition.xz;
    if (any(lessThan(xz, uTableReach.xy)) || any(greaterThan(xz, uTableReach.zw))) return 1.0;
    vec2 uv = (xz - uTableSquare.xy) * uTableSquare.z + 0.5;
    return mix(1.0, texture(uTableShadow, uv).r, uLightColor.a);
}

vec3 HemisphereAmbient(vec3 normal) { return mix(uGroundAmbient.rgb, uSkyAmbient.rgb, normal.y * 0.5 + 0.5); }
#endif
