#pragma once

#include <string_view>

namespace kivra {

// The SDK's version, sent with every game-config request.
struct Version {
    static constexpr std::string_view Number = "6.0.0";
};

}  // namespace kivra
