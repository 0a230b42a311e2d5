// What every pass of the dye solver shares: one full-screen triangle (or the rectangles of the dye that can change)
// with its texture coordinate, and how walls are told apart from open cells.
#include "fullscreen.glsl"
VARYING vec2 vUv;

#ifdef VERTEX
void PassVertex() {
    vec2 corner = PassCorner();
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
// _fieldSize cells. A pass over a group of solvers at once finds the field that its pixel belongs to: the fields
// lie in a row, _fieldStride apart (a stride of 0: one field). A pass over a group's dyes (built with DYE) finds it
// by the dyes' row instead, each _dyeSize texels from the target's corner. The masks fill their targets.
uniform vec2 _fieldOrigin;
uniform vec2 _fieldSize;
uniform float _fieldStride;
uniform vec2 _dyeSize;
// Which of the group's fields the pixel belongs to, 0 for a solver's own.
int FieldIndex() {
    if (_fieldStride <= 0.0) return 0;
#ifdef DYE
    return int(floor(gl_FragCoord.x / _dyeSize.x));
#else
    return int(floor((gl_FragCoord.x - _fieldOrigin.x) / _fieldStride));
#endif
}
ivec2 FieldOrigin() { return ivec2(_fieldOrigin) + ivec2(FieldIndex() * int(_fieldStride), 0); }
// Every grid field is _fieldSize cells, whichever a pass reads.
ivec2 FieldSize(sampler2D field) { return ivec2(_fieldSize); }

// OpenCell in the mask of the field that the pixel writes, of up to four in a group.
// A pass over a group's fields is built with GROUP; a solver's own reads its one mask alone, as the software renderer
// would read all four, whichever the pixel needs.
bool OpenCellOf(sampler2D first, sampler2D second, sampler2D third, sampler2D fourth, vec2 centre, vec2 cell) {
#ifdef GROUP
    int index = FieldIndex();
    if (index == 1) return OpenCell(second, centre, cell);
    if (index == 2) return OpenCell(third, centre, cell);
    if (index == 3) return OpenCell(fourth, centre, cell);
#endif
    return OpenCell(first, centre, cell);
}

// Open in the mask of the field that the pixel belongs to.
bool OpenOf(sampler2D first, sampler2D second, sampler2D third, sampler2D fourth, vec2 uv) {
#ifdef GROUP
    int index = FieldIndex();
    if (index == 1) return Open(second, uv);
    if (index == 2) return Open(third, uv);
    if (index == 3) return Open(fourth, uv);
#endif
    return Open(first, uv);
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

// The texture coordinate of the pixel in its own dye: in a group's dye pass the member's, otherwise vUv.
vec2 DyeUv() {
    if (_fieldStride <= 0.0) return vUv;
    return (gl_FragCoord.xy - vec2(float(FieldIndex()) * _dyeSize.x, 0.0)) / _dyeSize;
}
// The dye at uv of the pixel's own dye. A read stays half a texel inside it, as a texture's edge clamps it, so that
// in a group's target no neighbour's dye is filtered in. (The software renderer runs both sides of a branch: one
// path for all keeps it to one read.)
vec4 DyeAt(sampler2D dye, vec2 uv) {
    vec2 size = _fieldStride > 0.0 ? _dyeSize : vec2(textureSize(dye, 0));
    vec2 texel = clamp(uv * size, vec2(0.5), size - 0.5) + vec2(float(FieldIndex()) * size.x, 0.0);
    return texture(dye, texel / vec2(textureSize(dye, 0)));
}

// The dye at uv blended toward color around point, fading as exp(-d² / radius). Adding would turn overlapping
// colours white; blending lets a new colour cover an old one. Alpha is the amount of dye, so the blend also fills it
// up. The fluid passes the needle in a few steps: a core that takes the colour at once keeps the stream dense.
vec4 SplatDye(vec4 dye, vec2 uv, vec2 point, vec4 color, float radius) {
    const float kStrength = 2.0;
    vec2 offset = uv - point;
    return mix(dye, color, min(kStrength * exp(-dot(offset, offset) / radius), 1.0));
}

// The fill: dye inside the piece moves toward color by power a pass, faster next to dye that is already there (near
// is the most of it around), so that the fill seems to grow out of it. Each pass moves at least one 8-bit step, so
// the fill always ends. One draw can stand for several passes: the share is compounded, and so is the least step.
vec4 FillDye(vec4 dye, float near, vec4 color, float power, float passes) {
    // Without dye nearby a texel still moves at this share of the full speed.
    const float kAlone = 0.25;
    const float kByteStep = 1.0 / 255.0;
    float amount = 1.0 - pow(1.0 - clamp(power * mix(kAlone, 1.0, near), 0.0, 1.0), passes);
    vec4 toward = vec4(color.rgb, 1.0) - dye;
    return dye + sign(toward) * min(abs(toward), max(abs(toward) * amount, vec4(kByteStep * passes)));
}
// The most dye one step away from uv, along the axes.
float DyeNear(sampler2D dye, vec2 uv, vec2 step) {
    return max(max(DyeAt(dye, uv - vec2(step.x, 0.0)).a, DyeAt(dye, uv + vec2(step.x, 0.0)).a),
               max(DyeAt(dye, uv - vec2(0.0, step.y)).a, DyeAt(dye, uv + vec2(0.0, step.y)).a));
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

// Semi-Lagrangian advection: where the content at uv comes from, one step of dt upstream (the velocity is in
// simulation cells a second and texel is a cell's size), or where it is if that lies in a wall.
vec2 Upstream(sampler2D velocity, vec2 uv, float dt, vec2 texel) {
    vec2 upstream = uv - dt * SampleOpen(velocity, uv).xy * texel;
    if (WallAt(velocity, upstream) && !WallAt(velocity, uv)) upstream = uv;
    return upstream;
}
#endif
