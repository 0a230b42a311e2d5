// One triangle that covers the screen, its corners from the vertex index alone (no vertex buffer).
#ifdef VERTEX
vec2 FullscreenCorner() { return vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0); }
#endif
