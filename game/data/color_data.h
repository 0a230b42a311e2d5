#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Material;
}

namespace tincture {

// One dye: its colour and the tint of its shadow, given or taken from a material.
struct ColorData {
    glm::vec4 Main{1};
    glm::vec4 Shadow{1};
    std::shared_ptr<engine::Material> MaterialToCopyFrom;

    // The material values that a piece's dye colours are kept in.
    static constexpr std::string_view kMainColor = "uColor";
    static constexpr std::string_view kShadowColor = "_SColor";

    // Main and Shadow become the colours of MaterialToCopyFrom.
    void CopyFromMaterial();
};

// A colour choice: one to three dyes that the tool injects one after another.
struct LevelColor {
    std::vector<std::shared_ptr<ColorData>> Colors;
};

}  // namespace tincture
