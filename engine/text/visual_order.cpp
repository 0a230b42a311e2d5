/*
 * Turns each newline-separated line into drawing order by itself, in UTF-16 because ICU works on
 * that, and returns the whole as UTF-8. Letters are joined first and reordered second: the form of
 * an Arabic letter depends on its neighbours in reading order, which reordering would swap.
 */
#include "engine/text/visual_order.h"

#include <algorithm>

#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include "engine/core/log.h"
#include "engine/text/rich_text.h"

namespace engine {
namespace {

std::u16string VisualLine(const std::u16string& line) {
    if (line.empty()) return line;
    UErrorCode status = U_ZERO_ERROR;
    // Lam and alef may join into one form, so the shaped line can be shorter, never longer.
    std::u16string shaped(line.size(), u'\0');
    int32_t length = u_shapeArabic(line.data(), static_cast<int32_t>(line.size()), shaped.data(),
                                   static_cast<int32_t>(shaped.size()),
                                   U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &status);
    if (U_FAILURE(status)) {
        LogWarning("Arabic forms not applied: {}", u_errorName(status));
        // The unjoined line still goes through the reordering below, so a failure here costs only
        // the letter forms.
        shaped = line;
    } else {
        shaped.resize(static_cast<size_t>(length));
    }

    UBiDi* bidi = ubidi_open();
    status = U_ZERO_ERROR;
    // The first strongly directional character sets the line's base direction; a line without one,
    // such as digits alone, counts as left to right.
    ubidi_setPara(bidi, shaped.data(), static_cast<int32_t>(shaped.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
    std::u16string visual(shaped.size(), u'\0');
    // An ICU call does nothing when status already holds a failure, so the one check below covers
    // both calls.
    length = ubidi_writeReordered(bidi, visual.data(), static_cast<int32_t>(visual.size()),
                                  UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &status);
    ubidi_close(bidi);
    if (U_FAILURE(status)) {
        LogWarning("Text left in reading order: {}", u_errorName(status));
        return shaped;
    }
    visual.resize(static_cast<size_t>(length));
    return visual;
}

}  // namespace

std::string ToVisualOrder(std::string_view utf8) {
    std::u16string text = ToUtf16(utf8), out;
    for (size_t begin = 0;;) {
        // The last line has no newline: find gives npos, cut here to the text's size, which ends
        // the loop. "a\n" yields "a" and an empty line, so the trailing newline survives.
        size_t end = std::min(text.find(u'\n', begin), text.size());
        out += VisualLine(text.substr(begin, end - begin));
        if (end == text.size()) break;
        out += u'\n';
        begin = end + 1;
    }
    return ToUtf8(out);
}

}  // namespace engine
