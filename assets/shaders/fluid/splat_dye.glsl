// Blends the dye toward _color around _point (see SplatDye).
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uTarget;
uniform vec4 _point;
uniform vec4 _color;
uniform float _radius;
out vec4 fragColor;

void main() { fragColor = SplatDye(texture(_uTarget, vUv), vUv, _point.xy, _color, _radius); }
