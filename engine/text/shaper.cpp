/*
 * Turns UTF-8 text into glyphs measured in ems, using ICU for boundaries and text direction and
 * HarfBuzz for the shaping. Shape answers from a cache of recent texts; on a miss ShapeNow parses
 * the markup, cuts the text at newlines and gives each piece to ShapeParagraph. That finds the
 * graphemes, has ChooseFonts and SetLevels fill them in, and passes each stretch of like graphemes
 * to ShapeRun. Positions are code unit indices into the whole text, not the paragraph. The cache,
 * the counter and the ICU iterators are static and have no lock, so calls must not overlap.
 */
#include "engine/text/shaper.h"

#include <algorithm>
#include <list>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include "engine/core/log.h"
#include "engine/text/font_impl.h"

namespace engine {
namespace {

constexpr size_t kCacheSize = 512;  // texts kept shaped: every label of a few screens

// Counts real shapings, among them those of FindMissingCharacters; a text found in the cache adds
// nothing.
uint64_t& Shaped() {
    static uint64_t count = 0;
    return count;
}

// ICU's iterators cost far more to make than to reuse, so there is one of each kind per locale.
UBreakIterator* BreakIterator(UBreakIteratorType type, const std::string& locale) {
    using Iterator = std::unique_ptr<UBreakIterator, decltype(&ubrk_close)>;
    static std::map<std::pair<int, std::string>, Iterator> iterators;
    auto key = std::pair(static_cast<int>(type), locale);
    if (auto found = iterators.find(key); found != iterators.end()) return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    Iterator made(ubrk_open(type, locale.c_str(), nullptr, 0, &status), ubrk_close);
    // Thrown before anything is stored, so a later call for the same locale tries again.
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no break iterator: ") + u_errorName(status));
    return iterators.emplace(key, std::move(made)).first->second.get();
}

// Boundaries of [begin, end) of text by an iterator, as indices in the whole text.
std::vector<uint32_t> Boundaries(UBreakIteratorType type, const std::string& locale, const std::u16string& text,
                                 uint32_t begin, uint32_t end) {
    // The result holds both ends of the range: two letters from index 5 give 5, 6, 7. An empty
    // range gives its one position, and so no grapheme.
    std::vector<uint32_t> found;
    UBreakIterator* iterator = BreakIterator(type, locale);
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(iterator, text.data() + begin, static_cast<int32_t>(end - begin), &status);
    // Without ICU's answer the whole range counts as one piece.
    if (U_FAILURE(status)) return {begin, end};
    for (int32_t at = ubrk_first(iterator); at != UBRK_DONE; at = ubrk_next(iterator))
        found.push_back(begin + static_cast<uint32_t>(at));
    ubrk_setText(iterator, nullptr, 0, &status);  // the text may go away before the next use
    return found;
}

bool IsCommonScript(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// One user-perceived character on its way to a run.
struct Grapheme {
    uint32_t begin, end;
    // Points at one of the two chains inside the ShapedText, which must outlive the grapheme.
    const FontChain* chain;
    // An index into the chain's fonts, meaningless in another chain; -1 until a font is found.
    int font = -1;
    hb_script_t script = HB_SCRIPT_COMMON;
    bool common = true;  // spaces, digits, punctuation: they go with their neighbours' font and script
    // Even levels run left to right, odd ones right to left.
    uint8_t level = 0;
};

std::u32string CodePoints(const std::u16string& text, uint32_t begin, uint32_t end) {
    std::u32string points;
    for (size_t i = begin; i < end;) points.push_back(NextCodePoint(text, i));
    return points;
}

// Whether one font can draw all the points. Invisible characters such as joiners and variation
// selectors are passed over, so that a font is not turned down for lacking them.
bool Covers(const FontChain& chain, int font, std::u32string_view points) {
    if (font < 0) return false;
    for (char32_t c : points)
        if (!u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
            !chain.Fonts()[font]->HasCharacter(c))
            return false;
    return true;
}

// Picks the font and script of each grapheme. A common one takes the font of the nearest letter before it,
// or else after it, that has it, so that a space between two Thai words stays Thai even after a full stop.
void ChooseFonts(const ShapedText& shaped, std::vector<Grapheme>& graphemes) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (auto& g : graphemes) {
        // The first code point with a script of its own decides for the grapheme, which makes it a
        // letter for the steps below.
        for (size_t i = g.begin; i < g.end;) {
            hb_script_t script = hb_unicode_script(unicode, NextCodePoint(shaped.rich.text, i));
            if (!IsCommonScript(script)) {
                g.script = script;
                g.common = false;
                break;
            }
        }
        if (!g.common) g.font = g.chain->FontFor(CodePoints(shaped.rich.text, g.begin, g.end));
    }

    // The nearest letter in one direction, however many common graphemes lie between; null when
    // there is none.
    auto neighbour = [&](size_t i, int step) -> const Grapheme* {
        for (auto j = static_cast<ptrdiff_t>(i) + step; j >= 0 && j < static_cast<ptrdiff_t>(graphemes.size());
             j += step)
            if (!graphemes[j].common) return &graphemes[j];
        return nullptr;
    };
    for (size_t i = 0; i < graphemes.size(); ++i) {
        auto& g = graphemes[i];
        if (!g.common) continue;
        auto points = CodePoints(shaped.rich.text, g.begin, g.end);
        for (const Grapheme* other : {neighbour(i, -1), neighbour(i, +1)}) {
            // The chain must match because the font index is taken over as it is: font 1 of the
            // bold chain is not font 1 of the regular one. A letter that found no font still has
            // -1, which Covers refuses.
            if (other && other->chain == g.chain && Covers(*g.chain, other->font, points)) {
                g.font = other->font;
                g.script = other->script;
                break;
            }
        }
        if (g.font < 0) g.font = g.chain->FontFor(points);
    }

    // Common graphemes that found no neighbour take the script of the text around them.
    hb_script_t last = HB_SCRIPT_COMMON;
    // After this forward pass, graphemes still without a script can only stand before the first
    // one that has one; the backward pass gives them that script. Text with no letters at all
    // stays common.
    for (auto& g : graphemes) {
        if (!IsCommonScript(g.script)) {
            last = g.script;
        } else {
            g.script = last;
        }
    }
    for (auto g = graphemes.rbegin(); g != graphemes.rend(); ++g) {
        if (!IsCommonScript(g->script)) {
            last = g->script;
        } else {
            g->script = last;
        }
    }
    // Nothing has it: the first font draws its missing glyph, which the missing-character query reports.
    for (auto& g : graphemes)
        if (g.font < 0) g.font = 0;
}

void SetLevels(ShapedText& shaped, ShapedParagraph& paragraph, std::vector<Grapheme>& graphemes) {
    const auto& text = shaped.rich.text;
    // Digits and punctuation have no strong direction and are skipped; the first strong character
    // decides. This is noted even when bidi is switched off.
    for (size_t i = paragraph.begin; i < paragraph.end;) {
        auto direction = u_charDirection(static_cast<UChar32>(NextCodePoint(text, i)));
        if (direction == U_LEFT_TO_RIGHT) break;
        if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) {
            paragraph.startsRightToLeft = true;
            break;
        }
    }
    if (!shaped.options.bidi || paragraph.begin == paragraph.end) return;

    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, text.data() + paragraph.begin, static_cast<int32_t>(paragraph.end - paragraph.begin),
                  UBIDI_DEFAULT_LTR, nullptr, &status);
    // The levels belong to the bidi object, so they are copied into the graphemes before it is
    // closed.
    const UBiDiLevel* levels = U_SUCCESS(status) ? ubidi_getLevels(bidi, &status) : nullptr;
    if (levels && U_SUCCESS(status)) {
        paragraph.baseLevel = ubidi_getParaLevel(bidi);
        // ICU gives a level for each code unit counted from the start of the paragraph, so a
        // grapheme takes the level of its first unit.
        for (auto& g : graphemes) g.level = levels[g.begin - paragraph.begin];
    } else {
        LogWarning("Bidirectional text left in its order: {}", u_errorName(status));
    }
    ubidi_close(bidi);
}

