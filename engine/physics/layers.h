#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers, one bit each. Queries hit only colliders whose object's layer is in it.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr int kLayerCount = 32;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

// The names that the game gives to layers ("Piece", "Color"). Layer 0 is "Default".
class Layers {
public:
    static void SetName(int layer, std::string name);
    static const std::string& Name(int layer);
    // The layer of that name, or -1.
    static int Index(std::string_view name);
    // The layers of those names; unknown names add nothing.
    static LayerMask Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
