#pragma once

#include <string_view>

namespace kivra {

// Registers "Prefabs/IDFAOptinCanvas": the tracking opt-in controller on its canvas, with every popup layout
// hidden under it and the test of the build's settings. The app calls it before the SDK's start.
void RegisterOptinPrefab();

inline constexpr std::string_view kOptinCanvasPrefab = "Prefabs/IDFAOptinCanvas";

}  // namespace kivra
