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

// Where the content at uv comes from: one step upstream, or where it is if that lies in a wall.
vec2 Upstream(vec2 uv) {
    vec2 upstream = uv - _dt * SampleOpen(_uVelocity, uv).xy * _texelSize.xy;
    if (WallAt(_uVelocity, upstream) && !WallAt(_uVelocity, uv)) upstream = uv;
    return upstream;
}

void main() {
#ifdef DYE
    // The dye lies on a grid of its own, without wall marks: the hardware filters it.
    fragColor = texture(_uSource, Upstream(vUv)) / (1.0 + _dissipation * _dt);
#ifdef SPLAT
    fragColor = SplatDye(fragColor, _point.xy, _color, _radius);
#endif
#else
    vec4 own = FieldAt(_uSource, Cell());
    fragColor = IsWall(own.x) ? own : SampleOpen(_uSource, Upstream(CellUv())) / (1.0 + _dissipation * _dt);
#endif
}
