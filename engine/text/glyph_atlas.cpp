/*
 * Draws glyphs into greyscale pages on the CPU and remembers where each one lies. Glyph looks up a
 * key of font, glyph, size and effect; on a miss Rasterise renders the bitmap, with an outline or
 * a blur if asked, and Place copies it onto a shelf of a page. Each page gathers the area that
 * changed, which TakeDirty hands out once. Leases count the users of each pixel size, and
 * DropUnusedSizes clears the atlas when it holds glyphs of a size without a lease. Clearing raises
 * _generation, and rectangles obtained before it no longer hold their glyphs.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include "engine/core/log.h"
#include "engine/text/font_impl.h"

namespace engine {
namespace {

constexpr int kGutter = 1;               // empty pixels around each glyph, so that filtering reads no neighbour
constexpr float kShelfSlack = 1.25f;     // a glyph may use a row up to this much taller than itself
constexpr float kFixedOne = 64.0f;       // 26.6 fixed point
constexpr float kBlurSigmaShare = 0.5f;  // of the blur's radius

struct Bitmap {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0, left = 0, top = 0;
};

Bitmap CopyBitmap(const FT_Bitmap& source, int left, int top) {
    Bitmap bitmap{
        .width = static_cast<int>(source.width), .height = static_cast<int>(source.rows), .left = left, .top = top};
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        // The pitch is the distance in bytes between rows and may exceed the width. When it is
        // negative the bottom row comes first in memory, so row 0 of three is read at twice the
        // pitch's size. The copy is always top row first and tightly packed.
        const uint8_t* row = source.pitch >= 0 ? source.buffer + y * source.pitch
                                               : source.buffer + (bitmap.height - 1 - y) * -source.pitch;
        std::copy(row, row + bitmap.width, bitmap.pixels.begin() + static_cast<ptrdiff_t>(y) * bitmap.width);
    }
    return bitmap;
}

// One pass of a separable Gaussian blur, along x (step 1) or y (step width).
void BlurPass(std::vector<float>& values, int width, int height, bool alongX, const std::vector<float>& kernel) {
    int radius = static_cast<int>(kernel.size() / 2);
    // Results go to a second buffer, since writing in place would feed blurred values into the
    // sums of later pixels.
    std::vector<float> out(values.size(), 0.0f);
    int length = alongX ? width : height, lines = alongX ? height : width;
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                int j = i + k;
                // Samples past the edge count as zero. Blur has padded the bitmap by the kernel's
                // radius, so there is nothing but emptiness out there.
                if (j < 0 || j >= length) continue;
                size_t at = alongX ? static_cast<size_t>(line) * width + j : static_cast<size_t>(j) * width + line;
                sum += values[at] * kernel[k + radius];
            }
            out[alongX ? static_cast<size_t>(line) * width + i : static_cast<size_t>(i) * width + line] = sum;
        }
    }
    values.swap(out);
}

Bitmap Blur(const Bitmap& sharp, float radius) {
    // The border makes room for the blur to spread. With a radius of 2.5 the pad is 3, so a 10 by
    // 12 glyph becomes 16 by 18. Its left moves 3 pixels left and its top 3 up, top being measured
    // upwards from the baseline, which keeps the glyph in place.
    int pad = static_cast<int>(std::ceil(radius));
    Bitmap soft{.width = sharp.width + 2 * pad,
                .height = sharp.height + 2 * pad,
                .left = sharp.left - pad,
                .top = sharp.top + pad};
    std::vector<float> values(static_cast<size_t>(soft.width) * soft.height, 0.0f);
    for (int y = 0; y < sharp.height; ++y)
        for (int x = 0; x < sharp.width; ++x)
            values[static_cast<size_t>(y + pad) * soft.width + x + pad] =
                sharp.pixels[static_cast<size_t>(y) * sharp.width + x];

    // The floor keeps the division below sound for tiny radii. A radius of 2.5 gives a sigma of
    // 1.25 and a kernel of 7 weights.
    float sigma = std::max(radius * kBlurSigmaShare, 0.5f);
    std::vector<float> kernel(2 * pad + 1);
    float total = 0;
    for (int k = -pad; k <= pad; ++k) total += kernel[k + pad] = std::exp(-(k * k) / (2 * sigma * sigma));
    // Weights that add up to 1 keep the inside of a large solid shape at its full value.
    for (auto& weight : kernel) weight /= total;
    BlurPass(values, soft.width, soft.height, true, kernel);
    BlurPass(values, soft.width, soft.height, false, kernel);

    soft.pixels.resize(values.size());
    std::transform(values.begin(), values.end(), soft.pixels.begin(),
                   [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); });
    return soft;
}

Bitmap Outline(FT_GlyphSlot slot, int32_t width) {
    FT_Glyph glyph = nullptr;
    // Takes a copy of the slot's outline, so the stroker does not alter the face's own glyph.
    if (FT_Get_Glyph(slot, &glyph) != 0) return {};
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(FreeType(), &stroker);
    // The width is the stroker's radius in 26.6 fixed point, so 128 puts a rim of 2 pixels around
    // the shape.
    FT_Stroker_Set(stroker, width, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    Bitmap bitmap;
    // The outer border encloses the glyph too, so drawn under it the rim shows around the glyph only.
    if (FT_Glyph_StrokeBorder(&glyph, stroker, false, true) == 0 &&
        FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        auto* rendered = reinterpret_cast<FT_BitmapGlyph>(glyph);
        bitmap = CopyBitmap(rendered->bitmap, rendered->left, rendered->top);
    }
    // Both calls above replace glyph and free the one before when they succeed, and leave it alone
    // when they fail. Either way one glyph remains to be freed here.
    FT_Stroker_Done(stroker);
    FT_Done_Glyph(glyph);
    return bitmap;
}

}  // namespace

void AtlasRect::Include(const AtlasRect& other) {
    if (other.Empty()) return;
    if (Empty()) {
        *this = other;
        return;
    }
    // The far edges must be worked out before x and y change. Spans 2 to 5 and 10 to 14 join into
    // x 2 and width 12, covering the space between them too.
    int right = std::max(x + width, other.x + other.width), bottom = std::max(y + height, other.y + other.height);
    x = std::min(x, other.x);
    y = std::min(y, other.y);
    width = right - x;
    height = bottom - y;
}

// Packs the rectangle's rows without the rest of the page between them. The rectangle must lie
// within the page; an empty one gives no texels.
std::vector<uint8_t> AtlasPage::Texels(const AtlasRect& rect) const {
    std::vector<uint8_t> texels(static_cast<size_t>(std::max(rect.width, 0)) * std::max(rect.height, 0));
    for (int y = 0; y < rect.height; ++y)
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(rect.y + y) * width + rect.x, rect.width,
                    texels.begin() + static_cast<ptrdiff_t>(y) * rect.width);
    return texels;
}

GlyphAtlas::SizeLease::SizeLease(std::shared_ptr<std::map<int32_t, int>> users, int32_t size)
    : _users(std::move(users)), _size(size) {
    ++(*_users)[_size];
}

// Moving empties the other lease's pointer, so its Release does nothing and the count stays right.
GlyphAtlas::SizeLease::SizeLease(SizeLease&& other) noexcept : _users(std::move(other._users)), _size(other._size) {}

GlyphAtlas::SizeLease& GlyphAtlas::SizeLease::operator=(SizeLease&& other) noexcept {
    if (this != &other) {
        // The size held so far is given back before the new one is taken over.
        Release();
        _users = std::move(other._users);
        _size = other._size;
    }
    return *this;
}

GlyphAtlas::SizeLease::~SizeLease() {
    Release();
}

void GlyphAtlas::SizeLease::Release() {
    if (!_users) return;
    // The entry goes with its last user, because DropUnusedSizes asks only whether the size is
    // present, not how high its count is.
    if (--(*_users)[_size] <= 0) _users->erase(_size);
    _users.reset();
}

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(pageSize) {}

int32_t GlyphAtlas::SizeKey(float pixelSize) {
    // Rounds to the nearest 64th of a pixel, so sizes closer than that share their glyphs: 13.3
    // becomes 851.
    return static_cast<int32_t>(std::lround(pixelSize * kFixedOne));
}

const AtlasGlyph& GlyphAtlas::Glyph(const Font& font, uint32_t glyph, float pixelSize, GlyphEffect effect,
                                    float effectPixels) {
    int32_t size = SizeKey(pixelSize);
    // A fill ignores effectPixels, so differing values must not make separate copies of the same
    // glyph.
    int32_t effectSize = effect == GlyphEffect::Fill ? 0 : SizeKey(effectPixels);
    Key key{font.Id(), glyph, size, effect, effectSize};
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;
    // Empty results are stored as well, so a space or a glyph that failed to load is not tried
    // again until the atlas is cleared. The reference points into _glyphs and ends with Clear at
    // the latest.
    return _glyphs.emplace(key, Rasterise(font, glyph, size, effect, effectSize)).first->second;
}

AtlasGlyph GlyphAtlas::Rasterise(const Font& font, uint32_t glyph, int32_t size, GlyphEffect effect,
                                 int32_t effectSize) {
    auto& impl = font.Internal();
    // The face is shared by all sizes of the font, so the size must be set before each load.
    impl.SetPixelSize(size);
    if (FT_Load_Glyph(impl.face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        LogWarning("Glyph {} of {} did not load", glyph, font.Path());
        return {};
    }
    FT_GlyphSlot slot = impl.face->glyph;
    Bitmap bitmap;
    // An outline or blur whose size rounds to 0 comes out as the plain glyph.
    if (effect == GlyphEffect::Outline && effectSize > 0) {
        bitmap = Outline(slot, effectSize);
    } else if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) == 0) {
        bitmap = CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
        if (effect == GlyphEffect::Blur && effectSize > 0 && bitmap.width > 0)
            bitmap = Blur(bitmap, static_cast<float>(effectSize) / kFixedOne);
    }
    // Glyphs without ink, such as a space, take no room on a page.
    if (bitmap.width <= 0 || bitmap.height <= 0) return {};
    AtlasGlyph placed = Place(bitmap.pixels, bitmap.width, bitmap.height);
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    return placed;
}

AtlasGlyph GlyphAtlas::Place(const std::vector<uint8_t>& bitmap, int width, int height) {
    int needWidth = width + 2 * kGutter, needHeight = height + 2 * kGutter;
    Shelf* shelf = nullptr;
    for (auto& candidate : _shelves) {
        const auto& page = _pages[candidate.page];
        // The height limits keep low glyphs from wasting tall shelves. A glyph 20 pixels high
        // needs 22 with its gutters and accepts shelves from 22 to 28 pixels high (22 * 1.25 + 1 =
        // 28.5).
        if (candidate.height >= needHeight && candidate.height <= needHeight * kShelfSlack + kGutter &&
            candidate.used + needWidth <= page.width) {
            shelf = &candidate;
            break;
        }
    }
    if (!shelf) {
        // New shelves open only on the last page, below its lowest shelf. Earlier pages still take
        // glyphs on the shelves they have.
        int page = _pages.empty() ? -1 : static_cast<int>(_pages.size()) - 1;
        int top = 0;
        for (const auto& s : _shelves)
            if (s.page == page) top = std::max(top, s.y + s.height);
        if (page < 0 || top + needHeight > _pages[page].height || needWidth > _pages[page].width) {
            // A glyph larger than a page gets a page of its own size.
            int side = std::max({_pageSize, needWidth, needHeight});
            _pages.push_back({.width = side, .height = side, .pixels = std::vector<uint8_t>(size_t(side) * side)});
            page = static_cast<int>(_pages.size()) - 1;
            top = 0;
        }
        _shelves.push_back({.page = page, .y = top, .height = needHeight, .used = 0});
        shelf = &_shelves.back();
    }

    auto& page = _pages[shelf->page];
    AtlasGlyph placed{.page = shelf->page,
                      .rect = {.x = shelf->used + kGutter, .y = shelf->y + kGutter, .width = width, .height = height}};
    // Shelves fill from left to right and give no room back; only Clear frees space.
    shelf->used += needWidth;
    for (int y = 0; y < height; ++y)
        std::copy_n(bitmap.begin() + static_cast<ptrdiff_t>(y) * width, width,
                    page.pixels.begin() + static_cast<ptrdiff_t>(placed.rect.y + y) * page.width + placed.rect.x);
    page.dirty.Include(placed.rect);
    return placed;
}

AtlasRect GlyphAtlas::TakeDirty(int page) {
    // Reading also resets the area, so the caller has to act on the result: the same change is not
    // reported again.
    return std::exchange(_pages[page].dirty, AtlasRect{});
}

GlyphAtlas::SizeLease GlyphAtlas::Lease(float pixelSize) {
    return SizeLease(_users, SizeKey(pixelSize));
}

size_t GlyphAtlas::DropUnusedSizes() {
    // Element 2 of the key is the pixel size, in the same units that Lease counts.
    bool unused = std::any_of(_glyphs.begin(), _glyphs.end(),
                              [&](const auto& entry) { return !_users->contains(std::get<2>(entry.first)); });
    if (!unused) return 0;
    size_t dropped = std::count_if(_glyphs.begin(), _glyphs.end(),
                                   [&](const auto& entry) { return !_users->contains(std::get<2>(entry.first)); });
    // Shelves cannot free single glyphs, so everything goes, including sizes still leased; those
    // are drawn again when next asked for. The returned count covers only the glyphs of unused
    // sizes.
    Clear();
    return dropped;
}

void GlyphAtlas::Clear() {
    // The first page stays, blank and dirty, so the renderer need not resize its textures for it.
    _glyphs.clear();
    // Shelves refer to pages by index and must go before the extra pages do, or Place would write
    // to pages that no longer exist.
    _shelves.clear();
    if (_pages.size() > 1) _pages.resize(1);
    for (auto& page : _pages) {
        std::fill(page.pixels.begin(), page.pixels.end(), 0);
        page.dirty = {.x = 0, .y = 0, .width = page.width, .height = page.height};
    }
    ++_generation;
}

}  // namespace engine
