// One triangle that covers the screen, its corners from the vertex index alone (no vertex buffer).
#ifdef VERTEX
vec2 FullscreenCorner() { return vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0); }

// A pass over rectangles of the target (engine::BlitRects): each rectangle's near and far corner in clip space, two
// triangles of six vertices a rectangle. With none the pass is the one triangle. As many as kMaxBlitRects.
uniform vec4 _blitRects[64];
uniform int _blitRectCount;
vec2 PassCorner() {
    if (_blitRectCount == 0) return FullscreenCorner();
    vec4 rect = _blitRects[gl_VertexID / 6];
    int corner = gl_VertexID % 6;
    bool far = corner == 1 || corner == 4 || corner == 5, up = corner == 2 || corner == 3 || corner == 5;
    return vec2(far ? rect.z : rect.x, up ? rect.w : rect.y);
}

// The whole vertex stage of a pass over a picture: its texture coordinate runs from 0 to 1 across the screen.
void FullscreenPass(out vec2 uv) {
    vec2 corner = FullscreenCorner();
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
#endif