void ShapeRun(const ShapedText& shaped, ShapedParagraph& paragraph, ShapedRun& run, hb_script_t script,
              hb_buffer_t* buffer) {
    // One buffer serves all the runs. Clearing it also resets direction, script and language, so
    // they are set again for each run.
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole paragraph but shapes only the run, so letters at its edges can still
    // join in the form that their neighbours call for. It also makes the clusters count from the
    // start of the paragraph, which is why paragraph.begin is added to them below.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(shaped.rich.text.data() + paragraph.begin),
                        static_cast<int>(paragraph.end - paragraph.begin), run.begin - paragraph.begin,
                        static_cast<int>(run.end - run.begin));
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_language(buffer, shaped.options.locale.empty()
                                       ? hb_language_get_default()
                                       : hb_language_from_string(shaped.options.locale.c_str(), -1));
    // Only a run that touches an end of the paragraph is marked as the beginning or end of text.
    int flags =
        (run.begin == paragraph.begin ? HB_BUFFER_FLAG_BOT : 0) | (run.end == paragraph.end ? HB_BUFFER_FLAG_EOT : 0);
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    // Keeps the glyphs of a grapheme in one cluster, and the clusters in steady order along the
    // run.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);

    auto& impl = run.font->Internal();
    hb_shape(impl.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // A run owns the glyphs from glyphBegin up to but not including glyphEnd. In a right-to-left
    // run HarfBuzz returns them in visual order, so their clusters descend.
    run.glyphBegin = static_cast<uint32_t>(paragraph.glyphs.size());
    for (unsigned i = 0; i < count; ++i) {
        // Dividing by the units per em makes the result independent of size: an advance of 1024 in
        // a font of 2048 units is 0.5, which is 10 pixels at size 20. One shaped text can thus be
        // shown at different sizes.
        paragraph.glyphs.push_back({.font = run.font,
                                    .id = infos[i].codepoint,
                                    .cluster = paragraph.begin + infos[i].cluster,
                                    .advance = static_cast<float>(positions[i].x_advance) / impl.unitsPerEm,
                                    .offsetX = static_cast<float>(positions[i].x_offset) / impl.unitsPerEm,
                                    .offsetY = static_cast<float>(positions[i].y_offset) / impl.unitsPerEm});
    }
    run.glyphEnd = static_cast<uint32_t>(paragraph.glyphs.size());
}

