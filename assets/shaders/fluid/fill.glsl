// Moves the dye inside the piece toward _color by _power a pass, faster next to dye that is already there,
// so the fill seems to grow out of it. Each pass moves at least one 8-bit step, so the fill always ends. One
// draw can stand for _passes passes: the share is compounded, and so is the least step.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uTarget;
uniform sampler2D _uBoundary;
uniform vec4 _texelSize;
uniform vec4 _color;
uniform float _power;
uniform float _passes;
out vec4 fragColor;

// Without dye nearby a texel still moves at this share of the full speed.
const float kAlone = 0.25;
const float kByteStep = 1.0 / 255.0;

void main() {
    vec4 dye = texture(_uTarget, vUv);
    if (!Open(_uBoundary, vUv)) {
        fragColor = dye;
        return;
    }
    vec2 step = _texelSize.xy;
    float near = max(max(texture(_uTarget, vUv - vec2(step.x, 0.0)).a, texture(_uTarget, vUv + vec2(step.x, 0.0)).a),
                     max(texture(_uTarget, vUv - vec2(0.0, step.y)).a, texture(_uTarget, vUv + vec2(0.0, step.y)).a));
    float amount = 1.0 - pow(1.0 - clamp(_power * mix(kAlone, 1.0, near), 0.0, 1.0), _passes);
    vec4 toward = vec4(_color.rgb, 1.0) - dye;
    fragColor = dye + sign(toward) * min(abs(toward), max(abs(toward) * amount, vec4(kByteStep * _passes)));
}
