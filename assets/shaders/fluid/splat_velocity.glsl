// Pushes the fluid at _point along _color.xy, fading with the distance, only where the piece is open (see
// SplatVelocity).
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
    vec2 velocity = texelFetch(_uTarget, Cell(), 0).xy;
    fragColor = SplatVelocity(velocity, _uBoundary, 1.0 / vec2(textureSize(_uTarget, 0)), _point.xy, _color.xy, _radius);
}
