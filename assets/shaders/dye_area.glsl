// A piece's dye can lie in part of a larger texture, where a group of pieces is dyed side by side: area holds the
// part's corner and size in texture coordinates, and a size of 0 means the whole texture. A read stays half a texel
// inside the part, so that no neighbour's dye is filtered in.
vec4 DyeInArea(sampler2D dye, vec4 area, vec2 uv) {
    if (area.z <= 0.0) return texture(dye, uv);
    vec2 inset = 0.5 / vec2(textureSize(dye, 0));
    return texture(dye, clamp(area.xy + uv * area.zw, area.xy + inset, area.xy + area.zw - inset));
}
