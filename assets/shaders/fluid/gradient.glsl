// Subtracts the pressure gradient, which leaves the velocity free of divergence. Wall cells take the wall mark,
// so the advection that follows carries nothing out of the piece nor out of a wall.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uPressure;
uniform sampler2D _uVelocity;
uniform vec4 _texelSize;
out vec4 fragColor;

ivec2 size;

bool WallCell(ivec2 cell) { return !Inside(cell, size) || IsWall(FieldAt(_uPressure, cell).r); }

float Neighbour(ivec2 cell, float own) {
    if (!Inside(cell, size)) return own;
    float pressure = FieldAt(_uPressure, cell).r;
    return IsWall(pressure) ? own : pressure;
}

void main() {
    size = FieldSize(_uPressure);
    ivec2 cell = Cell();
    float own = FieldAt(_uPressure, cell).r;
    vec2 velocity = FieldAt(_uVelocity, cell).xy;
    if (IsWall(own) || IsWall(velocity.x)) {
        fragColor = kWallVelocity;
        return;
    }
    float left = Neighbour(cell - ivec2(1, 0), own);
    float right = Neighbour(cell + ivec2(1, 0), own);
    float bottom = Neighbour(cell - ivec2(0, 1), own);
    float top = Neighbour(cell + ivec2(0, 1), own);
    velocity -= 0.5 * vec2(right - left, top - bottom);
    // Nothing comes out of a wall: beside one, the flow may run along it or toward it, not away from it.
    if (WallCell(cell - ivec2(1, 0))) velocity.x = min(velocity.x, 0.0);
    if (WallCell(cell + ivec2(1, 0))) velocity.x = max(velocity.x, 0.0);
    if (WallCell(cell - ivec2(0, 1))) velocity.y = min(velocity.y, 0.0);
    if (WallCell(cell + ivec2(0, 1))) velocity.y = max(velocity.y, 0.0);
    fragColor = vec4(velocity, 0.0, 1.0);
}
