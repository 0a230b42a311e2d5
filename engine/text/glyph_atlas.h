#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/text/font.h"

namespace engine {

struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    void Include(const AtlasRect& other);
    bool operator==(const AtlasRect&) const = default;
};

// A page of glyph coverage, one byte a pixel, row after row from the top. The renderer uploads the dirty
// rectangle (row 0 first, as glTexSubImage2D takes it) and then takes it with GlyphAtlas::TakeDirty.
struct AtlasPage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    AtlasRect dirty;

    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The pixels of a rectangle with its rows packed, as a texture upload of that rectangle takes them.
    std::vector<uint8_t> Texels(const AtlasRect& rect) const;
};

// What a glyph is drawn as: its own shape, that shape grown by a rim (for an outline under it), or that
// shape blurred (for a soft shadow under it). The effect's width is in pixels.
enum class GlyphEffect : uint8_t { Fill, Outline, Blur };

struct AtlasGlyph {
    int page = -1;  // -1: the glyph covers no pixel (a space)
    AtlasRect rect;
    int left = 0, top = 0;  // from the pen on the baseline to the bitmap's top-left corner, in pixels, y up
};

// Glyph bitmaps rasterised at the pixel size they are shown at, cached by font, glyph, size and effect, and
// packed in rows on pages. Main thread only.
class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;

    // Keeps one pixel size of glyphs from DropUnusedSizes while it lives. Texts hold one for their size.
    class SizeLease {
    public:
        SizeLease() = default;
        SizeLease(SizeLease&& other) noexcept;
        SizeLease& operator=(SizeLease&& other) noexcept;
        ~SizeLease();

    private:
        friend class GlyphAtlas;
        SizeLease(std::shared_ptr<std::map<int32_t, int>> users, int32_t size);
        void Release();
        std::shared_ptr<std::map<int32_t, int>> _users;
        int32_t _size = 0;
    };

    explicit GlyphAtlas(int pageSize = kDefaultPageSize);

    // The glyph at a pixel size, rasterised now if it is not cached. The reference holds until the next call.
    const AtlasGlyph& Glyph(const Font& font, uint32_t glyph, float pixelSize, GlyphEffect effect = GlyphEffect::Fill,
                            float effectPixels = 0);

    int PageCount() const { return static_cast<int>(_pages.size()); }
    const AtlasPage& Page(int index) const { return _pages[index]; }
    // The page's rectangle changed since the last call, and none from now on.
    AtlasRect TakeDirty(int page);

    // Changes whenever glyphs already handed out move or go: what was drawn with them must look them up again.
    uint64_t Generation() const { return _generation; }

    SizeLease Lease(float pixelSize);
    // When glyphs of a size that nobody leases are cached, empties the atlas (pages and all) so that its space
    // comes back, and starts a new generation. Returns how many glyphs it dropped.
    size_t DropUnusedSizes();

    size_t GlyphCount() const { return _glyphs.size(); }

    static int32_t SizeKey(float pixelSize);

private:
    struct Shelf {
        int page, y, height, used;
    };
    using Key = std::tuple<uint32_t, uint32_t, int32_t, GlyphEffect, int32_t>;

    AtlasGlyph Rasterise(const Font& font, uint32_t glyph, int32_t size, GlyphEffect effect, int32_t effectSize);
    // Copies a bitmap to a free place; returns where.
    AtlasGlyph Place(const std::vector<uint8_t>& bitmap, int width, int height);
    void Clear();

    int _pageSize;
    std::vector<AtlasPage> _pages;
    std::vector<Shelf> _shelves;
    std::map<Key, AtlasGlyph> _glyphs;
    std::shared_ptr<std::map<int32_t, int>> _users = std::make_shared<std::map<int32_t, int>>();
    uint64_t _generation = 1;
};

}  // namespace engine
