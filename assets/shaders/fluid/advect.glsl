// Semi-Lagrangian advection: each texel takes what the velocity brings from one step upstream. Velocity is in
// simulation cells a second, so _texelSize is always the simulation's, whatever the size of the source.
// _dissipation damps the field a little each step (0 keeps it). Walls keep their mark, and nothing flows out
// of a wall into the piece: an open texel whose trace starts in a wall keeps what it has. Built with DYE defined
// it carries the dye; without, the velocity itself. With SPLAT too, the dye's splat of the step is blended in
// (_point, _color, _radius, as in the splat pass), which saves the splat a pass of its own.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform sampler2D _uSource;
uniform vec4 _texelSize;
uniform float _dt;
uniform float _dissipation;
#ifdef SPLAT
uniform vec4 _point;
uniform vec4 _color;
uniform float _radius;
#endif
out vec4 fragColor;

void main() {
#ifdef DYE
    // The dye lies on a grid of its own, without wall marks: the hardware filters it.
    fragColor = texture(_uSource, Upstream(_uVelocity, vUv, _dt, _texelSize.xy)) / (1.0 + _dissipation * _dt);
#ifdef SPLAT
    fragColor = SplatDye(fragColor, vUv, _point.xy, _color, _radius);
#endif
#else
    vec4 own = FieldAt(_uSource, Cell());
    vec2 upstream = Upstream(_uVelocity, CellUv(), _dt, _texelSize.xy);
    fragColor = IsWall(own.x) ? own : SampleOpen(_uSource, upstream) / (1.0 + _dissipation * _dt);
#endif
}
