// Writes its input scaled by _value: 0 clears, a fraction keeps that much of the previous state. Wall marks
// survive a scaling (not a clear), so the pressure field keeps its walls whatever the number of iterations.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uTexture;
uniform float _value;
out vec4 fragColor;

void main() {
    vec4 value = texelFetch(_uTexture, min(ivec2(gl_FragCoord.xy), textureSize(_uTexture, 0) - 1), 0);
    bool keep = _value != 0.0 && IsWall(value.r);
    fragColor = keep ? value : value * _value;
}
