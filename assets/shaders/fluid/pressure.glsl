// Jacobi iterations of the pressure equation, one or two a pass (_iterations): for two, the first iteration is
// also worked out around the cell, from one read of the pressure within two cells of it, which gives what two
// passes would at half their cost. The pressure read is scaled by _scale first (walls keep their mark), so that
// the step's first pass also starts the solve from that share of the last step's pressure. A wall takes the
// cell's own pressure, so it pushes no flow through. Wall cells get the wall mark from the divergence and keep
// it in the pressure, where the neighbours of the next iteration and the gradient pass find it.
#include "fluid/pass.glsl"
#vertex
void main() { PassVertex(); }
#fragment
uniform sampler2D _uPressure;
uniform sampler2D _uDivergence;
uniform vec4 _texelSize;
uniform float _scale;
uniform int _iterations;
out vec4 fragColor;

ivec2 size, cell;

// The pressure read at an offset from the cell, as the clear pass would leave it (a share of 0 clears the walls
// too); beyond the edge a wall.
float Pressure(int x, int y) {
    ivec2 at = cell + ivec2(x, y);
    float pressure = FieldAt(_uPressure, clamp(at, ivec2(0), size - 1)).r;
    pressure = IsWall(pressure) && _scale != 0.0 ? pressure : pressure * _scale;
    return Inside(at, size) ? pressure : kWall;
}

// The divergence at an offset; beyond the edge a wall.
float Divergence(int x, int y) {
    ivec2 at = cell + ivec2(x, y);
    float divergence = FieldAt(_uDivergence, clamp(at, ivec2(0), size - 1)).r;
    return Inside(at, size) ? divergence : kWall;
}

// One iteration at an open cell from its pressure and its four neighbours'.
float Iterate(float own, float left, float right, float bottom, float top, float divergence) {
    if (IsWall(own)) own = 0.0;
    float sum = (IsWall(left) ? own : left) + (IsWall(right) ? own : right) + (IsWall(bottom) ? own : bottom) +
                (IsWall(top) ? own : top);
    return 0.25 * (sum - divergence);
}

// A neighbour's value after the first iteration; a wall (or the edge) takes the cell's own.
float Next(float own, float pressure, float left, float right, float bottom, float top, float divergence) {
    return IsWall(divergence) ? own : Iterate(pressure, left, right, bottom, top, divergence);
}

void main() {
    size = FieldSize(_uPressure);
    cell = Cell();
    float divergence = Divergence(0, 0);
    if (IsWall(divergence)) {
        fragColor = vec4(kWall, 0.0, 0.0, 1.0);
        return;
    }
    float centre = Pressure(0, 0);
    float left = Pressure(-1, 0), right = Pressure(1, 0), bottom = Pressure(0, -1), top = Pressure(0, 1);
    float pressure = Iterate(centre, left, right, bottom, top, divergence);
    if (_iterations > 1) {
        float leftBottom = Pressure(-1, -1), rightBottom = Pressure(1, -1);
        float leftTop = Pressure(-1, 1), rightTop = Pressure(1, 1);
        float sum = Next(pressure, left, Pressure(-2, 0), centre, leftBottom, leftTop, Divergence(-1, 0)) +
                    Next(pressure, right, centre, Pressure(2, 0), rightBottom, rightTop, Divergence(1, 0)) +
                    Next(pressure, bottom, leftBottom, rightBottom, Pressure(0, -2), centre, Divergence(0, -1)) +
                    Next(pressure, top, leftTop, rightTop, centre, Pressure(0, 2), Divergence(0, 1));
        pressure = 0.25 * (sum - divergence);
    }
    fragColor = vec4(pressure, 0.0, 0.0, 1.0);
}
