/*
 * Keeps one table of 32 layer names for the whole process and translates between names, numbers
 * and bit masks. Mask goes through Index for each name, whose -1 for an unknown name LayerBit
 * turns into no bit.
 */
#include "engine/physics/layers.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

std::array<std::string, kLayerCount>& Names() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("a layer is a number from 0 to 31");
    Names()[layer] = std::move(name);
}

const std::string& Layers::Name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? Names()[layer] : none;
}

int Layers::Index(std::string_view name) {
    // Unset layers hold empty strings, which an empty name would otherwise match.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto name : names) mask |= LayerBit(Index(name));
    return mask;
}

}  // namespace engine
