// Which cells of the grid are open, 1 or 0 in red (see OpenCell): worked out once for each boundary mask, for the
// divergence and the velocity splat, which would otherwise look at the mask five times a cell at every step.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uBoundary;
uniform float _size;
out vec4 fragColor;

void main() { fragColor = vec4(OpenCell(_uBoundary, vUv, 1.0 / vec2(_size)) ? 1.0 : 0.0, 0.0, 0.0, 1.0); }
