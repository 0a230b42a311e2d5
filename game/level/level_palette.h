#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace tincture {

// One named colour of assets/palette.json.
struct PaletteColor {
    std::string name;  // "Cherry"
    std::string hex;   // "#F5284B", upper case
    glm::vec3 rgb{};   // sRGB, 0..1
};

// The game's named colours, in the file's order. Every target colour of a level is one of them.
class Palette {
public:
    // Throws LevelError naming the file when the text is not an object of "#RRGGBB" strings.
    static Palette Parse(std::string_view json, std::string_view fileName);
    static Palette Load(const std::filesystem::path& file);

    const std::vector<PaletteColor>& Colors() const { return _colors; }
    // By "#RRGGBB" or "#RGB", in either case; nullptr when the palette has no such colour.
    const PaletteColor* FindHex(std::string_view hex) const;
    const PaletteColor* FindName(std::string_view name) const;

private:
    std::vector<PaletteColor> _colors;
};

// A colour choice of the swatch: the dyes one syringe injects one after another (one to three).
struct ColorChoice {
    std::vector<PaletteColor> colors;
};

// The further choices a level offers beside its own colours.
struct ColorChoices {
    std::vector<ColorChoice> extra;    // distinct others, to give the swatch variety
    std::vector<ColorChoice> nearer;   // one look-alike per level colour, a step further off than the nearest
    std::vector<ColorChoice> nearest;  // the closest look-alike of each level colour
};

// Picks the further choices for a level's colours (distinct, in order) from the rest of the palette.
ColorChoices ChooseColors(const Palette& palette, std::span<const PaletteColor> levelColors);

// CIELAB (D65) of an sRGB colour.
glm::vec3 ToLab(glm::vec3 srgb);
// The perceived difference of two CIELAB colours (CIEDE2000; about 1 is barely visible, above 30 clearly another
// colour).
float LabDistance(glm::vec3 lab1, glm::vec3 lab2);
float ColorDistance(glm::vec3 srgb1, glm::vec3 srgb2);

}  // namespace tincture
