/*
 * Turns Unicode Hindi into the codes of a legacy font that draws glyphs in the order they are
 * stored. Convert first works on the Unicode text: it pairs straight quotes, brings nukta letters
 * into the form the table lists, and moves the short i and the reph to where they are drawn. Only
 * then does it apply the table, pair by pair and in order, because the replaced codes no longer
 * tell letters from punctuation. hindiGlyph applies the same conversion to a label when it starts.
 * A text must pass through once only, since output codes can also be inputs.
 */
#include "sdk/consent/unicode_to_kruti.h"

#include <algorithm>

#include "engine/ui/text.h"
#include "sdk/consent/code_points.h"

namespace kivra {
namespace {

constexpr char32_t kShortI = 0x093F;
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kRa = 0x0930;
constexpr char32_t kNukta = 0x093C;
// These two codes are put in by the moving steps and are not inputs of the table, so they come
// through it unchanged.
constexpr char32_t kKrutiShortI = U'f';
constexpr char32_t kKrutiReph = U'Z';

// The vowel signs and marks that stay with the consonant a reph moves behind.
constexpr std::u32string_view kSyllableSigns =
    U"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948\u094B\u094C\u0902:\u0901\u0945";

// Pairs of quotes become an opening and a closing sign; a quote left over opens.
void PairQuotes(std::u32string& text, char32_t quote, char32_t opening, char32_t closing) {
    // A straight quote does not show its direction, so position decides: 'a' 'b becomes ^a* ^b,
    // the third quote opening again. Single characters are swapped in place, so the length stays
    // the same.
    bool open = true;
    for (char32_t& c : text) {
        if (c != quote) continue;
        c = open ? opening : closing;
        open = !open;
    }
}

// Precomposed nukta letters as the table lists them: the base consonant and the nukta sign.
void SplitNukta(std::u32string& text) {
    struct Letter {
        char32_t composed, base;
    };
    constexpr Letter kLetters[] = {{0x0958, 0x0915}, {0x0959, 0x0916}, {0x095A, 0x0917}, {0x095B, 0x091C},
                                   {0x095C, 0x0921}, {0x095D, 0x0922}, {0x095E, 0x092B}, {0x095F, 0x092F}};
    // For example 0x095C becomes 0x0921 0x093C, which the table then turns into 0x004D 0x002B. The
    // composed code has no entry of its own and would be left in the output.
    for (auto letter : kLetters) ReplaceAll(text, std::u32string{letter.composed}, std::u32string{letter.base, kNukta});
    // These two go the other way, from letter and sign to one code, because the table lists 0x0929
    // and 0x0931 as single codes. A nukta alone has no entry, so left apart it would survive the
    // table.
    ReplaceAll(text, std::u32string{0x0928, kNukta}, std::u32string{0x0929});
    ReplaceAll(text, std::u32string{kRa, kNukta}, std::u32string{0x0931});
}

// The short i is written before its consonant, and before the whole of a conjunct. A sign with nothing before it
// stays where it is.
void MoveShortI(std::u32string& text) {
    size_t from = 0;
    for (size_t at = text.find(kShortI, from); at != std::u32string::npos; at = text.find(kShortI, from)) {
        // Nothing stands before the sign, so text[at - 1] would be out of range. Searching on from
        // 1 keeps the loop from finding the same sign again.
        if (at == 0) {
            from = 1;
            continue;
        }
        const char32_t consonant = text[at - 1];
        // Two codes are replaced by two, so at still points to the right place afterwards. The
        // sign becomes the font's code at once, which also takes it out of the search: 0x0915
        // 0x093F turns into "f" and 0x0915, and after the table into "fd".
        ReplaceAll(text, std::u32string{consonant, kShortI}, std::u32string{kKrutiShortI, consonant});
        // The sign now stands at at - 1, its consonant at at.
        size_t sign = at - 1;
        // Each round carries the sign over one half consonant. In 0x0938 0x094D 0x0925 0x093F it
        // first lands at 2, behind the virama; the round then moves it to 0, giving "f" 0x0938
        // 0x094D 0x0925. The test for sign >= 2 keeps text[sign - 2] in range.
        while (sign >= 2 && text[sign - 1] == kVirama) {
            const char32_t before = text[sign - 2];
            ReplaceAll(text, std::u32string{before, kVirama, kKrutiShortI},
                       std::u32string{kKrutiShortI, before, kVirama});
            sign -= 2;
        }
        // at now holds the consonant, so the search goes on behind it. This works because none of
        // the replacements above changes the length of the text.
        from = at + 1;
    }
}

// A reph (ra and virama before a consonant) is written after its syllable. One at the very start, or with nothing
// after it, stays where it is, and so do those after it.
void MoveReph(std::u32string& text) {
    const std::u32string reph{kRa, kVirama};
    // The search starts from the beginning each time, and it ends because each round takes out the
    // reph it found and puts in a code that cannot form a new one.
    for (size_t at = text.find(reph); at != std::u32string::npos && at > 0; at = text.find(reph)) {
        const size_t begin = at + reph.size();
        if (begin >= text.size()) break;
        // The syllable is the code after the reph plus the signs that follow it. In 0x0915 0x0930
        // 0x094D 0x092E 0x0940 it is 0x092E 0x0940, so the reph goes behind the vowel sign too and
        // the table makes "dehZ" of the whole.
        size_t end = begin + 1;
        while (end < text.size() && kSyllableSigns.find(text[end]) != std::u32string_view::npos) ++end;
        const std::u32string syllable = text.substr(begin, end - begin);
        // With 0x0927 0x0930 0x094D 0x092E the reph is found at 1 and the syllable is 0x092E; the
        // text becomes 0x0927 0x092E "Z", and "/keZ" after the table.
        ReplaceAll(text, reph + syllable, syllable + kKrutiReph);
    }
}

}  // namespace

// Built at the first call and shared from then on; initialisation of a local static is
// thread-safe. The order of the pairs is part of the data, so callers must walk it from front to
// back.
const std::vector<UnicodeToKruti::Pair>& UnicodeToKruti::Table() {
    static const std::vector<Pair> table = [] {
        // Order matters in two ways. Punctuation comes before letters that produce the same codes:
        // "-" becomes "&" before "." becomes "-", and "x" is replaced before 0x0917 turns into
        // "x". Longer sequences must precede their parts: 0x0915 0x094D 0x0937 has to match before
        // 0x0915 0x094D and 0x0915 use up its codes. A new pair needs a place that respects both,
        // and its output must not contain its input, or the loop in Convert would not end.
        const std::vector<std::pair<std::vector<char32_t>, std::vector<char32_t>>> codes{
            {{0x2018}, {0x005E}},
            {{0x2019}, {0x002A}},
            {{0x201C}, {0x00DE}},
            {{0x201D}, {0x00DF}},
            {{0x0028}, {0x00BC}},
            {{0x0029}, {0x00BD}},
            {{0x007B}, {0x00BF}},
            {{0x007D}, {0x00C0}},
            {{0x003D}, {0x00BE}},
            {{0x0964}, {0x0041}},
            {{0x003F}, {0x005C}},
            {{0x002D}, {0x0026}},
            {{0x00B5}, {0x0026}},
            {{0x0970}, {0x0152}},
            {{0x002C}, {0x005D}},
            {{0x002E}, {0x002D}},
            {{0x094D, 0x0020}, {0x007E, 0x0020}},
            {{0x0966}, {0x00E5}},
            {{0x0967}, {0x0192}},
            {{0x0968}, {0x201E}},
            {{0x0969}, {0x2026}},
            {{0x096A}, {0x2020}},
            {{0x096B}, {0x2021}},
            {{0x096C}, {0x02C6}},
            {{0x096D}, {0x2030}},
            {{0x096E}, {0x0160}},
            {{0x096F}, {0x2039}},
            {{0x0078}, {0x00DB}},
            {{0x092B, 0x093C, 0x094D}, {0x00B6}},
            {{0x0915, 0x093C}, {0x0064}},
            {{0x0916, 0x093C}, {0x005B, 0x006B}},
            {{0x0917, 0x093C}, {0x0078}},
            {{0x091C, 0x093C, 0x094D}, {0x0054}},
            {{0x091C, 0x093C}, {0x0074}},
            {{0x0921, 0x093C}, {0x004D, 0x002B}},
            {{0x0922, 0x093C}, {0x003C, 0x002B}},
            {{0x092B, 0x093C}, {0x0051}},
            {{0x092F, 0x093C}, {0x003B}},
            {{0x0931}, {0x006A}},
            {{0x0929}, {0x0075}},
            {{0x0924, 0x094D, 0x0924, 0x094D}, {0x00D9}},
            {{0x0924, 0x094D, 0x0924}, {0x00D9, 0x006B}},
            {{0x0915, 0x094D, 0x0924}, {0x0044, 0x0072}},
            {{0x0926, 0x0943}, {0x2013}},
            {{0x0915, 0x0943}, {0x2014}},
            {{0x0939, 0x094D, 0x0928}, {0x00E0}},
            {{0x0939, 0x094D, 0x092F}, {0x00E1}},
            {{0x0939, 0x0943}, {0x00E2}},
            {{0x0939, 0x094D, 0x092E}, {0x00E3}},
            {{0x0939, 0x094D, 0x0930}, {0x00BA, 0x007A}},
            {{0x0939, 0x094D}, {0x00BA}},
            {{0x0926, 0x094D, 0x0926}, {0x00ED}},
            {{0x0915, 0x094D, 0x0937, 0x094D}, {0x007B}},
            {{0x0915, 0x094D, 0x0937}, {0x007B, 0x006B}},
            {{0x0924, 0x094D, 0x0930, 0x094D}, {0x00AB}},
            {{0x0924, 0x094D, 0x0930}, {0x003D}},
            {{0x091C, 0x094D, 0x091E}, {0x004B}},
            {{0x091B, 0x094D, 0x092F}, {0x004E, 0x00EE}},
            {{0x091F, 0x094D, 0x092F}, {0x0056, 0x00EE}},
            {{0x0920, 0x094D, 0x092F}, {0x0042, 0x00EE}},
            {{0x0921, 0x094D, 0x092F}, {0x004D, 0x00EE}},
            {{0x0922, 0x094D, 0x092F}, {0x003C, 0x00EE}},
            {{0x0926, 0x094D, 0x092F}, {0x007C}},
            {{0x0926, 0x094D, 0x0935}, {0x007D}},
            {{0x0936, 0x094D, 0x0930}, {0x004A}},
            {{0x091F, 0x094D, 0x0930}, {0x0056, 0x00AA}},
            {{0x0921, 0x094D, 0x0930}, {0x004D, 0x00AA}},
            {{0x0922, 0x094D, 0x0930}, {0x003C, 0x00AA, 0x00AA}},
            {{0x091B, 0x094D, 0x0930}, {0x004E, 0x00AA}},
            {{0x0915, 0x094D, 0x0930}, {0x00D8}},
            {{0x092B, 0x094D, 0x0930}, {0x00DD}},
            {{0x0926, 0x094D, 0x0930}, {0x00E6}},
            {{0x092A, 0x094D, 0x0930}, {0x00E7}},
            {{0x0917, 0x094D, 0x0930}, {0x0078, 0x007A}},
            {{0x0930, 0x0941}, {0x0023}},
            {{0x0930, 0x0942}, {0x003A}},
            {{0x094D, 0x0930}, {0x007A}},
            {{0x0913}, {0x0076, 0x006B, 0x0073}},
            {{0x0914}, {0x0076, 0x006B, 0x0053}},
            {{0x0906}, {0x0076, 0x006B}},
            {{0x0905}, {0x0076}},
            {{0x0908}, {0x0062, 0x005A}},
            {{0x0907}, {0x0062}},
            {{0x0909}, {0x006D}},
            {{0x090A}, {0x00C5}},
            {{0x0910}, {0x002C, 0x0073}},
            {{0x090F}, {0x002C}},
            {{0x090B}, {0x005F}},
            {{0x0915, 0x094D}, {0x0044}},
            {{0x0915}, {0x0064}},
            {{0x0915, 0x094D, 0x0915}, {0x00F4}},
            {{0x0916, 0x094D}, {0x005B}},
            {{0x0916}, {0x005B, 0x006B}},
            {{0x0917, 0x094D}, {0x0058}},
            {{0x0917}, {0x0078}},
            {{0x0918, 0x094D}, {0x003F}},
            {{0x0918}, {0x003F, 0x006B}},
            {{0x0919}, {0x00B3}},
            {{0x091A, 0x0948}, {0x0070, 0x006B, 0x0053}},
            {{0x091A, 0x094D}, {0x0050}},
            {{0x091A}, {0x0070}},
            {{0x091B}, {0x004E}},
            {{0x091C, 0x094D}, {0x0054}},
            {{0x091C}, {0x0074}},
            {{0x091D, 0x094D}, {0x00F7}},
            {{0x091D}, {0x003E}},
            {{0x091E}, {0x00A5}},
            {{0x091F, 0x094D, 0x091F}, {0x00EA}},
            {{0x091F, 0x094D, 0x0920}, {0x00EB}},
            {{0x091F}, {0x0056}},
            {{0x0920}, {0x0042}},
            {{0x0921, 0x094D, 0x0921}, {0x00EC}},
            {{0x0921, 0x094D, 0x0922}, {0x00EF}},
            {{0x0921}, {0x004D}},
            {{0x0922}, {0x003C}},
            {{0x0923, 0x094D}, {0x002E}},
            {{0x0923}, {0x002E, 0x006B}},
            {{0x0924, 0x094D}, {0x0052}},
            {{0x0924}, {0x0072}},
            {{0x0925, 0x094D}, {0x0046}},
            {{0x0925}, {0x0046, 0x006B}},
            {{0x0926, 0x094D, 0x0927}, {0x0029}},
            {{0x0926}, {0x006E}},
            {{0x0927, 0x094D}, {0x002F}},
            {{0x0927}, {0x002F, 0x006B}},
            {{0x0928, 0x094D}, {0x0055}},
            {{0x0928}, {0x0075}},
            {{0x092A, 0x094D}, {0x0049}},
            {{0x092A}, {0x0069}},
            {{0x092B, 0x094D}, {0x00B6}},
            {{0x092B}, {0x0051}},
            {{0x092C, 0x094D}, {0x0043}},
            {{0x092C}, {0x0063}},
            {{0x092D, 0x094D}, {0x0048}},
            {{0x092D}, {0x0048, 0x006B}},
            {{0x092E, 0x094D}, {0x0045}},
            {{0x092E}, {0x0065}},
            {{0x092F, 0x094D}, {0x00B8}},
            {{0x092F}, {0x003B}},
            {{0x0930}, {0x006A}},
            {{0x0932, 0x094D}, {0x0059}},
            {{0x0932}, {0x0079}},
            {{0x0933}, {0x0047}},
            {{0x0935, 0x094D}, {0x004F}},
            {{0x0935}, {0x006F}},
            {{0x0936, 0x094D}, {0x0027}},
            {{0x0936}, {0x0027, 0x006B}},
            {{0x0937, 0x094D}, {0x0022}},
            {{0x0937}, {0x0022, 0x006B}},
            {{0x0938, 0x094D}, {0x004C}},
            {{0x0938}, {0x006C}},
            {{0x0939}, {0x0067}},
            {{0x0911}, {0x0076, 0x201A}},
            {{0x0949}, {0x201A}},
            {{0x094B}, {0x006B, 0x0073}},
            {{0x094C}, {0x006B, 0x0053}},
            {{0x093E}, {0x006B}},
            {{0x0940}, {0x0068}},
            {{0x0941}, {0x0071}},
            {{0x0942}, {0x0077}},
            {{0x0943}, {0x0060}},
            {{0x0947}, {0x0073}},
            {{0x0948}, {0x0053}},
            {{0x0902}, {0x0061}},
            {{0x0901}, {0x00A1}},
            {{0x0903}, {0x0025}},
            {{0x0945}, {0x0057}},
            {{0x093D}, {0x00B7}},
            {{0x094D, 0x0020}, {0x007E, 0x0020}},
            {{0x094D}, {0x007E}},
        };
        std::vector<Pair> pairs;
        pairs.reserve(codes.size());
        // The lists of codes become strings here, so that ReplaceAll can take them as they are.
        for (auto& [from, to] : codes)
            pairs.emplace_back(std::u32string(from.begin(), from.end()), std::u32string(to.begin(), to.end()));
        return pairs;
    }();
    return table;
}

std::u32string UnicodeToKruti::Convert(std::u32string text) {
    // Quotes have to be paired before the table runs, because it produces the same characters for
    // letters: 0x0936 gives "'" followed by "k", and 0x0937 gives a double quote followed by "k".
    // Later on they could not be told from real quotes.
    PairQuotes(text, U'\'', U'^', U'*');
    PairQuotes(text, U'"', U'\u00DF', U'\u00DE');
    // The nukta forms have to be settled before the table, which would otherwise replace the base
    // letter and leave the sign behind.
    SplitNukta(text);
    // Both moves look for Unicode codes, the virama above all, and the table replaces those. They
    // must run before it.
    MoveShortI(text);
    MoveReph(text);
    // No output of a pair holds its own input, so each pair's replacement runs out.
    for (auto& [from, to] : Table())
        while (ReplaceAll(text, from, to) > 0) {
        }
    // The table leaves codes it does not list as they were, so Latin letters other than "x" and
    // ASCII digits pass through. They are then drawn with whatever the legacy font has at those
    // codes.
    return text;
}

std::string UnicodeToKruti::Convert(std::string_view text) {
    // The rules compare and move whole characters, so the UTF-8 text is decoded first and encoded
    // again at the end.
    return FromCodePoints(Convert(ToCodePoints(text)));
}

std::string UnicodeToKruti::ReplaceFirstOccurrence(std::string_view text, std::string_view search,
                                                   std::string_view replacement) {
    std::string out(text);
    // An empty search text would be found at position 0 and put the replacement in front of the
    // text.
    if (search.empty()) return out;
    // Searching bytes is enough: in valid UTF-8 a complete character cannot match in the middle of
    // another. Later occurrences stay, and a text without the search string comes back unchanged.
    if (auto at = out.find(search); at != std::string::npos) out.replace(at, search.size(), replacement);
    return out;
}

void hindiGlyph::Start() {
    // Expects Unicode in the label. Text converted earlier would be changed again: "." becomes "-"
    // in one pass and "&" in a second. Text set after Start is not converted here.
    if (auto* text = hindiText.TryGet()) text->SetText(UnicodeToKruti::Convert(text->String()));
}

}  // namespace kivra
