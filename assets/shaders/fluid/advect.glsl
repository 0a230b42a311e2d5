// Semi-Lagrangian advection: each texel takes what the velocity brings from one step upstream. Velocity is in
// simulation cells a second, so _texelSize is always the simulation's, whatever the size of the source.
// _dissipation damps the field a little each step (0 keeps it). Walls keep their mark, and nothing flows out
// of a wall into the piece: an open texel whose trace starts in a wall keeps what it has. With _splat set, the
// step's splat follows in the same pass, as the splat passes would make it on the advected field: _push for the
// velocity, _color for the dye.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform sampler2D _uSource;
uniform vec4 _texelSize;
uniform float _dt;
uniform float _dissipation;
uniform float _splat;
uniform sampler2D _uBoundary;
uniform vec4 _point;
uniform vec4 _color;
uniform vec4 _push;
uniform float _radius;
out vec4 fragColor;

vec4 Splat(vec4 advected, bool velocity) {
    if (_splat < 0.5) return advected;
    if (velocity) return SplatVelocity(advected.xy, _uBoundary, _texelSize.xy, _point.xy, _push.xy, _radius);
    return SplatDye(advected, _point.xy, _color, _radius);
}

void main() {
    // Only a source on the velocity's own grid can hold wall marks (the velocity itself); the dye is filtered
    // by the hardware.
    bool marked = textureSize(_uSource, 0) == textureSize(_uVelocity, 0);
    if (marked) {
        vec4 own = texelFetch(_uSource, Cell(), 0);
        if (IsWall(own.x)) {
            fragColor = Splat(own, true);
            return;
        }
    }
    // The velocity already holds the splat of a fused step; the dye moves as it would before that splat.
    bool dyeOfAFusedStep = !marked && _splat > 0.5;
    vec4 velocity = dyeOfAFusedStep ? SampleOpen(_uVelocity, vUv, _point.xy, _radius, vec4(_push.xy, 0.0, 0.0))
                                    : SampleOpen(_uVelocity, vUv);
    vec2 upstream = vUv - _dt * velocity.xy * _texelSize.xy;
    if (WallAt(_uVelocity, upstream) && !WallAt(_uVelocity, vUv)) upstream = vUv;
    vec4 source = marked ? SampleOpen(_uSource, upstream) : texture(_uSource, upstream);
    fragColor = Splat(source / (1.0 + _dissipation * _dt), marked);
}
