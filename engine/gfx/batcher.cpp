/*
 * Collects 2D drawing for one frame into CPU lists of vertices, indices, clips and batches, and
 * sends it all to OpenGL at the end. Begin clears the lists and fixes the canvas and target; the
 * draw calls then go through Use, which picks or opens a batch, and Add, which appends transformed
 * vertices. End uploads both lists once and issues a draw call for each batch that has indices, in
 * the order they were recorded, so later shapes land on top. Textures and materials are held as
 * raw pointers and read only in End, so they must live until then. Indices count from the start of
 * the whole frame, not of their batch.
 */
#include "engine/gfx/batcher.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>

#include "engine/gfx/gl.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"

namespace engine {
namespace {

// What the fragment stage does with a vertex (canvas.glsl reads the same numbers).
constexpr float kKindImage = 0.0f, kKindGlyph = 1.0f, kKindShape = 2.0f;
// Shapes reach this many pixels past their edge, for the smoothing to fade out in.
constexpr float kEdgePixels = 1.5f;
constexpr float kFullTurn = 360.0f;

// Clamps before scaling, so a colour above 1 saturates instead of wrapping round; 0.25 becomes
// 63.75 and is stored as 64.
glm::u8vec4 Bytes(glm::vec4 color) {
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

Rect2D Intersect(const Rect2D& a, const Rect2D& b) {
    glm::vec2 min = glm::max(a.Min(), b.Min()), max = glm::min(a.Max(), b.Max());
    glm::vec2 size = glm::max(max - min, glm::vec2(0.0f));
    return {min.x, min.y, size.x, size.y};
}

}  // namespace

// The GL objects behind a batcher, tied to the context generation they were made in. Both
// capacities are in bytes.
struct Batcher2D::Gpu {
    uint32_t generation = 0;
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    int64_t vertexCapacity = 0, indexCapacity = 0;
    std::shared_ptr<Texture> white;
    std::shared_ptr<Material> material;

