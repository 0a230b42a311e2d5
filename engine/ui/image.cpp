/*
 * Supplies pictures as textures and turns them into canvas geometry. A sprite holds either SVG
 * text, drawn on demand at a stepped pixel size, or a bitmap; the path cache and each sprite's
 * list of drawings hold weak references, so whoever shows a picture keeps it alive. An image's
 * Build works out the size on screen, gets a texture through its own drawing holder, and adds a
 * quad, nine slices or a partial fill. Generation numbers from the canvas system make textures be
 * created again when the graphics context changes.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/gfx/image.h"
#include "engine/gfx/texture.h"
#include "engine/ui/canvas_system.h"

namespace engine::ui {
namespace {

int gRasterCount = 0;

// Vector pictures are drawn in steps of this many pixels, so that sizes close together share one drawing.
constexpr int kRasterStep = 8;
// A drawing serves sizes down to this share of its own before a smaller one is made.
constexpr float kShrinkBeforeRedraw = 0.6f;
// Radial fills follow the edge in steps of at most this many degrees.
constexpr float kRadialStepDegrees = 4;

// A function-local static, built on first use. The entries are weak, so a sprite nobody shows is
// freed and its path is loaded again next time; std::less<> lets a string_view be looked up
// without making a string.
std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& LoadedSprites() {
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}

// The view box wins, by its third and fourth numbers: "0 0 64 32" gives 64 by 32. Otherwise both
// width and height must be found in the svg tag, and a unit after the digits is ignored, so "64px"
// reads as 64. With neither, the size is 100 by 100.
glm::vec2 SvgSize(const std::string& svg) {
    static const std::regex viewBox(R"re(viewBox\s*=\s*"\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+))re");
    std::smatch m;
    if (std::regex_search(svg, m, viewBox)) return {std::stof(m[3]), std::stof(m[4])};
    // The whitespace demanded before the name keeps an attribute such as stroke-width from
    // matching, and [^>]* keeps the search inside the opening tag.
    static const std::regex width(R"re(<svg[^>]*\swidth\s*=\s*"([\d.]+))re"),
        height(R"re(<svg[^>]*\sheight\s*=\s*"([\d.]+))re");
    std::smatch w, h;
    if (std::regex_search(svg, w, width) && std::regex_search(svg, h, height))
        return {std::stof(w[1]), std::stof(h[1])};
    return {100, 100};
}

// The canvas blends premultiplied colours, which also keeps filtered edges from going dark.
void Premultiply(engine::Image& image) {
    // Expects four bytes to a pixel with alpha last. Adding 127 rounds to nearest: 200 at alpha
    // 128 becomes 25727 / 255 = 100. Alpha 255 leaves a colour unchanged and alpha 0 makes it
    // black. Doing this twice to the same pixels would darken them.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        const unsigned a = image.pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            image.pixels[i + c] = static_cast<uint8_t>((image.pixels[i + c] * a + 127) / 255);
    }
}

// Takes off 0.01 first, so float noise does not cost a whole step: 96.005 stays 96, while 100
// becomes 104. Zero or less gives 8, the smallest step.
int RoundUp(float pixels) {
    const int whole = std::max(1, static_cast<int>(std::ceil(pixels - 0.01f)));
    return (whole + kRasterStep - 1) / kRasterStep * kRasterStep;
}

}  // namespace

// A live sprite is shared by all who ask for the same path, so SetBorder on it shows for each of
// them. An SVG is only read here and drawn later by TextureFor; a bitmap is decoded and
// premultiplied at once. A failed load throws before the map is touched, and an expired entry is
// overwritten.
std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    auto& loaded = LoadedSprites();
    if (auto it = loaded.find(path); it != loaded.end())
        if (auto sprite = it->second.lock()) return sprite;
    std::shared_ptr<Sprite> sprite;
    if (path.ends_with(".svg")) {
        auto text = Resources::ReadText(path);
        if (!text) throw std::runtime_error(fmt::format("No picture {}", path));
        sprite = FromSvg(std::string(path), std::move(*text));
    } else {
        auto pixels = std::make_shared<engine::Image>(LoadImage(Resources::File(path)));
        Premultiply(*pixels);
        sprite = std::make_shared<Sprite>();
        sprite->_name = path;
        sprite->_size = {pixels->width, pixels->height};
        sprite->_pixels = std::move(pixels);
    }
    loaded[std::string(path)] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string name, std::string svg) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_name = std::move(name);
    sprite->_size = SvgSize(svg);
    sprite->_svg = std::move(svg);
    return sprite;
}

// Leaves _pixels empty, so TextureFor hands out this very texture and does not drop it when the
// generation changes. Its colours are taken as they are, without Premultiply.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_size = glm::vec2(texture->Size());
    sprite->_bitmap = std::move(texture);
    return sprite;
}

Sprite& Sprite::SetBorder(glm::vec4 border) {
    _border = border;
    return *this;
}

int Sprite::RasterCount() {
    return gRasterCount;
}

std::shared_ptr<Texture> Sprite::TextureFor(glm::ivec2 pixels) {
    // Textures of an earlier context are forgotten before any lookup. The bitmap is dropped only
    // when _pixels is there to make it again.
    if (_generation != CanvasSystem::ContextGeneration()) {
        _generation = CanvasSystem::ContextGeneration();
        _drawn.clear();
        if (_pixels) _bitmap.reset();
    }
    if (_pixels && !_bitmap) _bitmap = Texture::FromImage(*_pixels);
    if (_bitmap) return _bitmap;
    const std::pair key{std::max(pixels.x, 1), std::max(pixels.y, 1)};
    // Found but expired means that every holder has let go, so the picture is drawn again. Dead
    // entries are cleared out just before a new one is added, which keeps the map from growing as
    // sizes come and go.
    if (auto it = _drawn.find(key); it != _drawn.end())
        if (auto texture = it->second.lock()) return texture;
    std::erase_if(_drawn, [](const auto& entry) { return entry.second.expired(); });
    ++gRasterCount;
    auto picture = RasterizeSvg(_svg, key.first, key.second);
    Premultiply(picture);
    auto texture = Texture::FromImage(picture);
    _drawn[key] = texture;
    return texture;
}

// The rectangle is shrunk by the radius, the distance to that is measured, and the radius is taken
// off again. For a half size of (50, 30) and radius 10, the corner (50, 30) gives q = (10, 10) and
// 14.14 - 10 = 4.14, outside; the centre gives -20 - 10 = -30. The clamp limits the radius to the
// shorter half side.
float RoundedRectDistance(glm::vec2 point, glm::vec2 halfSize, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    const glm::vec2 q = glm::abs(point) - (halfSize - radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Image& Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return *this;
    _sprite = std::move(sprite);
    SetDirty();
    return *this;
}

Image& Image::SetType(ImageType type) {
    if (type != _type) SetDirty();
    _type = type;
    return *this;
}

// Also switches the image to the filled type, so no SetType call is needed. The clockwise flag
// matters to radial fills only.
Image& Image::SetFillMethod(FillMethod method, FillOrigin origin, bool clockwise) {
    _type = ImageType::Filled;
    _fillMethod = method;
    _fillOrigin = origin;
    _clockwise = clockwise;
    SetDirty();
    return *this;
}

Image& Image::SetFillAmount(float amount) {
    // Clamped before comparing, so a tween that overshoots from 1 to 1.2 does not cause a rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != _fillAmount) SetDirty();
    _fillAmount = amount;
    return *this;
}

Image& Image::SetPreserveAspect(bool preserve) {
    if (preserve != _preserveAspect) SetDirty();
    _preserveAspect = preserve;
    return *this;
}

Image& Image::SetBorderScale(float scale) {
    if (scale != _borderScale) SetDirty();
    _borderScale = scale;
    return *this;
}

Image& Image::SetCornerRadius(float radius) {
    if (radius != _style.radius) SetDirty();
    _style.radius = radius;
    return *this;
}

Image& Image::SetSoftness(float softness) {
    if (softness != _style.softness) SetDirty();
    _style.softness = softness;
    return *this;
}

Image& Image::SetRing(float width) {
    if (width != _style.ring) SetDirty();
    _style.ring = width;
    return *this;
}

Image& Image::SetGradient(glm::vec4 bottom) {
    if (bottom != _style.bottomColor) SetDirty();
    _style.bottomColor = bottom;
    return *this;
}

// The largest rectangle of the sprite's proportions that fits, centred: 200 by 100 inside 300 by
// 300 scales by min(1.5, 3) to 300 by 150. Sliced images are meant to stretch and keep the full
// rectangle, and a sprite without a size would divide by zero.
Rect Image::Fitted(const Rect& rect) const {
    if (!_preserveAspect || !_sprite || _type == ImageType::Sliced) return rect;
    const glm::vec2 natural = _sprite->Size();
    if (natural.x <= 0 || natural.y <= 0) return rect;
    const float scale = std::min(rect.Width() / natural.x, rect.Height() / natural.y);
    const glm::vec2 size = natural * scale;
    return Rect::FromSize(rect.Center() - size * 0.5f, size);
}

std::shared_ptr<Texture> SpriteDrawing::TextureFor(const std::shared_ptr<Sprite>& sprite, glm::vec2 pixels) {
    if (!sprite) return nullptr;
    // A bitmap has one texture for every size, so the size passed on is not used.
    if (!sprite->IsVector()) return sprite->TextureFor({});
    const glm::ivec2 wanted{RoundUp(pixels.x), RoundUp(pixels.y)};
    // Both axes must pass both tests. A drawing 104 pixels wide serves wanted widths from 64 to
    // 104, since 104 * 0.6 = 62.4; 56 or 112 asks for another. The gap between the limits keeps a
    // pulsing control from redrawing on every frame.
    const bool bigEnough = _pixels.x >= wanted.x && _pixels.y >= wanted.y;
    const bool notTooBig = wanted.x >= _pixels.x * kShrinkBeforeRedraw && wanted.y >= _pixels.y * kShrinkBeforeRedraw;
    if (!_texture || sprite != _sprite || !bigEnough || !notTooBig ||
        _generation != CanvasSystem::ContextGeneration()) {
        _generation = CanvasSystem::ContextGeneration();
        _sprite = sprite;
        // Holding this shared pointer is what keeps the sprite's weak entry alive for other images
        // of the same size.
        _texture = sprite->TextureFor(wanted);
        _pixels = wanted;
    }
    return _texture;
}

std::shared_ptr<Texture> Image::TextureFor(glm::vec2 pixels) {
    return _drawing.TextureFor(_sprite, pixels);
}

bool Image::CoversOpaquely(const DrawContext& context, Rect& inside) const {
    // A plain rounded rectangle only: a picture may be clear in places, a part-fill leaves the rest open.
    if (_sprite || _type != ImageType::Simple || GetMaterial()) return false;
    // Shaded on a copy exactly as Build does, so the answer matches what is drawn. A bottom colour
    // with negative alpha is passed on untouched, since a tint must not turn it into a real
    // colour.
    ShapeStyle style = _style;
    if (style.bottomColor.a >= 0) style.bottomColor = context.Shade(style.bottomColor);
    return style.OpaqueInside(Fitted(context.rect), context.Shade(Color()), inside);
}

void Image::Build(CanvasMesh& mesh, const DrawContext& context) {
    const Rect rect = Fitted(context.rect);
    const glm::vec4 color = context.Shade(Color());
    if (!_sprite) {
        ShapeStyle style = _style;
        style.color = color;
        if (style.bottomColor.a >= 0) style.bottomColor = context.Shade(style.bottomColor);
        if (_type == ImageType::Filled) return BuildFilled(mesh, context, nullptr);
        mesh.AddShape(context.toCanvas, rect, style, 1);
        return;
    }
    // Screen pixels, not canvas units: 76 units at scale 1 and 2 pixels per unit need 152. The
    // absolute value allows for mirrored controls with a negative scale.
    const glm::vec2 shown = glm::abs(rect.Size() * context.toCanvas.scale) * context.pixelsPerUnit;
    std::shared_ptr<Texture> texture;
    try {
        // A sliced picture is drawn for its natural size times the border scale, not for the
        // rectangle, so its corners come out sharp and widening the control needs no new drawing.
        // An exception is logged and this image adds nothing, leaving the other graphics to draw.
        texture =
            _type == ImageType::Sliced
                ? TextureFor(_sprite->Size() * _borderScale * glm::abs(context.toCanvas.scale) * context.pixelsPerUnit)
                : TextureFor(shown);
    } catch (const std::exception& e) {
        LogException(e, fmt::format("drawing {}", _sprite->Name()));
        return;
    }
    switch (_type) {
        case ImageType::Simple:
            mesh.AddImage(context.toCanvas, rect, {0, 1, 1, 0}, texture, color, _style.radius);
            break;
        case ImageType::Sliced: BuildSliced(mesh, context, texture); break;
        case ImageType::Filled: BuildFilled(mesh, context, texture); break;
    }
}

void Image::BuildSliced(CanvasMesh& mesh, const DrawContext& context, const std::shared_ptr<Texture>& texture) {
    const Rect rect = context.rect;
    const glm::vec2 natural = _sprite->Size();
    const glm::vec4 border = _sprite->Border();
    const glm::vec4 color = context.Shade(Color());
    // Borders shrink together when the rectangle is smaller than both of them.
    glm::vec4 edges = border * _borderScale;
    // Each axis shrinks by itself: left and right edges of 30 in a width of 40 scale by 40 / 60 to
    // 20 each, and the middle column closes up. The 1e-3 floor avoids dividing by zero when there
    // are no borders.
    const float fitX = std::min(1.0f, rect.Width() / std::max(edges.x + edges.z, 1e-3f));
    const float fitY = std::min(1.0f, rect.Height() / std::max(edges.y + edges.w, 1e-3f));
    edges *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.min.x, rect.min.x + edges.x, rect.max.x - edges.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + edges.y, rect.max.y - edges.w, rect.max.y};
    // Texture rows go down from the top.
    const float us[4] = {0, border.x / natural.x, 1 - border.z / natural.x, 1};
    // Positions rise from the bottom while v falls from 1, so row 0 is the bottom one. The
    // unscaled border is used, because these are shares of the picture whatever size its edges are
    // shown at.
    const float vs[4] = {1, 1 - border.y / natural.y, border.w / natural.y, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rect cell{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
            mesh.AddImage(context.toCanvas, cell, {us[col], vs[row], us[col + 1], vs[row + 1]}, texture, color);
        }
}

void Image::BuildFilled(CanvasMesh& mesh, const DrawContext& context, const std::shared_ptr<Texture>& texture) {
    const Rect rect = Fitted(context.rect);
    const glm::vec4 color = context.Shade(Color());
    if (_fillAmount <= 0) return;
    const bool fromEnd = _fillOrigin == FillOrigin::End;
    if (_fillMethod != FillMethod::Radial) {
        // Position and texture are cut by the same share, so the picture is uncovered rather than
        // squeezed. At 0.25 of a 200 wide image, Start shows the left 50 units with u from 0 to
        // 0.25, and End the right 50 with u from 0.75 to 1. Vertically v runs the other way, hence
        // the swapped expressions.
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        Rect part = rect;
        glm::vec4 uv{0, 1, 1, 0};
        const float length = rect.Size()[axis] * _fillAmount;
        if (fromEnd) {
            part.min[axis] = rect.max[axis] - length;
            uv[axis] = axis == 0 ? 1 - _fillAmount : _fillAmount;
        } else {
            part.max[axis] = rect.min[axis] + length;
            uv[axis + 2] = axis == 0 ? _fillAmount : 1 - _fillAmount;
        }
        if (texture) {
            mesh.AddImage(context.toCanvas, part, uv, texture, color);
        } else {
            ShapeStyle style = _style;
            style.color = color;
            if (style.bottomColor.a >= 0) style.bottomColor = context.Shade(style.bottomColor);
            mesh.AddShape(context.toCanvas, part, style, 1);
        }
        return;
    }
    // A fan from the centre, clockwise from the top (or from the bottom for the other origin).
    const glm::vec2 center = rect.Center(), half = rect.Size() * 0.5f;
    const float start = fromEnd ? -90.0f : 90.0f;
    const float sweep = 360.0f * _fillAmount * (_clockwise ? -1 : 1);
    // A quarter turn is 90 / 4 = 22.5, so 23 steps and as many triangles. The last ray lands
    // exactly on the end angle because the sweep is divided evenly.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / kRadialStepDegrees)));
    const float kind = static_cast<float>(texture ? FillKind::Texture : FillKind::Shape);
    // Texture and shape coordinates come from the point's place in the whole rectangle, not in the
    // fan, so the picture and the rounded outline stay put while the fill moves.
    auto vertexAt = [&](glm::vec2 local) {
        CanvasVertex v;
        v.position = context.toCanvas.Apply(local);
        const glm::vec2 t = (local - rect.min) / rect.Size();
        v.uv = {t.x, 1 - t.y};
        v.color = color;
        v.shape = {local - center, half};
        v.shape2 = {std::min(_style.radius, std::min(half.x, half.y)), _style.softness, _style.ring, kind};
        return v;
    };
    std::vector<CanvasVertex> vertices{vertexAt(center)};
    std::vector<uint32_t> indices;
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::radians(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        // Where the ray leaves the rectangle.
        const float reach = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                     std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
        vertices.push_back(vertexAt(center + dir * reach));
        // Vertex 0 is the centre and rim point i sits at index i + 1, so this joins the previous
        // rim point to the one just added.
        if (i > 0) indices.insert(indices.end(), {0u, static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)});
    }
    mesh.AddTriangles(vertices, indices, texture);
}

// Tests the control's full rectangle, not the fitted picture, and ignores ring and fill amount:
// the open middle of a ring takes touches too.
bool Image::HitTest(glm::vec2 local) const {
    const Rect rect = GetRect().LocalRect();
    if (!rect.Contains(local)) return false;
    if (_style.radius <= 0) return true;
    return RoundedRectDistance(local - rect.Center(), rect.Size() * 0.5f, _style.radius) <= 0;
}

RawImage& RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture != _texture) SetDirty();
    _texture = std::move(texture);
    return *this;
}

RawImage& RawImage::SetCornerRadius(float radius) {
    if (radius != _radius) SetDirty();
    _radius = radius;
    return *this;
}

void RawImage::Build(CanvasMesh& mesh, const DrawContext& context) {
    const glm::vec4 color = context.Shade(Color());
    // Here v is 0 at the bottom, the reverse of the {0, 1, 1, 0} used for sprites, whose rows
    // start at the top.
    constexpr glm::vec4 kWholeTexture{0, 0, 1, 1};
    mesh.AddImage(context.toCanvas, context.rect, kWholeTexture, _texture, color, _radius);
}

}  // namespace engine::ui
