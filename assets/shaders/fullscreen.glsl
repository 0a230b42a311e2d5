// One triangle that covers the screen, its corners from the vertex index alone (no vertex buffer).
#ifdef VERTEX
vec2 FullscreenCorner() { return vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0); }

// The whole vertex stage of a pass over a picture: its texture coordinate runs from 0 to 1 across the screen.
void FullscreenPass(out vec2 uv) {
    vec2 corner = FullscreenCorner();
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
#endif
