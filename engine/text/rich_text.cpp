/*
 * Turns UTF-8 with inline tags into UTF-16 text and a style index for each code unit, and converts
 * between the two encodings. ParseRichText goes through the bytes from front to back: at a '<' it
 * asks ParseTag, and a tag that it knows changes a stack of open tags. Combine works the style out
 * from that whole stack, and SpanIndex finds or adds it in the span table. The rest goes through
 * NextUtf8 and AppendUtf16 under the current style. Bad input raises no error: a broken byte
 * becomes U+FFFD and a malformed tag stays in the text.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr size_t kLongestTag = 256;  // a '<' further than this from its '>' is text

// Decodes one UTF-8 sequence at index; a broken one gives the replacement character for its first byte.
char32_t NextUtf8(std::string_view text, size_t& index) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index);
    // The high bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110 three.
    // A continuation byte in first place gives -1 and is replaced on its own.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || index + extra >= text.size()) {
        ++index;
        return extra == 0 ? lead : kReplacement;
    }
    // The mask keeps the payload of the first byte: 0x1F, 0x0F or 0x07 for one, two or three more
    // bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(index + i) & 0xC0) != 0x80) {
            // Only the first byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++index;
            return kReplacement;
        }
        c = (c << 6) | (byte(index + i) & 0x3F);
    }
    index += extra + 1;
    return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<glm::vec4> ParseColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    bool shortForm = hex.size() == 3 || hex.size() == 4;
    if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    size_t digits = shortForm ? 1 : 2;
    // Alpha stays 1 when the colour has only three or six digits.
    glm::vec4 color{1, 1, 1, 1};
    for (size_t channel = 0; channel * digits < hex.size(); ++channel) {
        int value = 0;
        for (size_t i = 0; i < digits; ++i) {
            int digit = HexDigit(hex[channel * digits + i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        // A single digit stands for itself doubled, which is a multiplication by 17: '8' gives
        // 136, the same as "88", and 'f' gives 255.
        color[static_cast<int>(channel)] = static_cast<float>(shortForm ? value * 17 : value) / 255.0f;
    }
    return color;
}

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "12px" is refused. Zero and below are refused too,
    // since Combine takes a size of 0 to mean that the tag held a percentage.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

enum class TagKind { Bold, Color, Size, Link };

struct OpenTag {
    TagKind kind;
    TextSpan change;  // only the fields of its kind matter
};

// The link id travels beside the style change because ParseTag has no link table; ParseRichText
// stores the id and fills in its index.
struct Tag {
    TagKind kind;
    bool closing = false;
    OpenTag open;
    std::string link;
};

// Reads the inside of <...>; none when it is not one of ours.
std::optional<Tag> ParseTag(std::string_view body) {
    static constexpr std::pair<std::string_view, TagKind> kNames[] = {
        {"b", TagKind::Bold}, {"color", TagKind::Color}, {"size", TagKind::Size}, {"link", TagKind::Link}};
    bool closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    auto equals = body.find('=');
    std::string_view name = body.substr(0, equals);
    std::string_view value = equals == std::string_view::npos ? std::string_view{} : Unquote(body.substr(equals + 1));

    // Names match exactly, so <B> and <b > stay text.
    auto known = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& n) { return n.first == name; });
    if (known == std::end(kNames)) return std::nullopt;
    Tag tag{.kind = known->second, .closing = closing, .open = {.kind = known->second}};
    // A closing tag with a value, such as </size=3>, is not a tag.
    if (closing) return equals == std::string_view::npos ? std::optional(tag) : std::nullopt;

    switch (tag.kind) {
        case TagKind::Bold:
            if (equals != std::string_view::npos) return std::nullopt;
            tag.open.change.bold = true;
            return tag;
        case TagKind::Color:
            tag.open.change.color = ParseColor(value);
            return tag.open.change.color ? std::optional(tag) : std::nullopt;
        case TagKind::Size: {
            bool percent = !value.empty() && value.back() == '%';
            auto number = ParseNumber(percent ? value.substr(0, value.size() - 1) : value);
            if (!number) return std::nullopt;
            if (percent) {
                tag.open.change.sizeScale = *number / 100.0f;
            } else {
                tag.open.change.size = *number;
            }
            return tag;
        }
        case TagKind::Link:
            if (value.empty()) return std::nullopt;
            tag.link = value;
            return tag;
    }
    return std::nullopt;
}

// Applies the open tags from the outermost in, so an inner one overrides or scales what is around
// it. For <size=50%><size=20><size=150%> the size ends as 20 and the scale as 1.5, the 50% being
// dropped. Starting from nothing each time means that closing a tag needs no undo.
TextSpan Combine(const std::vector<OpenTag>& open) {
    TextSpan span;
    for (const auto& tag : open) {
        switch (tag.kind) {
            case TagKind::Bold: span.bold = true; break;
            case TagKind::Color: span.color = tag.change.color; break;
            case TagKind::Size:
                // An absolute size resets the percentages above it; those inside it scale it.
                if (tag.change.size > 0) {
                    span.size = tag.change.size;
                    span.sizeScale = 1;
                } else {
                    span.sizeScale *= tag.change.sizeScale;
                }
                break;
            case TagKind::Link: span.link = tag.change.link; break;
        }
    }
    return span;
}

// Equal styles share one entry, so once all tags are closed the index is 0 again. Two links differ
// in their link index and so get separate spans, even with the same id.
uint16_t SpanIndex(RichText& rich, const TextSpan& span) {
    auto found = std::find(rich.spans.begin(), rich.spans.end(), span);
    if (found != rich.spans.end()) return static_cast<uint16_t>(found - rich.spans.begin());
    rich.spans.push_back(span);
    return static_cast<uint16_t>(rich.spans.size() - 1);
}

}  // namespace

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        // Above 0xFFFF the 20 bits left are split over two surrogates: U+1F600 leaves 0xF600,
        // which gives D83D and DE00.
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Needs index below the size, and moves it by two for a surrogate pair, otherwise by one. A lone
// surrogate comes back as it is.
char32_t NextCodePoint(std::u16string_view text, size_t& index) {
    char32_t c = text[index++];
    if (c >= 0xD800 && c < 0xDC00 && index < text.size() && text[index] >= 0xDC00 && text[index] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[index++] - 0xDC00);
    return c;
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No UTF-8 byte makes more than one UTF-16 unit, so this is room enough.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) AppendUtf16(out, NextUtf8(utf8, i));
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size();) {
        char32_t c = NextCodePoint(utf16, i);
        if (c >= 0xD800 && c < 0xE000) c = kReplacement;  // a lone surrogate
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

RichText ParseRichText(std::string_view utf8, bool markup) {
    RichText rich;
    rich.spans.emplace_back();
    rich.text.reserve(utf8.size());
    rich.spanAt.reserve(utf8.size());
    std::vector<OpenTag> open;
    uint16_t current = 0;

    for (size_t i = 0; i < utf8.size();) {
        if (markup && utf8[i] == '<') {
            auto close = utf8.find('>', i);
            auto next = utf8.find('<', i + 1);
            // A second '<' before the '>' means that the first one is plain text, as in "a < b
            // <b>c</b>". With no second one, next is npos, the largest value, and the test holds.
            if (close != std::string_view::npos && close - i <= kLongestTag && close < next) {
                if (auto tag = ParseTag(utf8.substr(i + 1, close - i - 1))) {
                    if (tag->closing) {
                        auto last = std::find_if(open.rbegin(), open.rend(),
                                                 [&](const OpenTag& o) { return o.kind == tag->kind; });
                        // Closes the innermost tag of that kind, wherever it is on the stack, so
                        // tags may overlap: in <b><color=#f00>x</b>y</color> the y is red but not
                        // bold. A closing tag with nothing to close just vanishes. The base of a
                        // reverse iterator lies one element further on, hence the std::next.
                        if (last != open.rend()) open.erase(std::next(last).base());
                    } else {
                        if (tag->kind == TagKind::Link) {
                            tag->open.change.link = static_cast<int>(rich.links.size());
                            rich.links.push_back(tag->link);
                        }
                        open.push_back(tag->open);
                    }
                    current = SpanIndex(rich, Combine(open));
                    i = close + 1;
                    continue;
                }
            }
        }
        char32_t c = NextUtf8(utf8, i);
        if (c == '\r') continue;
        if (c == '\t') c = ' ';
        AppendUtf16(rich.text, c);
        // Adds one entry, or two for a surrogate pair, which keeps spanAt as long as the text.
        rich.spanAt.resize(rich.text.size(), current);
    }
    return rich;
}

}  // namespace engine
