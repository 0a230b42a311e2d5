#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class RenderTarget;
class Texture;

// A rectangle in canvas units: from its top left, y down.
struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The parts of an image that keep their size when it stretches, in texels: left, top, right, bottom.
struct NineSlice {
    glm::vec4 border{0.0f};
    float unitsPerTexel = 1.0f;  // how large the borders show on the canvas
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Shows part of an image: horizontal fills grow from the left, vertical ones from the bottom, radial ones
// clockwise from the top (reversed: from the right, from the top, counter-clockwise).
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1.0f;  // 0 to 1
    bool reverse = false;
};

// A rounded rectangle (a circle when the radius is half its side), drawn by distance to its edge, so that it is
// smooth at any size. Blur softens the edge into a shadow; an outline keeps only a ring of that width.
struct Shape {
    float radius = 0.0f;
    float blur = 0.0f;
    float outline = 0.0f;
};

// Draws the canvas: quads in canvas units, gathered over a frame and sent in one upload, with one draw call per
// run of the same texture, material and clip. Begin, draw, End; nothing is allocated once the buffers have grown.
class Batcher2D {
public:
    Batcher2D();
    ~Batcher2D();
    Batcher2D(const Batcher2D&) = delete;
    Batcher2D& operator=(const Batcher2D&) = delete;

    // The canvas (0, 0) to canvasSize covers the whole target (none: the screen's picture).
    void Begin(glm::vec2 canvasSize, RenderTarget* target = nullptr);
    void End();

    // A material for what follows (none: the canvas's own). Its shader takes canvas.glsl's inputs.
    void SetMaterial(const Material* material);
    // Moves what follows (rotation, scale); clips stay in canvas units.
    void SetTransform(const glm::mat3& transform);
    void ResetTransform() { SetTransform(glm::mat3(1.0f)); }
    // Draws only inside the rectangle, within any clip already pushed.
    void PushClip(const Rect2D& rect);
    void PopClip();

    // Textures may be null: plain colour.
    void Quad(const Texture* texture, const Rect2D& rect, glm::vec4 color, const Rect2D& uv = {0, 0, 1, 1});
    void Quad(const Texture* texture, const std::array<glm::vec2, 4>& corners, const std::array<glm::vec2, 4>& uvs,
              glm::vec4 color);
    void Sliced(const Texture* texture, const Rect2D& rect, const NineSlice& slice, glm::vec4 color);
    void Filled(const Texture* texture, const Rect2D& rect, const Fill& fill, glm::vec4 color);
    // A shape in one colour, or over an image (the image clipped to the shape).
    void Rounded(const Rect2D& rect, const Shape& shape, glm::vec4 color, const Texture* texture = nullptr);
    void Circle(glm::vec2 center, float radius, glm::vec4 color, float outline = 0.0f);
    // A soft shadow of a rounded rectangle: give the widget's rect moved by the shadow's offset.
    void DropShadow(const Rect2D& rect, float radius, float blur, glm::vec4 color);
    // A glyph from an alpha atlas (R8): the atlas's value is the coverage, the colour is the text's.
    void Glyph(const Texture* atlas, const Rect2D& rect, const Rect2D& uv, glm::vec4 color);

    // Of the last End.
    int DrawCalls() const { return _drawCalls; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::u8vec4 color;
        glm::vec4 shape;   // position from the shape's centre, the shape's half size
        glm::vec4 shape2;  // radius, blur, outline, kind
    };
    struct Batch {
        const Texture* texture;
        const Material* material;
        int clip;  // index into _clips, -1 for none
        uint32_t firstIndex, indexCount;
    };
    struct Gpu;

    void Use(const Texture* texture);
    uint32_t Add(glm::vec2 position, glm::vec2 uv, glm::u8vec4 color, glm::vec4 shape = {}, glm::vec4 shape2 = {});
    void AddQuadIndices(uint32_t first);
    void ShapeQuad(const Rect2D& rect, const Shape& shape, glm::vec4 color, const Texture* texture, float kind);

    std::unique_ptr<Gpu> _gpu;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    std::vector<Rect2D> _clips;  // every clip pushed this frame, for the batches to point at
    std::vector<int> _clipStack;
    const Material* _material = nullptr;
    glm::mat3 _transform{1.0f};
    bool _transformed = false;
    glm::vec2 _canvas{1.0f};
    glm::vec2 _unitsPerPixel{1.0f};
    RenderTarget* _target = nullptr;
    bool _drawing = false;
    int _drawCalls = 0;
};

}  // namespace engine