    ~Gpu() {
        // Names from a context that is gone mean nothing in a later one, and deleting them there
        // could hit unrelated objects.
        if (!gl::Alive(generation)) return;
        gl::ForgetVertexArray(vertexArray);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        // Gives back exactly what the growth in End added to the count.
        gl::TrackMemory(-(vertexCapacity + indexCapacity));
    }
};

Batcher2D::Batcher2D() : _gpu(std::make_unique<Gpu>()) {}
// Defined here because the owning pointer needs the complete Gpu type to delete it.
Batcher2D::~Batcher2D() = default;

void Batcher2D::Begin(glm::vec2 canvasSize, RenderTarget* target) {
    if (_drawing) throw std::logic_error("Batcher2D::Begin twice without End");
    _drawing = true;
    // A canvas of at least one unit keeps the divisions by _canvas in End finite.
    _canvas = glm::max(canvasSize, glm::vec2(1.0f));
    _target = target;
    glm::vec2 pixels = target ? glm::vec2(target->Size()) : glm::vec2(ScreenSize());
    // Size of one target pixel in canvas units: a 1920 wide canvas on a 960 pixel target gives 2.
    // ShapeQuad uses it to size its soft edge.
    _unitsPerPixel = _canvas / glm::max(pixels, glm::vec2(1.0f));
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clips.clear();
    // Clips left on the stack by the previous frame are dropped here, as are its material and
    // transform.
    _clipStack.clear();
    _material = nullptr;
    ResetTransform();
}

// Affects draws from the next Use on; null selects the built-in material when End runs.
void Batcher2D::SetMaterial(const Material* material) {
    _material = material;
}

// Positions are transformed on the CPU as they are added, so changing the transform does not break
// a batch. Clip rectangles are not transformed and stay in canvas units.
void Batcher2D::SetTransform(const glm::mat3& transform) {
    _transform = transform;
    _transformed = transform != glm::mat3(1.0f);
}

void Batcher2D::PushClip(const Rect2D& rect) {
    // A nested clip can only narrow the one around it.
    Rect2D clip = _clipStack.empty() ? rect : Intersect(_clips[_clipStack.back()], rect);
    _clips.push_back(clip);
    // The stack holds indices into _clips, which only grows until the next Begin, so batches can
    // refer to a clip long after it was popped.
    _clipStack.push_back(int(_clips.size()) - 1);
}

void Batcher2D::PopClip() {
    if (_clipStack.empty()) throw std::logic_error("Batcher2D::PopClip without a clip");
    _clipStack.pop_back();
}

// Must run before any vertices or indices are added for a draw, since the index helpers write to
// the last batch. A new batch starts whenever texture, material or clip index differs; clips
// compare by index, so pushing an equal rectangle again still splits the batch.
void Batcher2D::Use(const Texture* texture) {
    if (!_drawing) throw std::logic_error("Batcher2D draws between Begin and End");
    int clip = _clipStack.empty() ? -1 : _clipStack.back();
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        if (last.texture == texture && last.material == _material && last.clip == clip) return;
        // A batch without indices is retargeted instead of leaving an empty one behind; its
        // firstIndex still marks the end of the index list.
        if (last.indexCount == 0) {
            last = {texture, _material, clip, last.firstIndex, 0};
            return;
        }
    }
    _batches.push_back({texture, _material, clip, uint32_t(_indices.size()), 0});
}

uint32_t Batcher2D::Add(glm::vec2 position, glm::vec2 uv, glm::u8vec4 color, glm::vec4 shape, glm::vec4 shape2) {
    // The third component of 1 lets the matrix's translation take part.
    if (_transformed) position = glm::vec2(_transform * glm::vec3(position, 1.0f));
    _vertices.push_back({position, uv, color, shape, shape2});
    return uint32_t(_vertices.size() - 1);
}

// Expects four consecutive vertices in order round the outline: first = 4 gives triangles 4,5,6
// and 4,6,7, sharing the diagonal.
void Batcher2D::AddQuadIndices(uint32_t first) {
    const uint32_t quad[] = {first, first + 1, first + 2, first, first + 2, first + 3};
    _indices.insert(_indices.end(), std::begin(quad), std::end(quad));
    _batches.back().indexCount += 6;
}

void Batcher2D::Quad(const Texture* texture, const Rect2D& rect, glm::vec4 color, const Rect2D& uv) {
    glm::vec2 a = rect.Min(), b = rect.Max(), ua = uv.Min(), ub = uv.Max();
    // Corners run top left, top right, bottom right, bottom left, with y down.
    Quad(texture, {a, glm::vec2(b.x, a.y), b, glm::vec2(a.x, b.y)},
         {ua, glm::vec2(ub.x, ua.y), ub, glm::vec2(ua.x, ub.y)}, color);
}

void Batcher2D::Quad(const Texture* texture, const std::array<glm::vec2, 4>& corners,
                     const std::array<glm::vec2, 4>& uvs, glm::vec4 color) {
    Use(texture);
    glm::u8vec4 bytes = Bytes(color);
    uint32_t first = Add(corners[0], uvs[0], bytes);
    for (int i = 1; i < 4; ++i) Add(corners[i], uvs[i], bytes);
    AddQuadIndices(first);
}

void Batcher2D::Sliced(const Texture* texture, const Rect2D& rect, const NineSlice& slice, glm::vec4 color) {
    glm::vec2 texels = texture ? glm::vec2(texture->Size()) : glm::vec2(1.0f);
    // Borders shrink together when the rectangle is smaller than they are.
    glm::vec4 border = slice.border * slice.unitsPerTexel;
    // Borders of 20 and 20 in a width of 30 give a fit of 0.75, so each shrinks to 15 and the
    // middle column vanishes. The small floor avoids dividing by zero when there are no borders.
    float fit = std::min(
        {1.0f, rect.width / std::max(border.x + border.z, 1e-6f), rect.height / std::max(border.y + border.w, 1e-6f)});
    border *= fit;
    const float xs[] = {rect.x, rect.x + border.x, rect.x + rect.width - border.z, rect.x + rect.width};
    const float ys[] = {rect.y, rect.y + border.y, rect.y + rect.height - border.w, rect.y + rect.height};
    // Uses the unshrunk border in texels, so a squeezed corner shows its whole image scaled down
    // rather than cut off. A border of 8 on a 32 texel texture splits at 0.25 and 0.75.
    const float us[] = {0.0f, slice.border.x / texels.x, 1.0f - slice.border.z / texels.x, 1.0f};
    const float vs[] = {0.0f, slice.border.y / texels.y, 1.0f - slice.border.w / texels.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Drops cells with no area, such as the middle of a rectangle that is all border.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            Quad(texture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]}, color,
                 {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
        }
}

void Batcher2D::Filled(const Texture* texture, const Rect2D& rect, const Fill& fill, glm::vec4 color) {
    float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fill.method == FillMethod::Horizontal) {
        float width = rect.width * amount;
        // The texture is cropped along with the rectangle, not squeezed: reversed at 0.25, the
        // right quarter shows u from 0.75 to 1.
        float x = fill.reverse ? rect.x + rect.width - width : rect.x;
        float u = fill.reverse ? 1.0f - amount : 0.0f;
        Quad(texture, {x, rect.y, width, rect.height}, color, {u, 0.0f, amount, 1.0f});
        return;
    }
    if (fill.method == FillMethod::Vertical) {
        float height = rect.height * amount;
        // Fills upward from the bottom unless reversed; with y down, 0.25 of a height of 100
        // starts 75 below the top and samples v from 0.75.
        float y = fill.reverse ? rect.y : rect.y + rect.height - height;
        float v = fill.reverse ? 0.0f : 1.0f - amount;
        Quad(texture, {rect.x, y, rect.width, height}, color, {0.0f, v, 1.0f, amount});
        return;
    }
    // A complete sweep is the plain rectangle, which takes four vertices instead of a fan.
    if (amount >= 1.0f) {
        Quad(texture, rect, color);
        return;
    }
    // A fan from the centre: the top middle, the corners passed on the way round, and where the sweep ends.
    Use(texture);
    glm::u8vec4 bytes = Bytes(color);
    glm::vec2 center = rect.Center(), half{rect.width * 0.5f, rect.height * 0.5f};
    auto uvOf = [&](glm::vec2 p) { return (p - rect.Min()) / glm::max(glm::vec2(rect.width, rect.height), 1e-6f); };
    // Clockwise from the top as the screen shows it (y down); reversed sweeps mirror x.
    float side = fill.reverse ? -1.0f : 1.0f;
    // Angle from the top in 0..360: the right edge's middle is 90, the bottom 180, the left 270.
    // atan2 returns negatives for the second half, hence the added turn.
    auto angleOf = [&](glm::vec2 offset) {
        float degrees = glm::degrees(std::atan2(offset.x * side, -offset.y));
        return degrees < 0.0f ? degrees + kFullTurn : degrees;
    };
    float end = amount * kFullTurn;
    uint32_t hub = Add(center, uvOf(center), bytes);
    uint32_t previous = Add(center + glm::vec2(0.0f, -half.y), uvOf(center + glm::vec2(0.0f, -half.y)), bytes);
    // Listed by rising angle, which the early break below relies on. Mirroring reverses the
    // triangles' winding, which the built-in material accepts because it culls nothing.
    const glm::vec2 corners[] = {
        {side * half.x, -half.y}, {side * half.x, half.y}, {-side * half.x, half.y}, {-side * half.x, -half.y}};
    auto addTriangle = [&](uint32_t next) {
        _indices.insert(_indices.end(), {hub, previous, next});
        _batches.back().indexCount += 3;
        previous = next;
    };
    for (glm::vec2 corner : corners) {
        // On a square at amount 0.5 the sweep ends at 180: the corners at 45 and 135 are added,
        // the one at 225 stops the loop, and the last triangle ends at the bottom middle.
        if (angleOf(corner) >= end) break;
        addTriangle(Add(center + corner, uvOf(center + corner), bytes));
    }
    float radians = glm::radians(end);
    glm::vec2 direction{side * std::sin(radians), -std::cos(radians)};
    // Distance along the ray to whichever edge it meets first. A component near zero never reaches
    // its edge, so it gets a huge distance and the other one decides.
    float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f,
                           std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f);
    glm::vec2 last = center + direction * reach;
    addTriangle(Add(last, uvOf(last), bytes));
}

