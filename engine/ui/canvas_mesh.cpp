#include "engine/ui/canvas_mesh.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Shapes reach this far past their edge (canvas units) so that their edge can be smoothed.
constexpr float kEdgeMargin = 2;

// Whether two rectangles share any area.
bool Touch(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

float KindValue(FillKind kind) {
    return static_cast<float>(kind);
}

}  // namespace

bool ShapeStyle::OpaqueInside(const Rect& rect, glm::vec4 shaded, Rect& inside) const {
    if (shaded.a < 1 || (bottomColor.a >= 0 && bottomColor.a < 1) || ring > 0 || softness > 0) return false;
    // Within the corners' radius of every side, and clear of the edge's one-pixel ramp.
    const float inset = std::clamp(radius, 0.0f, std::min(rect.Width(), rect.Height()) * 0.5f) + kEdgeMargin;
    inside = {rect.min + inset, rect.max - inset};
    return !inside.Empty();
}

void CanvasMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _pending.clear();
    _finished = true;
    _material.reset();
    _clipped = false;
}

void CanvasMesh::SetClip(const Rect* clip) {
    _clipped = clip != nullptr;
    if (clip) _clip = *clip;
}

void CanvasMesh::SetMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
}

void CanvasMesh::Use(CanvasProgram program, const std::shared_ptr<Texture>& texture, int glyphPage) {
    _next.texture = texture;
    _next.glyphPage = glyphPage;
    _next.material = _material;
    _next.program = program;
    _next.clipped = _clipped;
    _next.clip = _clip;
}

bool CanvasMesh::SameKey(const CanvasBatch& a, const CanvasBatch& b) {
    const bool sameProgram = a.material ? a.material == b.material : !b.material && a.program == b.program;
    return sameProgram && a.texture == b.texture && a.glyphPage == b.glyphPage && a.clipped == b.clipped &&
           (!a.clipped || a.clip == b.clip);
}

void CanvasMesh::Emit(const CanvasVertex* vertices, size_t count, const uint32_t* indices, size_t indexCount) {
    Rect bounds{vertices[0].position, vertices[0].position};
    for (size_t i = 1; i < count; ++i) {
        bounds.min = glm::min(bounds.min, vertices[i].position);
        bounds.max = glm::max(bounds.max, vertices[i].position);
    }
    auto overlaps = [&](const Pending& pending) {
        if (!Touch(pending.all, bounds)) return false;
        for (const Rect& r : pending.bounds)
            if (Touch(r, bounds)) return true;
        return false;
    };
    // A primitive may join an earlier batch of its kind when nothing drawn since then lies under it: the
    // picture stays the same and the software renderer switches programs far less often.
    Pending* target = nullptr;
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it) {
        if (SameKey(it->batch, _next)) {
            target = &*it;
            break;
        }
        if (overlaps(*it)) break;
    }
    if (!target) {
        _pending.push_back({_next, {}, {}, bounds});
        target = &_pending.back();
    }
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + count);
    for (size_t i = 0; i < indexCount; ++i) target->indices.push_back(base + indices[i]);
    target->bounds.push_back(bounds);
    target->all.min = glm::min(target->all.min, bounds.min);
    target->all.max = glm::max(target->all.max, bounds.max);
    _finished = false;
}

void CanvasMesh::Finish() const {
    if (_finished) return;
    _indices.clear();
    _batches.clear();
    for (const Pending& pending : _pending) {
        CanvasBatch batch = pending.batch;
        batch.firstIndex = static_cast<uint32_t>(_indices.size());
        batch.indexCount = static_cast<uint32_t>(pending.indices.size());
        _indices.insert(_indices.end(), pending.indices.begin(), pending.indices.end());
        _batches.push_back(std::move(batch));
    }
    _finished = true;
}

void CanvasMesh::AddQuad(const CanvasVertex (&corners)[4]) {
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    Emit(corners, 4, kQuad, 6);
}

