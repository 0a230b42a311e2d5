// Blends the dye toward _color around _point. Adding would turn overlapping colours white; blending lets a
// new colour cover an old one. Alpha is the amount of dye, so the blend also fills it up.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uTarget;
uniform vec4 _point;
uniform vec4 _color;
uniform float _radius;
out vec4 fragColor;

// The fluid passes the needle in a few steps: a core that takes the colour at once keeps the stream dense.
const float kStrength = 2.0;

void main() {
    vec2 offset = vUv - _point.xy;
    float falloff = exp(-dot(offset, offset) / _radius);
    fragColor = mix(texture(_uTarget, vUv), _color, min(kStrength * falloff, 1.0));
}
