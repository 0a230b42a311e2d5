#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/graphic.h"

namespace engine {
struct Image;
}

namespace engine::ui {

// A picture for images: an SVG document, drawn afresh at the size it is shown, or a bitmap.
class Sprite {
public:
    // By its path below the assets folder ("ui/menu.svg"), loaded once; throws std::runtime_error naming the
    // path when there is no such picture.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    static std::shared_ptr<Sprite> FromSvg(std::string name, std::string svg);
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    const std::string& Name() const { return _name; }
    bool IsVector() const { return !_svg.empty(); }
    // Its own size: the document's, or the bitmap's in pixels. Borders and slicing count in these units.
    glm::vec2 Size() const { return _size; }
    // The edges a sliced image keeps unstretched: left, bottom, right, top.
    glm::vec4 Border() const { return _border; }
    Sprite& SetBorder(glm::vec4 border);

    // A texture that shows the picture sharply at the given size in pixels. Vector pictures are drawn at a
    // size at least that large, rounded up a little, so that a size that wobbles does not draw them again.
    std::shared_ptr<Texture> TextureFor(glm::ivec2 pixels);
    // How often a vector picture was drawn, for tests and the performance budget.
    static int RasterCount();

private:
    std::string _name;
    std::string _svg;
    glm::vec2 _size{0};
    glm::vec4 _border{0};
    std::shared_ptr<Texture> _bitmap;
    std::shared_ptr<const engine::Image> _pixels;  // a bitmap's, to make its texture again in a new context
    uint32_t _generation = 0;
    std::map<std::pair<int, int>, std::weak_ptr<Texture>> _drawn;
};

// A sprite's drawing for a graphic whose size moves (a tween's pop, a container that rocks): kept while it stays
// sharp, and drawn again only when the graphic outgrows it or shrinks well below it. A bitmap is its own drawing.
class SpriteDrawing {
public:
    std::shared_ptr<Texture> TextureFor(const std::shared_ptr<Sprite>& sprite, glm::vec2 pixels);

private:
    std::shared_ptr<Sprite> _sprite;  // the one drawn
    std::shared_ptr<Texture> _texture;
    glm::ivec2 _pixels{0};
    uint32_t _generation = 0;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// Where a fill starts: the left or bottom edge (or, for radial fills, the top), or the other one.
enum class FillOrigin { Start, End };

// A sprite, or with none a rounded rectangle (with an optional gradient, soft edge or outline), tinted by its
// colour.
class Image final : public Graphic {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    Image& SetSprite(std::shared_ptr<Sprite> sprite);
    Image& SetSprite(std::string_view path) { return SetSprite(Sprite::Load(path)); }
    ImageType Type() const { return _type; }
    Image& SetType(ImageType type);
    FillMethod Method() const { return _fillMethod; }
    Image& SetFillMethod(FillMethod method, FillOrigin origin = FillOrigin::Start, bool clockwise = true);
    float FillAmount() const { return _fillAmount; }
    Image& SetFillAmount(float amount);
    // Keeps the sprite's aspect inside the rectangle (simple and filled images).
    Image& SetPreserveAspect(bool preserve);
    // Sliced borders drawn this many canvas units per sprite unit.
    Image& SetBorderScale(float scale);

    // The rounded rectangle: corners (a sprite is cut to them too), a soft edge, an outline only.
    float CornerRadius() const { return _style.radius; }
    Image& SetCornerRadius(float radius);
    Image& SetSoftness(float softness);
    Image& SetRing(float width);
    // A vertical gradient from the colour at the top to this one at the bottom.
    Image& SetGradient(glm::vec4 bottom);

    void Build(CanvasMesh& mesh, const DrawContext& context) override;
    bool CoversOpaquely(const DrawContext& context, Rect& inside) const override;
    // Rounded corners count: a round button takes no touch at its bounding box's corners.
    bool HitTest(glm::vec2 local) const override;

private:
    Rect Fitted(const Rect& rect) const;
    void BuildSliced(CanvasMesh& mesh, const DrawContext& context, const std::shared_ptr<Texture>& texture);
    void BuildFilled(CanvasMesh& mesh, const DrawContext& context, const std::shared_ptr<Texture>& texture);
    std::shared_ptr<Texture> TextureFor(glm::vec2 pixels);

    std::shared_ptr<Sprite> _sprite;
    SpriteDrawing _drawing;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = FillOrigin::Start;
    bool _clockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
    float _borderScale = 1;
    ShapeStyle _style;
};

// A texture as it is, whole, such as a render target's picture (v = 0 at its bottom).
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    RawImage& SetTexture(std::shared_ptr<Texture> texture);
    RawImage& SetCornerRadius(float radius);

    void Build(CanvasMesh& mesh, const DrawContext& context) override;

private:
    std::shared_ptr<Texture> _texture;
    float _radius = 0;
};

// The distance from a point to a rounded rectangle's edge (negative inside), both about the rectangle's centre.
float RoundedRectDistance(glm::vec2 point, glm::vec2 halfSize, float radius);

}  // namespace engine::ui
