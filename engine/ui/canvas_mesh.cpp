#include "engine/ui/canvas_mesh.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Shapes reach this far past their edge (canvas units) so that their edge can be smoothed.
constexpr float kEdgeMargin = 2;

float KindValue(FillKind kind) {
    return static_cast<float>(kind);
}

}  // namespace

void CanvasMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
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

void CanvasMesh::Use(const std::shared_ptr<Texture>& texture, int glyphPage) {
    if (!_batches.empty()) {
        CanvasBatch& last = _batches.back();
        const bool sameClip = last.clipped == _clipped && (!_clipped || last.clip == _clip);
        const bool textureFits = !texture || !last.texture || last.texture == texture;
        const bool pageFits = glyphPage < 0 || last.glyphPage < 0 || last.glyphPage == glyphPage;
        if (sameClip && last.material == _material && textureFits && pageFits) {
            if (texture) last.texture = texture;
            if (glyphPage >= 0) last.glyphPage = glyphPage;
            return;
        }
    }
    CanvasBatch batch;
    batch.texture = texture;
    batch.glyphPage = glyphPage;
    batch.material = _material;
    batch.clipped = _clipped;
    batch.clip = _clip;
    batch.firstIndex = static_cast<uint32_t>(_indices.size());
    _batches.push_back(std::move(batch));
}

void CanvasMesh::AddQuad(const CanvasVertex (&corners)[4]) {
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    _batches.back().indexCount += 6;
}

void CanvasMesh::AddShape(const Placement& place, const Rect& rect, const ShapeStyle& style, float alpha) {
    if (rect.Empty() || alpha <= 0) return;
    Use(nullptr, -1);
    const glm::vec2 half = rect.Size() * 0.5f, center = rect.Center();
    const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    const float grow = style.softness + kEdgeMargin;
    const glm::vec4 top{style.color.r, style.color.g, style.color.b, style.color.a * alpha};
    glm::vec4 bottom = top;
    if (style.bottomColor.a >= 0)
        bottom = {style.bottomColor.r, style.bottomColor.g, style.bottomColor.b, style.bottomColor.a * alpha};
    const glm::vec4 shape2{radius, style.softness, style.ring, KindValue(FillKind::Shape)};
    const glm::vec2 lo = -half - grow, hi = half + grow;
    // The gradient runs over the shape itself, not over its margin.
    auto colourAt = [&](float y) {
        const float t = std::clamp((y + half.y) / std::max(2 * half.y, 1e-3f), 0.0f, 1.0f);
        return bottom + (top - bottom) * t;
    };
    CanvasVertex corners[4];
    const glm::vec2 points[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = place.Apply(center + points[i]);
        corners[i].color = colourAt(points[i].y);
        corners[i].shape = {points[i], half};
        corners[i].shape2 = shape2;
    }
    AddQuad(corners);
}

void CanvasMesh::AddImage(const Placement& place, const Rect& rect, glm::vec4 uv,
                          const std::shared_ptr<Texture>& texture, glm::vec4 color, float radius) {
    if (rect.Empty() || color.a <= 0 || !texture) return;
    Use(texture, -1);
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
    Use(nullptr, page);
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
    Use(nullptr, -1);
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
    Use(texture, -1);
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) _indices.push_back(base + i);
    _batches.back().indexCount += static_cast<uint32_t>(indices.size());
}

}  // namespace engine::ui