void ShapeParagraph(ShapedText& shaped, ShapedParagraph& paragraph, hb_buffer_t* buffer) {
    const auto& text = shaped.rich.text;
    const auto& locale = shaped.options.locale;
    paragraph.graphemes = Boundaries(UBRK_CHARACTER, locale, text, paragraph.begin, paragraph.end);
    auto lines = Boundaries(UBRK_LINE, locale, text, paragraph.begin, paragraph.end);
    // The two ends of the paragraph are no choice for a line break, so they are left out: "ab cd"
    // has line boundaries 0, 3 and 5 and keeps only 3.
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(paragraph.breaks),
                 [&](uint32_t at) { return at > paragraph.begin && at < paragraph.end; });

    std::vector<Grapheme> graphemes;
    for (size_t i = 0; i + 1 < paragraph.graphemes.size(); ++i) {
        uint32_t begin = paragraph.graphemes[i];
        // The style at its first code unit decides for the whole grapheme, even if a tag falls
        // inside it.
        graphemes.push_back({.begin = begin,
                             .end = paragraph.graphemes[i + 1],
                             .chain = shaped.rich.SpanAt(begin).bold ? &shaped.boldFonts : &shaped.fonts});
    }
    ChooseFonts(shaped, graphemes);
    SetLevels(shaped, paragraph, graphemes);

    for (size_t i = 0; i < graphemes.size();) {
        const auto& first = graphemes[i];
        size_t j = i + 1;
        // A run ends where the chain, font, script or level changes. Colour, size and links do not
        // end it, so kerning and ligatures carry on across them. Bold does even when both chains
        // hold the same fonts, since the chains are compared by address.
        while (j < graphemes.size() && graphemes[j].chain == first.chain && graphemes[j].font == first.font &&
               graphemes[j].script == first.script && graphemes[j].level == first.level)
            ++j;
        ShapedRun run{.begin = first.begin,
                      .end = graphemes[j - 1].end,
                      .font = first.chain->Fonts()[first.font].get(),
                      .level = first.level};
        ShapeRun(shaped, paragraph, run, first.script, buffer);
        // Pushed after ShapeRun, which fills in the glyph range. The runs stay in the order of the
        // text, not that of the screen.
        paragraph.runs.push_back(run);
        i = j;
    }
}