void CanvasMesh::AddShape(const Placement& place, const Rect& rect, const ShapeStyle& style, float alpha,
                          const Rect* hidden) {
    if (rect.Empty() || alpha <= 0) return;
    const glm::vec4 top{style.color.r, style.color.g, style.color.b, style.color.a * alpha};
    glm::vec4 bottom = top;
    if (style.bottomColor.a >= 0)
        bottom = {style.bottomColor.r, style.bottomColor.g, style.bottomColor.b, style.bottomColor.a * alpha};
    // Fully transparent, it would only cost its pixels (touch areas are such shapes); a material of its own may
    // draw it all the same.
    if (top.a <= 0 && bottom.a <= 0 && !_material) return;
    Use(CanvasProgram::Shapes, nullptr, -1);
    const glm::vec2 half = rect.Size() * 0.5f, center = rect.Center();
    const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    // A soft edge fades out over its softness, centred on the outline: past half of it there is nothing to draw.
    const float grow = 0.5f * style.softness + kEdgeMargin;
    const glm::vec4 shape2{radius, style.softness, style.ring, KindValue(FillKind::Shape)};
    const glm::vec2 lo = -half - grow, hi = half + grow;
    // The gradient runs over the shape itself, not over its margin.
    auto colourAt = [&](float y) {
        const float t = std::clamp((y + half.y) / std::max(2 * half.y, 1e-3f), 0.0f, 1.0f);
        return bottom + (top - bottom) * t;
    };
    // A part of the quad, from a to b in the shape's frame: what the shader gets is linear across the quad, so
    // the parts draw what the whole would.
    auto part = [&](glm::vec2 a, glm::vec2 b) {
        if (a.x >= b.x || a.y >= b.y) return;
        CanvasVertex corners[4];
        const glm::vec2 points[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
        for (int i = 0; i < 4; ++i) {
            corners[i].position = place.Apply(center + points[i]);
            corners[i].color = colourAt(points[i].y);
            corners[i].shape = {points[i], half};
            corners[i].shape2 = shape2;
        }
        AddQuad(corners);
    };
    const glm::vec2 holeLo = hidden ? glm::clamp(hidden->min - center, lo, hi) : glm::vec2(0);
    const glm::vec2 holeHi = hidden ? glm::clamp(hidden->max - center, lo, hi) : glm::vec2(0);
    if (!hidden || holeLo.x >= holeHi.x || holeLo.y >= holeHi.y) {
        part(lo, hi);
        return;
    }
    // The bands round the hidden part: below, above, left and right of it.
    part(lo, {hi.x, holeLo.y});
    part({lo.x, holeHi.y}, hi);
    part({lo.x, holeLo.y}, {holeLo.x, holeHi.y});
    part({holeHi.x, holeLo.y}, {hi.x, holeHi.y});
}

void CanvasMesh::AddImage(const Placement& place, const Rect& rect, glm::vec4 uv,
                          const std::shared_ptr<Texture>& texture, glm::vec4 color, float radius) {
    if (rect.Empty() || color.a <= 0 || !texture) return;
    Use(CanvasProgram::Textures, texture, -1);
    const glm::vec2 half = rect.Size() * 0.5f, center = rect.Center();
    const bool rounded = radius > 0;
    const FillKind kind = rounded ? FillKind::TexturedShape : FillKind::Texture;
    const glm::vec4 shape2{std::min(radius, std::min(half.x, half.y)), 0, 0, KindValue(kind)};
    const glm::vec2 points[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    CanvasVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].position = place.Apply(center + points[i]);
        corners[i].uv = uvs[i];
        corners[i].color = color;
        corners[i].shape = {points[i], half};
        corners[i].shape2 = shape2;
    }
    AddQuad(corners);
}

void CanvasMesh::AddGlyph(glm::vec4 rect, glm::vec4 uv, int page, glm::vec4 color) {
    if (color.a <= 0) return;
    Use(CanvasProgram::Glyphs, nullptr, page);
    const glm::vec2 points[4] = {{rect.x, rect.y}, {rect.z, rect.y}, {rect.z, rect.w}, {rect.x, rect.w}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    CanvasVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].position = points[i];
        corners[i].uv = uvs[i];
        corners[i].color = color;
        corners[i].shape2 = {0, 0, 0, KindValue(FillKind::Glyph)};
    }
    AddQuad(corners);
}

void CanvasMesh::AddShine(const Placement& place, const Rect& rect, float radius, glm::vec2 band, glm::vec4 color) {
    if (rect.Empty() || color.a <= 0) return;
    Use(CanvasProgram::Shapes, nullptr, -1);
    const glm::vec2 half = rect.Size() * 0.5f, center = rect.Center();
    const glm::vec4 shape2{std::min(radius, std::min(half.x, half.y)), 0, 0, KindValue(FillKind::Shine)};
    const glm::vec2 points[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // The band leans: its coordinate runs along x, tilted by the height so that it sweeps diagonally.
    const float lean = rect.Height() / std::max(rect.Width(), 1.0f);
    CanvasVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 t = (points[i] + half) / rect.Size();
        const float along = (t.x + t.y * lean * 0.5f) / (1 + lean * 0.5f);
        corners[i].position = place.Apply(center + points[i]);
        corners[i].uv = {(along - band.x) / std::max(band.y, 1e-3f), 0};
        corners[i].color = color;
        corners[i].shape = {points[i], half};
        corners[i].shape2 = shape2;
    }
    AddQuad(corners);
}

void CanvasMesh::AddTriangles(const std::vector<CanvasVertex>& vertices, const std::vector<uint32_t>& indices,
                              const std::shared_ptr<Texture>& texture) {
    if (vertices.empty() || indices.empty()) return;
    Use(texture ? CanvasProgram::Textures : CanvasProgram::Shapes, texture, -1);
    Emit(vertices.data(), vertices.size(), indices.data(), indices.size());
}

}  // namespace engine::ui
