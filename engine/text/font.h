#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One face of a font file, shared by every text that uses it. Metrics are in ems (fractions of the font
// size), so a font serves every pixel size. Fonts are used on the main thread only.
class Font {
public:
    struct Impl;

    // Loads a file once: a second call with the same path returns the same font while it lives.
    // Throws std::runtime_error when the file cannot be read or is no font.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);

    explicit Font(std::unique_ptr<Impl> impl);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Unique among the fonts loaded in this process, never reused.
    uint32_t Id() const;
    const std::string& Path() const;
    std::string FamilyName() const;
    std::string StyleName() const;

    bool HasCharacter(char32_t c) const;
    float Ascender() const;   // above the baseline, positive
    float Descender() const;  // below the baseline, positive
    float LineGap() const;

    Impl& Internal() const { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

// The file that fontconfig has for a family and style ("Quicksand", "Bold"), or none when no installed
// font has exactly that family (fontconfig would otherwise offer its nearest match).
std::optional<std::string> FindFontFile(std::string_view family, std::string_view style = "Regular");

enum class FontWeight { Regular, Bold };

// The families of the default chains, in order: the game's face, then Noto for what it lacks.
struct FontFamily {
    std::string_view family;
    std::string_view script;  // what it is there for, for the log
};
std::span<const FontFamily> DefaultFontFamilies();

// Fonts tried in order: each character cluster is drawn with the first font that has all of it.
class FontChain {
public:
    FontChain() = default;
    explicit FontChain(std::vector<std::shared_ptr<Font>> fonts);

    // Quicksand, then Noto Sans and the Noto families for Arabic, Hebrew, Devanagari and Thai, in the
    // given weight; families that are not installed are left out (with a warning, once).
    static const FontChain& Default(FontWeight weight = FontWeight::Bold);

    // A font of one's own choosing (a file a level names, say), with the default chain behind it for
    // whatever it lacks.
    static FontChain WithDefaults(std::shared_ptr<Font> first, FontWeight weight = FontWeight::Bold);

    FontChain& Add(std::shared_ptr<Font> font);
    std::span<const std::shared_ptr<Font>> Fonts() const { return _fonts; }
    bool Empty() const { return _fonts.empty(); }
    const Font& Primary() const { return *_fonts.front(); }

    // The index of the first font that has every character of a cluster; characters that draw nothing
    // (joiners, selectors) are not asked for. -1 when no font has them all.
    int FontFor(std::u32string_view cluster) const;

    // The characters of a text (UTF-8, no markup) that would be drawn as a missing glyph by every font.
    std::vector<char32_t> MissingCharacters(std::string_view text) const;
    bool CanDraw(std::string_view text) const { return MissingCharacters(text).empty(); }

    bool operator==(const FontChain& other) const;

private:
    std::vector<std::shared_ptr<Font>> _fonts;
};

}  // namespace engine
