/*
 * Turns shaped text into lines, glyph positions and quads. PlaceText picks a font size, breaks the
 * paragraphs at that size and places the lines from the top down; BuildQuads then looks the placed
 * glyphs up in the atlas, and can run again on the same placement. Layouter works in pixels: the
 * box is multiplied by the scale on the way in, and rectangles, baselines and sizes are divided by
 * it on the way out, while glyph origins stay in pixels.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <unicode/ubidi.h>

namespace engine {
namespace {

constexpr float kFitSlack = 0.01f;           // pixels: a box as wide as the measured text holds it
constexpr float kAutoSizePrecision = 0.25f;  // pixels of font size that the search for the largest ends at
// Caps the search; a range of 100 pixels needs only 9 halvings to get below the precision.
constexpr int kAutoSizeSteps = 24;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct Line {
    const ShapedParagraph* paragraph = nullptr;
    uint32_t begin = 0, end = 0;  // without the spaces at a break
    float width = 0, ascent = 0, descent = 0, pitch = 0;
};

struct Broken {
    std::vector<Line> lines;
    float width = 0, height = 0;
    bool split = false;  // a word was broken inside, or a line is wider than the box
};

struct LineGlyph {
    const ShapedGlyph* glyph;
    float pixelSize;
    uint32_t cluster;
};

class Layouter {
public:
    Layouter(const ShapedText& shaped, const TextStyle& style, glm::vec2 box, float scale)
        : _shaped(shaped), _style(style), _scale(scale), _box(box * scale) {}

    // A span's own size replaces the base size, and sizeScale applies to either. With scale 2, a
    // span of size 20 and sizeScale 0.5 gives 20 pixels at any base, so the automatic size search
    // does not shrink it.
    float PixelSize(uint32_t cluster, float basePixels) const {
        if (cluster >= _shaped.rich.spanAt.size()) return basePixels;
        const auto& span = _shaped.rich.SpanAt(cluster);
        return (span.size > 0 ? span.size * _scale : basePixels) * span.sizeScale;
    }

    // Without bidi the text is stored as it is drawn, so a right-to-left paragraph is read from
    // its end and its first line must take the last characters. With bidi, lines fill from the
    // start.
    bool Backward(const ShapedParagraph& paragraph) const {
        if (_shaped.options.bidi) return false;
        return _style.lineOrder == LineOrder::Backward ||
               (_style.lineOrder == LineOrder::Auto && paragraph.startsRightToLeft);
    }

    // The line breaks of the whole text at one font size, with lines no wider than maxWidth pixels.
    Broken Break(float basePixels, float maxWidth) const {
        Broken broken;
        for (const auto& paragraph : _shaped.paragraphs) BreakParagraph(paragraph, basePixels, maxWidth, broken);
        for (auto& line : broken.lines) {
            Measure(line, basePixels);
            broken.width = std::max(broken.width, line.width);
            broken.height += line.pitch;
        }
        return broken;
    }

    // Without wrap the width is unbounded and only paragraph ends break lines, so the comparison
    // below is what finds a line too wide.
    Broken BreakToFit(float basePixels) const {
        Broken broken = Break(basePixels, _style.wrap ? _box.x : kUnbounded);
        if (broken.width > _box.x + kFitSlack) broken.split = true;
        return broken;
    }

    // A split counts as not fitting, so the size search tries smaller fonts before it accepts a
    // broken word.
    bool Fits(const Broken& broken) const { return !broken.split && broken.height <= _box.y + kFitSlack; }

    // The largest font size in the range whose text fits the box; the smallest when none does.
    float ChooseSize() const {
        if (!_style.autoSize.Enabled()) return _style.size * _scale;
        float low = std::min(_style.autoSize.min, _style.autoSize.max) * _scale, high = _style.autoSize.max * _scale;
        if (Fits(BreakToFit(high))) return high;
        // Keeps high at a size that failed and low at one that fitted, or at the untested minimum.
        // From 10 to 20 pixels, with 14 the largest that fits, it tries 15, 12.5, 13.75, 14.375,
        // 14.0625 and 13.90625, and returns the last.
        for (int step = 0; step < kAutoSizeSteps && high - low > kAutoSizePrecision; ++step) {
            float middle = (low + high) / 2;
            (Fits(BreakToFit(middle)) ? low : high) = middle;
        }
        return low;
    }

    PlacedText Place() const {
        PlacedText placed;
        float basePixels = ChooseSize();
        Broken broken = BreakToFit(basePixels);
        placed.size = basePixels / _scale;
        placed.fits = Fits(broken);
        placed.extent = glm::vec2(broken.width, broken.height) / _scale;
        if (_shaped.fonts.Empty()) return placed;

        float height = 0;
        for (const Line& line : broken.lines) height += line.pitch;
        // Measured down from the box's top edge, and negative when the text is too high: 120
        // pixels in the middle of a box of 100 start at -10 and overflow by 10 at both ends.
        float top = _style.verticalAlign == VerticalAlign::Top      ? 0
                    : _style.verticalAlign == VerticalAlign::Middle ? (_box.y - height) / 2
                                                                    : _box.y - height;
        for (const Line& line : broken.lines) {
            PlaceLine(line, top, basePixels, placed);
            top += line.pitch;
        }
        for (const auto& glyph : placed.glyphs)
            if (std::find(placed.pixelSizes.begin(), placed.pixelSizes.end(), glyph.pixelSize) ==
                placed.pixelSizes.end())
                placed.pixelSizes.push_back(glyph.pixelSize);
        return placed;
    }

private:
    // Running sums, so a range of any length costs two lookups. Advances of 5, 7 and 6 give 0, 5,
    // 12, 18, and the last two characters measure 18 - 5 = 13.
    struct Advances {
        uint32_t begin;
        std::vector<float> prefix;  // prefix[i]: advance of the code units before begin + i
        float Width(uint32_t from, uint32_t to) const { return prefix[to - begin] - prefix[from - begin]; }
    };

    // Each advance is booked on the first code unit of the glyph's cluster, so the order of the
    // glyphs does not matter and glyphs of one cluster add up. The cluster's other code units add
    // nothing.
    Advances MeasureAdvances(const ShapedParagraph& paragraph, float basePixels) const {
        Advances advances{paragraph.begin, std::vector<float>(paragraph.end - paragraph.begin + 1, 0.0f)};
        for (const auto& glyph : paragraph.glyphs)
            advances.prefix[glyph.cluster - paragraph.begin + 1] +=
                glyph.advance * PixelSize(glyph.cluster, basePixels);
        for (size_t i = 1; i < advances.prefix.size(); ++i) advances.prefix[i] += advances.prefix[i - 1];
        return advances;
    }

    // Spaces at a line's end never show, nor those at its start where a line break left them.
    std::pair<uint32_t, uint32_t> Trim(const ShapedParagraph& paragraph, uint32_t begin, uint32_t end) const {
        while (end > begin && _shaped.IsSpace(end - 1)) --end;
        // Spaces that open a paragraph stay as an indent, unless the range holds nothing else:
        // then it ends up empty.
        if (begin != paragraph.begin)
            while (begin < end && _shaped.IsSpace(begin)) ++begin;
        return {begin, end};
    }

    // Measured without the trimmed spaces, so a space after the last word never pushes that word
    // to the next line.
    bool FitsWidth(const ShapedParagraph& paragraph, const Advances& advances, uint32_t begin, uint32_t end,
                   float maxWidth) const {
        auto [from, to] = Trim(paragraph, begin, end);
        return advances.Width(from, to) <= maxWidth + kFitSlack;
    }

    void BreakParagraph(const ShapedParagraph& paragraph, float basePixels, float maxWidth, Broken& broken) const {
        Advances advances = MeasureAdvances(paragraph, basePixels);
        // Trims only what the line shows; the loops go on from the untrimmed ends.
        auto push = [&](uint32_t begin, uint32_t end) {
            auto [from, to] = Trim(paragraph, begin, end);
            broken.lines.push_back({.paragraph = &paragraph, .begin = from, .end = to});
        };
        const auto& breaks = paragraph.breaks;
        const auto& graphemes = paragraph.graphemes;

        if (!Backward(paragraph)) {
            uint32_t begin = paragraph.begin;
            // The condition is tested last, so an empty paragraph still gives one empty line.
            do {
                auto next = std::upper_bound(breaks.begin(), breaks.end(), begin);
                auto candidate = [&](auto it) { return it == breaks.end() ? paragraph.end : *it; };
                uint32_t end = begin;
                // Takes break after break while the line fits. For "one two six", with breaks at 4
                // and 8, 10 pixels a character and a width of 75, ending at 4 measures 30, at 8 it
                // is 70 and at 11 it is 110, so the line ends at 8.
                for (auto it = next;; ++it) {
                    if (!FitsWidth(paragraph, advances, begin, candidate(it), maxWidth)) break;
                    end = candidate(it);
                    if (it == breaks.end()) break;
                }
                if (end == begin && begin != paragraph.end) {
                    // Not even one word fits: break it between characters.
                    broken.split = true;
                    uint32_t limit = candidate(next);
                    auto g = std::upper_bound(graphemes.begin(), graphemes.end(), begin);
                    // The first character is taken without a test: in a box narrower than it, the
                    // loop would otherwise never advance.
                    end = *g;
                    for (++g; g != graphemes.end() && *g <= limit; ++g) {
                        if (!FitsWidth(paragraph, advances, begin, *g, maxWidth)) break;
                        end = *g;
                    }
                }
                push(begin, end);
                begin = end;
            } while (begin < paragraph.end);
        } else {
            // The same from the end backwards: the example above gives "two six" first and then
            // "one".
            uint32_t end = paragraph.end;
            do {
                // Breaks before end, nearest first, then the paragraph's start.
                auto previous = std::lower_bound(breaks.begin(), breaks.end(), end);
                // The iterator stands one past the break it offers, so begin() can stand for the
                // paragraph's start.
                auto candidate = [&](auto it) { return it == breaks.begin() ? paragraph.begin : *std::prev(it); };
                uint32_t begin = end;
                bool found = false;
                for (auto it = previous;; --it) {
                    if (!FitsWidth(paragraph, advances, candidate(it), end, maxWidth)) break;
                    begin = candidate(it);
                    found = true;
                    if (it == breaks.begin()) break;
                }
                if (!found && end != paragraph.begin) {
                    broken.split = true;
                    uint32_t limit = candidate(previous);
                    auto g = std::lower_bound(graphemes.begin(), graphemes.end(), end);
                    begin = *std::prev(g);
                    for (g = std::prev(g); g != graphemes.begin() && *std::prev(g) >= limit; --g) {
                        if (!FitsWidth(paragraph, advances, *std::prev(g), end, maxWidth)) break;
                        begin = *std::prev(g);
                    }
                }
                push(begin, end);
                end = begin;
            } while (end > paragraph.begin);
        }
        // The list also holds the lines of earlier paragraphs, whose indices lie outside these
        // sums.
        for (auto& line : broken.lines)
            if (line.paragraph == &paragraph) line.width = advances.Width(line.begin, line.end);
    }

    // Starts from the primary font at the base size, so an empty line has a height and a small
    // span does not make its line shorter. Descenders count as positive distances below the
    // baseline.
    void Measure(Line& line, float basePixels) const {
        const Font& primary = _shaped.fonts.Primary();
        line.ascent = primary.Ascender() * basePixels;
        line.descent = primary.Descender() * basePixels;
        for (const auto& glyph : line.paragraph->glyphs) {
            if (glyph.cluster < line.begin || glyph.cluster >= line.end) continue;
            float size = PixelSize(glyph.cluster, basePixels);
            line.ascent = std::max(line.ascent, glyph.font->Ascender() * size);
            line.descent = std::max(line.descent, glyph.font->Descender() * size);
        }
        // Spacing scales the whole pitch: 16 + 4 and a gap of 2, times 1.5, is 33.
        line.pitch = (line.ascent + line.descent + primary.LineGap() * basePixels) * _style.lineSpacing;
    }

    // The glyphs of a line from left to right. Runs are in text order unless bidi reorders them.
    std::vector<LineGlyph> VisualGlyphs(const Line& line, float basePixels) const {
        std::vector<const ShapedRun*> runs;
        for (const auto& run : line.paragraph->runs)
            if (run.end > line.begin && run.begin < line.end) runs.push_back(&run);
        // Reordered for each line by itself, from the runs it holds. order[i] is the run drawn at
        // place i from the left: levels 0, 1, 1, 0 give 0, 2, 1, 3. Glyphs inside a run already go
        // from left to right, so only whole runs move.
        if (_shaped.options.bidi && runs.size() > 1) {
            std::vector<UBiDiLevel> levels;
            for (const auto* run : runs) levels.push_back(run->level);
            std::vector<int32_t> order(runs.size());
            ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
            std::vector<const ShapedRun*> visual;
            for (int32_t index : order) visual.push_back(runs[index]);
            runs.swap(visual);
        }
        std::vector<LineGlyph> glyphs;
        for (const auto* run : runs) {
            for (uint32_t i = run->glyphBegin; i < run->glyphEnd; ++i) {
                const auto& glyph = line.paragraph->glyphs[i];
                if (glyph.cluster >= line.begin && glyph.cluster < line.end)
                    glyphs.push_back({&glyph, PixelSize(glyph.cluster, basePixels), glyph.cluster});
            }
        }
        return glyphs;
    }

    static float Width(const std::vector<LineGlyph>& glyphs) {
        float width = 0;
        for (const auto& g : glyphs) width += g.glyph->advance * g.pixelSize;
        return width;
    }

    void PlaceLine(const Line& line, float top, float basePixels, PlacedText& placed) const {
        std::vector<LineGlyph> glyphs = VisualGlyphs(line, basePixels);
        float width = Width(glyphs);
        // Lines start on a whole pixel: a width of 50 centred in a box of 101 starts at 26, not
        // 25.5. A line wider than the box gets a negative start unless it is left-aligned.
        float x = _style.align == HorizontalAlign::Left     ? 0
                  : _style.align == HorizontalAlign::Center ? std::round((_box.x - width) / 2)
                                                            : std::round(_box.x - width);
        float lineTop = _box.y - top;
        // What the pitch has beyond ascent and descent is shared equally above and below. With
        // pitch 33, ascent 16, descent 4 and lineTop 100, this is 100 - 6.5 - 16 = 77.5, rounded
        // to 78.
        float baseline = std::round(lineTop - (line.pitch - line.ascent - line.descent) / 2 - line.ascent);
        placed.lines.push_back({.rect = glm::vec4(x, lineTop - line.pitch, x + width, lineTop) / _scale,
                                .baseline = baseline / _scale,
                                .begin = line.begin,
                                .end = line.end});

        // The pen keeps its fraction and each origin is rounded by itself, so errors do not add
        // up: advances of 7.4 put glyphs at 0, 7, 15 and 22.
        float pen = x;
        int openLink = -1;
        for (const auto& g : glyphs) {
            const auto& glyph = *g.glyph;
            const TextSpan& span = _shaped.rich.SpanAt(g.cluster);
            placed.glyphs.push_back({.font = glyph.font,
                                     .id = glyph.id,
                                     .pixelSize = g.pixelSize,
                                     .origin = {static_cast<int>(std::lround(pen + glyph.offsetX * g.pixelSize)),
                                                static_cast<int>(std::lround(baseline + glyph.offsetY * g.pixelSize))},
                                     .color = span.color ? *span.color : _style.color});
            float advance = glyph.advance * g.pixelSize;
            const int link = span.link;
            // Neighbouring glyphs of one link share a region, widened to the right. openLink
            // starts anew with each line, so a link that wraps gets a region on each of them.
            if (link >= 0) {
                glm::vec4 rect = glm::vec4(pen, lineTop - line.pitch, pen + advance, lineTop) / _scale;
                if (link == openLink) {
                    placed.links.back().rect.z = rect.z;
                } else {
                    placed.links.push_back({.id = _shaped.rich.links[link], .rect = rect});
                }
            }
            openLink = link;
            pen += advance;
        }
    }

    const ShapedText& _shaped;
    const TextStyle& _style;
    float _scale;
    glm::vec2 _box;  // pixels
};

// The rectangle hangs down from y1, as y goes up here, while atlas rows count downwards: vBottom
// belongs to the lower edge. A glyph 64 wide at x 128 of a page of 512 has u from 0.25 to 0.375.
GlyphQuad Quad(const AtlasGlyph& glyph, const GlyphAtlas& atlas, glm::ivec2 origin, glm::vec4 color, float scale) {
    const auto& page = atlas.Page(glyph.page);
    float x0 = static_cast<float>(origin.x + glyph.left), y1 = static_cast<float>(origin.y + glyph.top);
    float u0 = static_cast<float>(glyph.rect.x) / page.width;
    float u1 = static_cast<float>(glyph.rect.x + glyph.rect.width) / page.width;
    float vTop = static_cast<float>(glyph.rect.y) / page.height;
    float vBottom = static_cast<float>(glyph.rect.y + glyph.rect.height) / page.height;
    return {.page = glyph.page,
            .rect = glm::vec4(x0, y1 - glyph.rect.height, x0 + glyph.rect.width, y1) / scale,
            .uv = {u0, vBottom, u1, vTop},
            .color = color};
}

}  // namespace

// The placed glyphs point at their fonts, which must live as long as the result is used.
PlacedText PlaceText(const ShapedText& shaped, const TextStyle& style, glm::vec2 box, float pixelScale) {
    return Layouter(shaped, style, box, pixelScale).Place();
}

// Quads go from back to front: shadow, outline, fill. Each layer goes through all glyphs before
// the next, so drawn in order no shadow covers a neighbour's fill.
std::vector<GlyphQuad> BuildQuads(const PlacedText& placed, const TextStyle& style, float pixelScale,
                                  GlyphAtlas& atlas) {
    std::vector<GlyphQuad> quads;
    auto layer = [&](GlyphEffect effect, float effectPixels, glm::ivec2 shift, const glm::vec4* color) {
        for (const auto& glyph : placed.glyphs) {
            const auto& found = atlas.Glyph(*glyph.font, glyph.id, glyph.pixelSize, effect, effectPixels);
            if (found.page >= 0)
                quads.push_back(Quad(found, atlas, glyph.origin + shift, color ? *color : glyph.color, pixelScale));
        }
    };
    if (style.shadow) {
        // Rounded once for all glyphs, so the shadow keeps their spacing: 1.5 at scale 1.25 is
        // 1.875, so 2 pixels.
        glm::ivec2 shift(std::lround(style.shadow->offset.x * pixelScale),
                         std::lround(style.shadow->offset.y * pixelScale));
        layer(GlyphEffect::Blur, style.shadow->softness * pixelScale, shift, &style.shadow->color);
    }
    if (style.outline) layer(GlyphEffect::Outline, style.outline->width * pixelScale, {0, 0}, &style.outline->color);
    layer(GlyphEffect::Fill, 0, {0, 0}, nullptr);
    return quads;
}

// With no bounds, a line ends only where its paragraph does. An automatic size is measured at its
// maximum, not at the size that a box would lead to.
glm::vec2 MeasureText(const ShapedText& shaped, const TextStyle& style, float pixelScale) {
    if (shaped.fonts.Empty()) return {0, 0};
    Layouter layouter(shaped, style, {kUnbounded, kUnbounded}, pixelScale);
    float size = style.autoSize.Enabled() ? style.autoSize.max : style.size;
    Broken broken = layouter.Break(size * pixelScale, kUnbounded);
    return glm::vec2(broken.width, broken.height) / pixelScale;
}

// Without bold fonts, bold text uses the regular ones. Size and colour do not reach Shape, so
// styles that differ only there ask for the same shaping.
std::shared_ptr<const ShapedText> ShapeForStyle(std::string_view utf8, const TextStyle& style) {
    return Shape(utf8, style.fonts, style.boldFonts.Empty() ? style.fonts : style.boldFonts,
                 {.markup = style.markup, .bidi = style.bidi, .locale = style.locale});
}

}  // namespace engine