// Draws one oversized quad and passes the shape's measurements in each vertex, leaving the outline
// to the fragment stage.
void Batcher2D::ShapeQuad(const Rect2D& rect, const Shape& shape, glm::vec4 color, const Texture* texture, float kind) {
    Use(texture);
    glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    // A radius beyond half the shorter side would make corners overlap; a height of 20 allows at
    // most 10.
    float radius = std::clamp(shape.radius, 0.0f, std::min(half.x, half.y));
    // The quad reaches past the edge by the blur and a pixel or so, where the edge fades out.
    glm::vec2 margin = glm::vec2(shape.blur) + _unitsPerPixel * kEdgePixels;
    glm::vec2 center = rect.Center(), outer = half + margin;
    glm::vec4 shape2{radius, shape.blur, shape.outline, kind};
    glm::u8vec4 bytes = Bytes(color);
    const glm::vec2 signs[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    uint32_t first = 0;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 local = signs[i] * outer;
        // Maps the rectangle itself to 0..1, so the margin falls outside: with half 50 and margin
        // 10, uv runs from -0.1 to 1.1.
        glm::vec2 uv = (local + half) / glm::max(half * 2.0f, glm::vec2(1e-6f));
        // Only the position goes through the transform; local and half stay in the shape's own
        // axes, so a rotated shape keeps its measurements.
        uint32_t index = Add(center + local, uv, bytes, glm::vec4(local, half), shape2);
        if (i == 0) first = index;
    }
    AddQuadIndices(first);
}