std::shared_ptr<ShapedText> ShapeNow(std::string_view utf8, const FontChain& fonts, const FontChain& boldFonts,
                                     const ShapeOptions& options) {
    ++Shaped();
    auto shaped = std::make_shared<ShapedText>();
    shaped->rich = ParseRichText(utf8, options.markup);
    shaped->fonts = fonts;
    shaped->boldFonts = boldFonts.Empty() ? fonts : boldFonts;
    shaped->options = options;
    // Without fonts the result has its text but no paragraphs. With fonts there is at least one,
    // even for empty text.
    if (fonts.Empty()) return shaped;

    const auto& text = shaped->rich.text;
    hb_buffer_t* buffer = hb_buffer_create();
    // The newline belongs to neither paragraph. "a\n" gives [0, 1) and the empty [2, 2), so a
    // newline at the end still makes a last, empty line.
    for (uint32_t begin = 0;;) {
        auto end = static_cast<uint32_t>(std::min(text.find(u'\n', begin), text.size()));
        auto& paragraph = shaped->paragraphs.emplace_back(ShapedParagraph{.begin = begin, .end = end});
        ShapeParagraph(*shaped, paragraph, buffer);
        if (end == text.size()) break;
        begin = end + 1;
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

// Holds everything that shaping depends on. "Hi" with markup, bidi, locale "en", fonts 1 and 2 and
// no bold fonts gives "Hi", a zero character, then "mben|1,2,|".
std::string CacheKey(std::string_view utf8, const FontChain& fonts, const FontChain& boldFonts,
                     const ShapeOptions& options) {
    std::string key(utf8);
    key += '\0';
    key += options.markup ? 'm' : '-';
    key += options.bidi ? 'b' : '-';
    key += options.locale;
    for (const auto* chain : {&fonts, &boldFonts}) {
        key += '|';
        for (const auto& font : chain->Fonts()) key += std::to_string(font->Id()) + ',';
    }
    return key;
}

}  // namespace

bool ShapedText::IsSpace(uint32_t index) const {
    // Looking at one code unit is enough, as no white space lies outside the 16-bit range. An
    // index past the end is not a space.
    return index < rich.text.size() && u_isUWhiteSpace(rich.text[index]);
}

std::shared_ptr<const ShapedText> Shape(std::string_view utf8, const FontChain& fonts, const FontChain& boldFonts,
                                        const ShapeOptions& options) {
    using Entry = std::pair<std::string, std::shared_ptr<const ShapedText>>;
    static std::list<Entry> recent;  // most recently used first
    static std::unordered_map<std::string, std::list<Entry>::iterator> index;

    auto key = CacheKey(utf8, fonts, boldFonts, options);
    if (auto found = index.find(key); found != index.end()) {
        // Splicing moves the entry without invalidating its iterator, so the index needs no
        // update.
        recent.splice(recent.begin(), recent, found->second);
        return found->second->second;
    }
    // ShapeNow runs before the list changes, so an exception from it leaves the cache as it was.
    recent.emplace_front(key, ShapeNow(utf8, fonts, boldFonts, options));
    index[key] = recent.begin();
    if (recent.size() > kCacheSize) {
        // The index entry goes first because its key is read from the list entry that pop_back
        // destroys. Callers that still hold the dropped text keep it alive.
        index.erase(recent.back().first);
        recent.pop_back();
    }
    return recent.front().second;
}

uint64_t ShapeCount() {
    return Shaped();
}

std::vector<char32_t> FindMissingCharacters(const FontChain& fonts, std::string_view utf8) {
    std::vector<char32_t> missing;
    if (fonts.Empty()) {
        auto text = ToUtf16(utf8);
        for (size_t i = 0; i < text.size();) missing.push_back(NextCodePoint(text, i));
        return missing;
    }
    // Goes past the cache, so that checking a text does not push out those on show. With markup
    // off, the characters of tags are checked like any others.
    auto shaped = ShapeNow(utf8, fonts, fonts, {.markup = false});
    const auto& text = shaped->rich.text;
    auto report = [&](char32_t c) {
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    };
    for (const auto& paragraph : shaped->paragraphs) {
        for (const auto& glyph : paragraph.glyphs) {
            // Glyph 0 is what a font draws for a character that it lacks.
            if (glyph.id != 0) continue;
            // Finds the end of the grapheme that the cluster lies in: with boundaries 0, 2, 3 and
            // cluster 0 it is 2.
            auto next = std::upper_bound(paragraph.graphemes.begin(), paragraph.graphemes.end(), glyph.cluster);
            uint32_t end = next == paragraph.graphemes.end() ? paragraph.end : *next;
            auto points = CodePoints(text, glyph.cluster, end);
            bool named = false;
            for (char32_t c : points) {
                if (!u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
                    !glyph.font->HasCharacter(c)) {
                    report(c);
                    named = true;
                }
            }
            // The font may have each character and still give glyph 0; then the first one stands
            // for the grapheme, so that the gap is reported.
            if (!named && !points.empty()) report(points.front());
        }
    }
    return missing;
}

}  // namespace engine
