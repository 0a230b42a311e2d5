#include "game/level/level_palette.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "game/level/level_error.h"

namespace tincture {
namespace {

// The swatch has room for this many extra choices beside the level's own colours.
constexpr int kExtraCount = 4;

std::string UpperHex(std::string_view hex) {
    std::string upper(hex);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() == 4) upper = {'#', upper[1], upper[1], upper[2], upper[2], upper[3], upper[3]};
    return upper;
}

// "#RRGGBB" in 0..1; false when the text is not one.
bool ParseHex(std::string_view hex, glm::vec3& rgb) {
    if (hex.size() != 7 || hex[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        unsigned value = 0;
        auto digits = hex.substr(1 + 2 * i, 2);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
        if (error != std::errc() || end != digits.data() + 2) return false;
        rgb[i] = static_cast<float>(value) / 255.0f;
    }
    return true;
}

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LabCurve(float t) {
    constexpr float kEpsilon = 216.0f / 24389.0f;
    constexpr float kKappa = 24389.0f / 27.0f;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0f) / 116.0f;
}

double Degrees(double radians) {
    double degrees = radians * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

struct Candidate {
    const PaletteColor* color;
    glm::vec3 lab;
    bool taken = false;
};

// One look-alike for each level colour from the untaken candidates: the closest pairs are matched first, so that two
// level colours wanting the same candidate do not leave the closer of them with a poor second choice.
std::vector<ColorChoice> LookAlikes(std::vector<Candidate>& candidates, const std::vector<glm::vec3>& levelLabs) {
    struct Pair {
        float distance;
        size_t level;
        Candidate* candidate;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < levelLabs.size(); ++i)
        for (auto& c : candidates)
            if (!c.taken) pairs.push_back({LabDistance(c.lab, levelLabs[i]), i, &c});
    std::stable_sort(pairs.begin(), pairs.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::vector<Candidate*> matched(levelLabs.size(), nullptr);
    for (auto& pair : pairs)
        if (!matched[pair.level] && !pair.candidate->taken)
            matched[pair.level] = pair.candidate, pair.candidate->taken = true;
    std::vector<ColorChoice> choices;
    for (auto* c : matched)
        if (c) choices.push_back({{*c->color}});
    return choices;
}

}  // namespace

Palette Palette::Parse(std::string_view json, std::string_view fileName) {
    auto object = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object()) throw LevelError(fmt::format("{}: not a JSON object of colours", fileName));
    Palette palette;
    for (auto& [name, value] : object.items()) {
        PaletteColor color{.name = name};
        if (value.is_string()) color.hex = UpperHex(value.get<std::string>());
        if (!ParseHex(color.hex, color.rgb))
            throw LevelError(fmt::format("{}: \"{}\" is not a colour \"#RRGGBB\"", fileName, name));
        palette._colors.push_back(std::move(color));
    }
    if (palette._colors.empty()) throw LevelError(fmt::format("{}: no colours", fileName));
    return palette;
}

Palette Palette::Load(const std::filesystem::path& file) {
    auto text = engine::ReadFile(file);
    if (!text) throw LevelError(fmt::format("{}: cannot be read", file.string()));
    return Parse(*text, file.string());
}

const PaletteColor* Palette::FindHex(std::string_view hex) const {
    auto upper = UpperHex(hex);
    auto it = std::find_if(_colors.begin(), _colors.end(), [&](auto& c) { return c.hex == upper; });
    return it == _colors.end() ? nullptr : &*it;
}

const PaletteColor* Palette::FindName(std::string_view name) const {
    auto it = std::find_if(_colors.begin(), _colors.end(), [&](auto& c) { return c.name == name; });
    return it == _colors.end() ? nullptr : &*it;
}

// The rule, all distances perceptual (CIEDE2000) and ties going to the palette's order:
// - nearest: for each level colour, the closest palette colour that is not a level colour (closest pairs matched
//   first, each palette colour offered once); the player must tell each right colour from its look-alike;
// - nearer: the same again from what is left, so each is the next look-alike, a step further off;
// - extra: from what is left after both, up to four colours chosen one by one as the farthest from the level's
//   colours and the extras already chosen, so that they differ from everything else on the swatch.
ColorChoices ChooseColors(const Palette& palette, std::span<const PaletteColor> levelColors) {
    std::vector<glm::vec3> used;
    for (auto& c : levelColors) used.push_back(ToLab(c.rgb));
    std::vector<Candidate> candidates;
    for (auto& c : palette.Colors()) {
        bool inLevel = std::any_of(levelColors.begin(), levelColors.end(), [&](auto& l) { return l.hex == c.hex; });
        if (!inLevel) candidates.push_back({&c, ToLab(c.rgb)});
    }

    ColorChoices choices;
    choices.nearest = LookAlikes(candidates, used);
    choices.nearer = LookAlikes(candidates, used);
    for (int i = 0; i < kExtraCount; ++i) {
        Candidate* best = nullptr;
        float bestDistance = -1;
        for (auto& c : candidates) {
            if (c.taken) continue;
            float d = std::numeric_limits<float>::max();
            for (auto& lab : used) d = std::min(d, LabDistance(c.lab, lab));
            if (d > bestDistance) best = &c, bestDistance = d;
        }
        if (!best) break;
        best->taken = true;
        used.push_back(best->lab);
        choices.extra.push_back({{*best->color}});
    }
    return choices;
}

glm::vec3 ToLab(glm::vec3 srgb) {
    glm::vec3 l{Linear(srgb.r), Linear(srgb.g), Linear(srgb.b)};
    // sRGB primaries to XYZ, divided by the D65 white.
    float x = (0.4124564f * l.r + 0.3575761f * l.g + 0.1804375f * l.b) / 0.95047f;
    float y = 0.2126729f * l.r + 0.7151522f * l.g + 0.0721750f * l.b;
    float z = (0.0193339f * l.r + 0.1191920f * l.g + 0.9503041f * l.b) / 1.08883f;
    float fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float LabDistance(glm::vec3 lab1, glm::vec3 lab2) {
    constexpr double kPow25 = 6103515625.0;  // 25^7
    double l1 = lab1.x, a1 = lab1.y, b1 = lab1.z, l2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
    double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2;
    double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + kPow25)));
    double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    double h1p = c1p == 0 ? 0 : Degrees(std::atan2(b1, a1p));
    double h2p = c2p == 0 ? 0 : Degrees(std::atan2(b2, a2p));

    double dL = l2 - l1, dC = c2p - c1p, dh = 0;
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

    double lBar = (l1 + l2) / 2, cBarP = (c1p + c2p) / 2, hBar = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180)
            hBar /= 2;
        else
            hBar = hBar < 360 ? (hBar + 360) / 2 : (hBar - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar)) +
               0.32 * std::cos(Radians(3 * hBar + 6)) - 0.20 * std::cos(Radians(4 * hBar - 63));
    double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    double rC = 2 * std::sqrt(std::pow(cBarP, 7) / (std::pow(cBarP, 7) + kPow25));
    double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
    double rT = -std::sin(Radians(2 * dTheta)) * rC;
    double l = dL / sL, c = dC / sC, h = dH / sH;
    return static_cast<float>(std::sqrt(l * l + c * c + h * h + rT * c * h));
}

float ColorDistance(glm::vec3 srgb1, glm::vec3 srgb2) {
    return LabDistance(ToLab(srgb1), ToLab(srgb2));
}

}  // namespace tincture
