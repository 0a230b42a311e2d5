// A group's dye work of a frame in one pass over its members' dyes, which lie side by side in one target. Each
// member's dye is advected where it stepped (_advect 1), blended with its splat (a _radius below 0: none) and
// filled toward _fillColor by _passes fill passes (0: none), in that order; a member that asked for none of them
// keeps its dye. The first member's values have no suffix, the others' end in 1, 2 and 3. The fill looks for dye
// nearby as it was before the advection and the splat: its front trails by the step's few texels of flow. Built with
// DYE and GROUP, so that a pixel finds its member by the dyes' row and reads its member's mask.
#if !defined(DYE) || !defined(GROUP)
#error The group's dye pass is built with DYE and GROUP
#endif
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uVelocity;
uniform sampler2D _uSource;
uniform sampler2D _uBoundary, _uBoundary1, _uBoundary2, _uBoundary3;
uniform vec4 _texelSize;
uniform float _dt;
uniform float _dissipation;
uniform float _power;
uniform float _advect, _advect1, _advect2, _advect3;
uniform vec4 _point, _point1, _point2, _point3;
uniform vec4 _color, _color1, _color2, _color3;
uniform float _radius, _radius1, _radius2, _radius3;
uniform float _passes, _passes1, _passes2, _passes3;
uniform vec4 _fillColor, _fillColor1, _fillColor2, _fillColor3;
out vec4 fragColor;

float Of(int member, float first, float second, float third, float fourth) {
    return member == 1 ? second : member == 2 ? third : member == 3 ? fourth : first;
}
vec4 Of(int member, vec4 first, vec4 second, vec4 third, vec4 fourth) {
    return member == 1 ? second : member == 2 ? third : member == 3 ? fourth : first;
}

void main() {
    int member = FieldIndex();
    vec2 uv = DyeUv();
    bool advect = Of(member, _advect, _advect1, _advect2, _advect3) > 0.5;
    vec4 dye = DyeAt(_uSource, advect ? Upstream(_uVelocity, uv, _dt, _texelSize.xy) : uv) /
               (advect ? 1.0 + _dissipation * _dt : 1.0);
    float radius = Of(member, _radius, _radius1, _radius2, _radius3);
    if (radius >= 0.0)
        dye = SplatDye(dye, uv, Of(member, _point, _point1, _point2, _point3).xy,
                       Of(member, _color, _color1, _color2, _color3), radius);
    float passes = Of(member, _passes, _passes1, _passes2, _passes3);
    if (passes > 0.0 && OpenOf(_uBoundary, _uBoundary1, _uBoundary2, _uBoundary3, uv))
        dye = FillDye(dye, DyeNear(_uSource, uv, _texelSize.xy),
                      Of(member, _fillColor, _fillColor1, _fillColor2, _fillColor3), _power, passes);
    fragColor = dye;
}
