#pragma once

#include <cstdint>

namespace tincture {

// The object layers the photograph and reference cameras pick from.
struct Layers {
    static constexpr int Piece = 8;   // the level's pieces (the tools' ray casts hit it too)
    static constexpr int Color = 9;   // the 3D palette's colour objects
    static constexpr int Ref = 10;    // the goal copies of the pieces, seen only by the reference camera
    static constexpr int Floor = 11;  // the floor under the model

    static constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
};

}  // namespace tincture
