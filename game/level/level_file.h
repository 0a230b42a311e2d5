#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/level/level_error.h"
#include "game/level/level_palette.h"
#include "game/level/piece_mesh.h"

namespace tincture {

// A level is drawn in one SVG file, assets/levels/<id>.svg, with viewBox="0 0 100 100" and a <title>:
// - each top-level element with an id is a piece, in drop order (a <g> is one piece made of its children);
// - its fill is its target colour, written as the palette colour's hex value ("#F5284B", either case) so that the
//   file looks right in any SVG viewer; on a <g> without a fill its children's fills, which must agree;
// - a later piece cuts its shape and a thin seam out of the earlier ones, so the file is drawn back to front;
// - elements of class="detail" (eyes, seeds, stitches) are marks in their own colours on the piece beneath: inside
//   a <g> piece they belong to it, at the top level to the piece they cover most. They count for nothing.
// Any other top-level element (no id) is left out. Strokes and opacity do not change a piece's shape.
// The viewBox maps onto the table: x 0..100 to world x -0.5..0.5 and y 0..100 to world z 0.56..-0.44.

// One byte a pixel, kPieceTextureSize², the row at v = 0 first (the order GL takes rows in).
struct PieceMask {
    int size = 0;
    std::vector<uint8_t> values;  // 255 inside, 0 outside, anti-aliased between

    uint8_t At(int x, int y) const { return values[static_cast<size_t>(y) * size + x]; }
    float Sample(glm::vec2 uv) const;  // bilinear, 0..1
};

// RGBA, not premultiplied, in the same layout as the mask.
struct PieceDetails {
    int size = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const;  // no mark on the piece
};

struct LevelPiece {
    std::string id;
    PaletteColor color;      // the target colour
    TextureSquare square;    // texture space: the piece's bounds and a margin, at least kMinTextureSide wide
    PieceMask mask;          // the dye solver's boundary: the piece as it lies, cut by the later pieces
    PieceDetails details;    // the marks on it; where their alpha is full the pixel counts for nothing
    PieceMesh mesh;          // world units from the level's origin on the table
    glm::vec3 attachment{};  // where its soft body hangs from: the top of the pillow
    glm::vec2 footprint{};   // world width (x) and depth (z) of the mesh's bounds

    // The checks of a well-drawn level, in the file's units (the viewBox is 100 wide).
    float area = 0;       // of the mask
    int islands = 0;      // separate parts of the mask
    float narrowest = 0;  // the smallest island's widest inscribed circle, across
};

struct Level {
    std::string id;     // the file's stem: "22"
    std::string title;  // the <title>
    std::vector<LevelPiece> pieces;
    std::vector<PaletteColor> colors;  // the pieces' distinct colours, in order of first appearance
    ColorChoices choices;              // the swatch's extra, nearer and nearest colours
};

constexpr int kFallbackLevel = 22;  // played when a level's file is broken
constexpr int kPieceTextureSize = 256;
constexpr float kMinTextureSide = 0.6f;
constexpr float kSeam = 0.8f;  // the gap a later piece cuts round itself, in the file's units

// Throws LevelError when the file cannot be read or breaks a rule above; its text names the file and the element.
// Touches no GL and no shared state, so a worker thread may load the next level.
Level LoadLevel(const std::filesystem::path& file, const Palette& palette);
Level ParseLevel(std::string_view svg, std::string_view fileName, const Palette& palette);

std::filesystem::path LevelFile(const std::filesystem::path& folder, int id);
// The level, or when its file is broken the fallback level, after logging the error line.
Level LoadLevelOrFallback(const std::filesystem::path& folder, int id, const Palette& palette);

}  // namespace tincture
