// Pushes the fluid at _point along _color.xy, fading with the distance, only where the piece is open. Closed
// cells get the wall mark, so that the passes after it know the walls from the first splat on.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uTarget;
uniform sampler2D _uBoundary;
uniform vec4 _point;
uniform vec4 _color;
uniform float _radius;
out vec4 fragColor;

void main() {
    if (!OpenCell(_uBoundary, vUv, 1.0 / vec2(FieldSize(_uTarget)))) {
        fragColor = kWallVelocity;
        return;
    }
    vec2 offset = vUv - _point.xy;
    float falloff = exp(-dot(offset, offset) / _radius);
    vec2 velocity = FieldAt(_uTarget, Cell()).xy;
    if (IsWall(velocity.x)) velocity = vec2(0.0);
    fragColor = vec4(velocity + _color.xy * falloff, 0.0, 1.0);
}
