// What every pass of the dye solver shares: one full-screen triangle with its texture coordinate, and how
// walls are told apart from open cells.
#include "fullscreen.glsl"
VARYING vec2 vUv;

#ifdef VERTEX
void PassVertex() {
    vec2 corner = FullscreenCorner();
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
// A boundary mask is open (velocity and dye may go there) where its red channel is at least one half.
bool Open(sampler2D boundary, vec2 uv) { return texture(boundary, uv).r >= 0.5; }

// A simulation cell is open when any part of it is: its centre or a corner. So the walls stand just outside
// the piece's edge, and the dye reaches every texel of the piece, also those in cells that the edge cuts.
bool OpenCell(sampler2D boundary, vec2 centre, vec2 cell) {
    vec2 h = 0.5 * cell;
    return Open(boundary, centre) || Open(boundary, centre + vec2(-h.x, -h.y)) ||
           Open(boundary, centre + vec2(h.x, -h.y)) || Open(boundary, centre + vec2(-h.x, h.y)) ||
           Open(boundary, centre + vec2(h.x, h.y));
}

// Wall cells carry this mark: in the divergence (written by its pass, from the mask), in the pressure (kept by
// the pressure pass) and in the velocity's x (written by the velocity splat and the gradient pass). So the
// passes without the mask still know the walls. Real values stay far below it; dye never reaches it.
const float kWall = 16384.0;
bool IsWall(float value) { return value >= kWall * 0.5; }
const vec4 kWallVelocity = vec4(kWall, 0.0, 0.0, 1.0);

// The simulation's fields lie in their targets from this corner on (see FluidSimulation::FieldArea), each
// _fieldSize cells. A pass over the fields of a group of solvers at once finds the field that it writes by its
// pixel: the fields lie _fieldStride apart, in rows of _fieldColumns (a stride of 0: one field). The dye and the
// masks fill their targets.
uniform vec2 _fieldOrigin;
uniform vec2 _fieldSize;
uniform vec2 _fieldStride;
uniform float _fieldColumns;
ivec2 FieldPlace() {
    return _fieldStride.x > 0.0 ? ivec2(floor((gl_FragCoord.xy - _fieldOrigin) / _fieldStride)) : ivec2(0);
}
// Which of the group's fields the pixel writes, 0 for a solver's own.
int FieldIndex() { return FieldPlace().x + FieldPlace().y * int(_fieldColumns); }
ivec2 FieldOrigin() { return ivec2(_fieldOrigin) + FieldPlace() * ivec2(_fieldStride); }
// Every grid field is _fieldSize cells, whichever a pass reads.
ivec2 FieldSize(sampler2D field) { return ivec2(_fieldSize); }

// OpenCell in the mask of the field that the pixel writes, of up to four in a group.
bool OpenCellOf(sampler2D first, sampler2D second, sampler2D third, sampler2D fourth, vec2 centre, vec2 cell) {
    int index = FieldIndex();
    if (index == 1) return OpenCell(second, centre, cell);
    if (index == 2) return OpenCell(third, centre, cell);
    if (index == 3) return OpenCell(fourth, centre, cell);
    return OpenCell(first, centre, cell);
}

// The grid passes read whole cells: filtering would blend a wall's mark into its neighbours.
vec4 FieldAt(sampler2D field, ivec2 cell) { return texelFetch(field, cell + FieldOrigin(), 0); }
// The cell that a pass over a field is writing, and its centre in the field's texture coordinates (those of the
// piece's mask).
ivec2 Cell() { return ivec2(gl_FragCoord.xy) - FieldOrigin(); }
vec2 CellUv() { return (vec2(Cell()) + 0.5) / _fieldSize; }
bool Inside(ivec2 cell, ivec2 size) { return all(greaterThanEqual(cell, ivec2(0))) && all(lessThan(cell, size)); }
ivec2 CellAt(ivec2 size, vec2 uv) { return clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1); }
bool WallAt(sampler2D field, vec2 uv) { return IsWall(FieldAt(field, CellAt(FieldSize(field), uv)).x); }

// The dye blended toward color around point, fading as exp(-d² / radius). Adding would turn overlapping colours
// white; blending lets a new colour cover an old one. Alpha is the amount of dye, so the blend also fills it up.
// The fluid passes the needle in a few steps: a core that takes the colour at once keeps the stream dense.
vec4 SplatDye(vec4 dye, vec2 point, vec4 color, float radius) {
    const float kStrength = 2.0;
    vec2 offset = vUv - point;
    return mix(dye, color, min(kStrength * exp(-dot(offset, offset) / radius), 1.0));
}

// Bilinear filtering over the open cells only: beside a wall a field takes the values of the open cells next to
// it, so the wall neither slows the flow along it nor spreads its mark.
vec4 SampleOpen(sampler2D field, vec2 uv) {
    ivec2 size = FieldSize(field);
    vec2 position = uv * vec2(size) - 0.5;
    ivec2 corner = ivec2(floor(position));
    vec2 f = position - vec2(corner);
    vec4 sum = vec4(0.0);
    float weight = 0.0;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            vec4 value = FieldAt(field, clamp(corner + ivec2(i, j), ivec2(0), size - 1));
            float w = (i == 1 ? f.x : 1.0 - f.x) * (j == 1 ? f.y : 1.0 - f.y);
            if (!IsWall(value.x)) {
                sum += value * w;
                weight += w;
            }
        }
    return weight > 0.0 ? sum / weight : vec4(0.0);
}
#endif
