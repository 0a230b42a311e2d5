// The scalar curl of the velocity, in cells. Walls stand still, so the flow curls along them.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform vec4 _texelSize;
out vec4 fragColor;

vec2 Velocity(ivec2 cell) {
    vec2 velocity = FieldAt(_uVelocity, clamp(cell, ivec2(0), FieldSize(_uVelocity) - 1)).xy;
    return IsWall(velocity.x) ? vec2(0.0) : velocity;
}

void main() {
    ivec2 cell = Cell();
    float left = Velocity(cell - ivec2(1, 0)).y;
    float right = Velocity(cell + ivec2(1, 0)).y;
    float bottom = Velocity(cell - ivec2(0, 1)).x;
    float top = Velocity(cell + ivec2(0, 1)).x;
    fragColor = vec4(0.5 * (right - left - top + bottom), 0.0, 0.0, 1.0);
}
