// Pushes the fluid at _point along _color.xy, fading with the distance, only where the piece is open. Closed
// cells get the wall mark, so that the passes after it know the walls from the first splat on. Over a group's
// fields (built with GROUP) the others take theirs from _point1, _color1, _radius1 and _uBoundary1 on; a field whose
// radius is below 0 has no splat and keeps its velocity as it is.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uTarget;
uniform sampler2D _uBoundary, _uBoundary1, _uBoundary2, _uBoundary3;
uniform vec4 _point, _point1, _point2, _point3;
uniform vec4 _color, _color1, _color2, _color3;
uniform float _radius, _radius1, _radius2, _radius3;
out vec4 fragColor;

void main() {
    int index = FieldIndex();
    float radius = index == 1 ? _radius1 : index == 2 ? _radius2 : index == 3 ? _radius3 : _radius;
    if (radius < 0.0) {
        fragColor = FieldAt(_uTarget, Cell());
        return;
    }
    vec2 uv = CellUv();
    if (!OpenCellOf(_uBoundary, _uBoundary1, _uBoundary2, _uBoundary3, uv, 1.0 / vec2(FieldSize(_uTarget)))) {
        fragColor = kWallVelocity;
        return;
    }
    vec4 point = index == 1 ? _point1 : index == 2 ? _point2 : index == 3 ? _point3 : _point;
    vec4 push = index == 1 ? _color1 : index == 2 ? _color2 : index == 3 ? _color3 : _color;
    vec2 offset = uv - point.xy;
    float falloff = exp(-dot(offset, offset) / radius);
    vec2 velocity = FieldAt(_uTarget, Cell()).xy;
    if (IsWall(velocity.x)) velocity = vec2(0.0);
    fragColor = vec4(velocity + push.xy * falloff, 0.0, 1.0);
}
