// Moves the dye inside the piece toward _color by _power a pass (see FillDye). One draw can stand for _passes
// passes.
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

void main() {
    vec4 dye = texture(_uTarget, vUv);
    fragColor = Open(_uBoundary, vUv) ? FillDye(dye, DyeNear(_uTarget, vUv, _texelSize.xy), _color, _power, _passes)
                                      : dye;
}
