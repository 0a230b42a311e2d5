#pragma once

namespace kivra {

// Flags as the analytics parameters carry them.
struct BooleanExtensions {
    static constexpr int ToInt(bool value) { return value ? 1 : 0; }
};

}  // namespace kivra
