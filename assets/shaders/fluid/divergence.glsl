// How much the velocity flows out of each cell. A wall neighbour mirrors the cell's own velocity, so no flow
// passes it. The cell itself is judged by the mask and, when closed, gets the wall mark; its neighbours by the
// marks the velocity already carries (before the first splat and step it is still at rest everywhere).
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform sampler2D _boundaryMap;
// The masks of a group's other fields.
uniform sampler2D _boundaryMap1, _boundaryMap2, _boundaryMap3;
uniform vec4 _texelSize;
out vec4 fragColor;

ivec2 size;

vec2 Neighbour(ivec2 cell, vec2 own) {
    if (!Inside(cell, size)) return -own;
    vec2 velocity = FieldAt(_uVelocity, cell).xy;
    return IsWall(velocity.x) ? -own : velocity;
}

void main() {
    size = FieldSize(_uVelocity);
    ivec2 cell = Cell();
    vec2 own = FieldAt(_uVelocity, cell).xy;
    if (IsWall(own.x) ||
        !OpenCellOf(_boundaryMap, _boundaryMap1, _boundaryMap2, _boundaryMap3, CellUv(), 1.0 / vec2(size))) {
        fragColor = vec4(kWall, 0.0, 0.0, 1.0);
        return;
    }
    float left = Neighbour(cell - ivec2(1, 0), own).x;
    float right = Neighbour(cell + ivec2(1, 0), own).x;
    float bottom = Neighbour(cell - ivec2(0, 1), own).y;
    float top = Neighbour(cell + ivec2(0, 1), own).y;
    fragColor = vec4(0.5 * (right - left + top - bottom), 0.0, 0.0, 1.0);
}
