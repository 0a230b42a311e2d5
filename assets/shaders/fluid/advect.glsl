// Semi-Lagrangian advection: each texel takes what the velocity brings from one step upstream. Velocity is in
// simulation cells a second, so _texelSize is always the simulation's, whatever the size of the source.
// _dissipation damps the field a little each step (0 keeps it). Walls keep their mark, and nothing flows out
// of a wall into the piece: an open texel whose trace starts in a wall keeps what it has.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform sampler2D _uSource;
uniform vec4 _texelSize;
uniform float _dt;
uniform float _dissipation;
out vec4 fragColor;

void main() {
    // Only a source on the velocity's own grid can hold wall marks (the velocity itself); the dye is filtered
    // by the hardware.
    bool marked = textureSize(_uSource, 0) == textureSize(_uVelocity, 0);
    if (marked) {
        vec4 own = texelFetch(_uSource, Cell(), 0);
        if (IsWall(own.x)) {
            fragColor = own;
            return;
        }
    }
    vec2 upstream = vUv - _dt * SampleOpen(_uVelocity, vUv).xy * _texelSize.xy;
    if (WallAt(_uVelocity, upstream) && !WallAt(_uVelocity, vUv)) upstream = vUv;
    vec4 source = marked ? SampleOpen(_uSource, upstream) : texture(_uSource, upstream);
    fragColor = source / (1.0 + _dissipation * _dt);
}
