// Vorticity confinement: gives back the small swirls that the grid smooths away, pushing across the slope
// of the curl's size so that each swirl spins tighter. The curl of the cell and of its four neighbours is worked
// out here from the velocity, which saves the step a pass of its own.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform vec4 _texelSize;
uniform float _curl;
uniform float _dt;
out vec4 fragColor;

// Keeps a runaway cell from spreading infinities.
const float kMaxSpeed = 1000.0;

ivec2 size;

// Walls stand still, so the flow curls along them.
vec2 Velocity(ivec2 cell) {
    vec2 velocity = FieldAt(_uVelocity, clamp(cell, ivec2(0), size - 1)).xy;
    return IsWall(velocity.x) ? vec2(0.0) : velocity;
}

// The scalar curl, in cells; beyond the edge the edge's own.
float Curl(ivec2 cell) {
    cell = clamp(cell, ivec2(0), size - 1);
    float left = Velocity(cell - ivec2(1, 0)).y;
    float right = Velocity(cell + ivec2(1, 0)).y;
    float bottom = Velocity(cell - ivec2(0, 1)).x;
    float top = Velocity(cell + ivec2(0, 1)).x;
    return 0.5 * (right - left - top + bottom);
}

void main() {
    size = FieldSize(_uVelocity);
    ivec2 cell = Cell();
    vec2 own = FieldAt(_uVelocity, cell).xy;
    if (IsWall(own.x)) {
        fragColor = kWallVelocity;
        return;
    }
    float left = abs(Curl(cell - ivec2(1, 0)));
    float right = abs(Curl(cell + ivec2(1, 0)));
    float bottom = abs(Curl(cell - ivec2(0, 1)));
    float top = abs(Curl(cell + ivec2(0, 1)));
    vec2 slope = 0.5 * vec2(right - left, top - bottom);
    slope /= length(slope) + 0.0001;
    vec2 force = _curl * Curl(cell) * vec2(slope.y, -slope.x);
    vec2 velocity = own + force * _dt;
    fragColor = vec4(clamp(velocity, -kMaxSpeed, kMaxSpeed), 0.0, 1.0);
}