void Batcher2D::Rounded(const Rect2D& rect, const Shape& shape, glm::vec4 color, const Texture* texture) {
    ShapeQuad(rect, shape, color, texture, kKindShape);
}

// A square whose corner radius is half its side.
void Batcher2D::Circle(glm::vec2 center, float radius, glm::vec4 color, float outline) {
    ShapeQuad({center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f}, {radius, 0.0f, outline}, color,
              nullptr, kKindShape);
}

void Batcher2D::DropShadow(const Rect2D& rect, float radius, float blur, glm::vec4 color) {
    // The rectangle is used as given, so any shadow offset must already be in it. A negative blur
    // would pull the quad's margin inward.
    ShapeQuad(rect, {radius, std::max(blur, 0.0f), 0.0f}, color, nullptr, kKindShape);
}

void Batcher2D::Glyph(const Texture* atlas, const Rect2D& rect, const Rect2D& uv, glm::vec4 color) {
    Use(atlas);
    glm::u8vec4 bytes = Bytes(color);
    glm::vec2 a = rect.Min(), b = rect.Max(), ua = uv.Min(), ub = uv.Max();
    glm::vec4 glyph{0, 0, 0, kKindGlyph};
    uint32_t first = Add(a, ua, bytes, {}, glyph);
    Add({b.x, a.y}, {ub.x, ua.y}, bytes, {}, glyph);
    Add(b, ub, bytes, {}, glyph);
    Add({a.x, b.y}, {ua.x, ub.y}, bytes, {}, glyph);
    AddQuadIndices(first);
}

