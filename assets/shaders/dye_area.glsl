// A piece's dye can lie in part of a larger texture, where a group of pieces is dyed side by side: area holds the
// part's corner and size in texture coordinates, and a size of 0 means the whole texture. A read stays half a texel
// inside the part, so that no neighbour's dye is filtered in.
// (The software renderer runs both sides of a branch: one path for all keeps it to one read.)
vec4 DyeInArea(sampler2D dye, vec4 area, vec2 uv) {
    vec4 part = area.z > 0.0 ? area : vec4(0.0, 0.0, 1.0, 1.0);
    vec2 inset = 0.5 / vec2(textureSize(dye, 0));
    return texture(dye, clamp(part.xy + uv * part.zw, part.xy + inset, part.xy + part.zw - inset));
}
