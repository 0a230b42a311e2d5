// One Jacobi iteration of the pressure equation. A wall takes the cell's own pressure, so it pushes no flow
// through. Wall cells get the wall mark from the divergence and keep it in the pressure, where the neighbours
// of the next iteration and the gradient pass find it.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uPressure;
uniform sampler2D _uDivergence;
uniform vec4 _texelSize;
out vec4 fragColor;

ivec2 size;

float Neighbour(ivec2 cell, float own) {
    if (!Inside(cell, size)) return own;
    float pressure = texelFetch(_uPressure, cell, 0).r;
    return IsWall(pressure) ? own : pressure;
}

void main() {
    size = textureSize(_uPressure, 0);
    ivec2 cell = Cell();
    float divergence = texelFetch(_uDivergence, cell, 0).r;
    if (IsWall(divergence)) {
        fragColor = vec4(kWall, 0.0, 0.0, 1.0);
        return;
    }
    float own = texelFetch(_uPressure, cell, 0).r;
    if (IsWall(own)) own = 0.0;
    float sum = Neighbour(cell - ivec2(1, 0), own) + Neighbour(cell + ivec2(1, 0), own) +
                Neighbour(cell - ivec2(0, 1), own) + Neighbour(cell + ivec2(0, 1), own);
    fragColor = vec4(0.25 * (sum - divergence), 0.0, 0.0, 1.0);
}