void Batcher2D::End() {
    if (!_drawing) throw std::logic_error("Batcher2D::End without Begin");
    _drawing = false;
    _drawCalls = 0;
    // With nothing recorded, the target is neither bound nor resolved and the draw count stays 0.
    if (_indices.empty()) return;

    // Builds the GL objects on first use and again after the context changes; the replaced Gpu
    // then skips its deletes.
    if (!gl::Alive(_gpu->generation)) {
        _gpu = std::make_unique<Gpu>();
        Gpu& gpu = *_gpu;
        gpu.generation = gl::Generation();
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        // The vertex array must be bound first, as it records the index buffer binding and the
        // attribute layout. Each attribute pointer also captures the vertex buffer bound at that
        // moment.
        gl::BindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        auto attribute = [](VertexAttribute slot, int components, GLenum type, bool normalized, size_t offset) {
            glEnableVertexAttribArray(GLuint(slot));
            glVertexAttribPointer(GLuint(slot), components, type, normalized, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(VertexAttribute::Position, 2, GL_FLOAT, false, offsetof(Vertex, position));
        attribute(VertexAttribute::Uv, 2, GL_FLOAT, false, offsetof(Vertex, uv));
        // Normalized, so the shader reads byte 255 as 1.0.
        attribute(VertexAttribute::Color, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
        attribute(VertexAttribute::Shape, 4, GL_FLOAT, false, offsetof(Vertex, shape));
        attribute(VertexAttribute::Shape2, 4, GL_FLOAT, false, offsetof(Vertex, shape2));
        glDisableVertexAttribArray(GLuint(VertexAttribute::Normal));
        gpu.white = Texture::Create({1, 1});
        gpu.white->Upload(std::vector<uint8_t>{255, 255, 255, 255});
        gpu.material = Material::Create(
            Shader::Load("canvas.glsl"),
            {.blend = BlendMode::Alpha, .depthTest = false, .depthWrite = false, .cull = CullMode::None});
    }
    Gpu& gpu = *_gpu;
    gl::BindVertexArray(gpu.vertexArray);
    // Buffers grow to the largest frame seen and are refilled in place after that.
    auto fill = [](GLenum target, GLuint buffer, int64_t& capacity, const void* data, int64_t bytes) {
        glBindBuffer(target, buffer);
        if (bytes > capacity) {
            // At least doubles, so slowly growing frames seldom reallocate: from 1000 bytes, a
            // need of 1100 gives 2000 and a need of 5000 gives 5000. The old contents are lost,
            // which is fine as the whole range is rewritten next.
            int64_t grown = std::max(bytes, capacity * 2);
            glBufferData(target, grown, nullptr, GL_STREAM_DRAW);
            gl::TrackMemory(grown - capacity);
            capacity = grown;
        }
        glBufferSubData(target, 0, bytes, data);
    };
    fill(GL_ARRAY_BUFFER, gpu.vertexBuffer, gpu.vertexCapacity, _vertices.data(),
         int64_t(_vertices.size() * sizeof(Vertex)));
    fill(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer, gpu.indexCapacity, _indices.data(),
         int64_t(_indices.size() * sizeof(uint32_t)));

    glm::ivec2 size = BindRenderTarget(_target);
    auto viewport = gl::Current().viewport;
    // Canvas units to clip space, y down.
    glm::mat4 projection(1.0f);
    // Maps x from 0..width to -1..1 and y from 0..height to 1..-1. The first index is the column,
    // so column 3 holds the translation.
    projection[0][0] = 2.0f / _canvas.x;
    projection[1][1] = -2.0f / _canvas.y;
    projection[3][0] = -1.0f;
    projection[3][1] = 1.0f;
    glm::vec2 pixelsPerUnit = glm::vec2(size) / _canvas;

    const Material* applied = nullptr;
    for (const Batch& batch : _batches) {
        if (batch.indexCount == 0) continue;
        const Material& material = batch.material ? *batch.material : *gpu.material;
        // Neighbouring batches that differ only in texture or clip keep the material applied. The
        // projection is set after Apply, for the shader that is then in use.
        if (&material != applied) {
            material.Apply();
            applied = &material;
            int location = material.GetShader()->Common().canvasProjection;
            if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(projection));
        }
        int unit = material.GetShader()->Common().mainTextureUnit;
        // Untextured batches sample the white pixel, so one shader serves both cases.
        if (unit >= 0) gl::BindTexture(unit, batch.texture ? batch.texture->Handle() : gpu.white->Handle());
        if (batch.clip >= 0) {
            const Rect2D& clip = _clips[batch.clip];
            // Rounds outward so that a partly covered pixel stays inside the clip.
            int x0 = int(std::floor(clip.x * pixelsPerUnit.x)), x1 = int(std::ceil(clip.Max().x * pixelsPerUnit.x));
            int y0 = int(std::floor(clip.y * pixelsPerUnit.y)), y1 = int(std::ceil(clip.Max().y * pixelsPerUnit.y));
            // Using x0 as the lower bound for x1 keeps the width from going negative, which GL
            // rejects.
            x0 = std::clamp(x0, 0, size.x), x1 = std::clamp(x1, x0, size.x);
            y0 = std::clamp(y0, 0, size.y), y1 = std::clamp(y1, y0, size.y);
            // GL counts scissor rows from the bottom: in a height of 600, a clip from 100 to 300
            // starts at row 300 and is 200 high.
            gl::Scissor(true, viewport[0] + x0, viewport[1] + size.y - y1, x1 - x0, y1 - y0);
        } else {
            // Replaces the scissor a clipped batch before this one may have left.
            ScissorToTarget(_target);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(batch.firstIndex) * sizeof(uint32_t)));
        gl::CountDraw(batch.indexCount / 3);
        ++_drawCalls;
    }
    if (_target) _target->Resolve();
}

}  // namespace engine
