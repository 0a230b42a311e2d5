#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/rect_transform.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::ui {

// How the canvas shader fills a vertex's triangles.
enum class FillKind : int {
    Texture = 0,        // the texture times the colour
    Glyph = 1,          // a glyph page's coverage times the colour
    Shape = 2,          // a rounded rectangle by signed distance, in the colour
    TexturedShape = 3,  // the texture, cut to a rounded rectangle
    Shine = 4,          // a soft band across a rounded rectangle
};

// The canvas's programs: each draws some kinds only, so that the software renderer runs no path a pixel does
// not need.
enum class CanvasProgram : int { Shapes = 0, Textures = 1, Glyphs = 2 };
inline constexpr int kCanvasProgramCount = 3;

struct CanvasVertex {
    glm::vec2 position{0};  // canvas units
    glm::vec2 uv{0};
    glm::vec4 color{1};   // not premultiplied
    glm::vec4 shape{0};   // the point in the shape's frame (from its centre) and the shape's half size
    glm::vec4 shape2{0};  // corner radius, edge softness, ring width (0: filled), FillKind
};

// A run of triangles that one draw call can take.
struct CanvasBatch {
    std::shared_ptr<Texture> texture;  // RGBA; none for glyphs and plain shapes
    int glyphPage = -1;
    std::shared_ptr<Material> material;  // none: the canvas shader
    CanvasProgram program = CanvasProgram::Shapes;
    bool clipped = false;
    Rect clip;  // canvas units
    uint32_t firstIndex = 0, indexCount = 0;
};

// A rounded rectangle's look.
struct ShapeStyle {
    glm::vec4 color{1};
    glm::vec4 bottomColor{-1};  // a vertical gradient toward this colour; negative: none
    float radius = 0;           // clamped to half the shorter side
    float softness = 0;         // a blurred edge this wide (shadows)
    float ring = 0;             // only an outline this wide, inside the edge

    // What of `rect`, drawn in this style with `color` (already shaded), is covered wholly and opaquely: none
    // for a translucent colour, a soft edge's blur or an outline.
    bool OpaqueInside(const Rect& rect, glm::vec4 color, Rect& inside) const;
};

// The triangles of one or more canvases, in drawing order, merged into as few batches as their textures,
// materials and clips allow.
class CanvasMesh {
public:
    void Clear();
    // What the next triangles are cut to and drawn with.
    void SetClip(const Rect* clip);
    void SetMaterial(std::shared_ptr<Material> material);

    // A rectangle given in a control's own units, placed into the canvas. Where `hidden` is given (in the same
    // units), something opaque drawn later covers that part: it is left out, and its pixels are not shaded.
    void AddShape(const Placement& place, const Rect& rect, const ShapeStyle& style, float alpha,
                  const Rect* hidden = nullptr);
    // A textured rectangle: uv holds u0, v0 at rect.min and u1, v1 at rect.max.
    void AddImage(const Placement& place, const Rect& rect, glm::vec4 uv, const std::shared_ptr<Texture>& texture,
                  glm::vec4 color, float radius = 0);
    // Glyph quads in canvas units.
    void AddGlyph(glm::vec4 rect, glm::vec4 uv, int page, glm::vec4 color);
    // A shine band across a rounded rectangle: band is its centre and half width along the diagonal, from 0 at the
    // rectangle's bottom left corner to 1 at its top right.
    void AddShine(const Placement& place, const Rect& rect, float radius, glm::vec2 band, glm::vec4 color);
    // Any triangles (a radial fill), with their own indices from 0.
    void AddTriangles(const std::vector<CanvasVertex>& vertices, const std::vector<uint32_t>& indices,
                      const std::shared_ptr<Texture>& texture);

    const std::vector<CanvasVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return Finish(), _indices; }
    const std::vector<CanvasBatch>& Batches() const { return Finish(), _batches; }

private:
    struct Pending {
        CanvasBatch batch;
        std::vector<uint32_t> indices;
        std::vector<Rect> bounds;  // of each primitive, canvas units
        Rect all;
    };
    // What the next primitive is drawn with.
    void Use(CanvasProgram program, const std::shared_ptr<Texture>& texture, int glyphPage);
    void AddQuad(const CanvasVertex (&corners)[4]);
    void Emit(const CanvasVertex* vertices, size_t count, const uint32_t* indices, size_t indexCount);
    static bool SameKey(const CanvasBatch& a, const CanvasBatch& b);
    // Lays the batches' indices out one after another.
    void Finish() const;

    std::vector<CanvasVertex> _vertices;
    std::vector<Pending> _pending;
    CanvasBatch _next;
    mutable std::vector<uint32_t> _indices;
    mutable std::vector<CanvasBatch> _batches;
    mutable bool _finished = true;
    std::shared_ptr<Material> _material;
    bool _clipped = false;
    Rect _clip;
};

}  // namespace engine::ui
