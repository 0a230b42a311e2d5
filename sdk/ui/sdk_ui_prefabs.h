#pragma once

#include <string_view>

namespace kivra {

// Registers the SDK's screens that start before the first scene: "Prefabs/RateUS" (the rate-us rule with its panel,
// hidden) and "Prefabs/GDPRCanvas" (the consent screens' canvas and switcher). The app calls it before
// AutoInitialize::OnLoadBeforeScene.
void RegisterSdkUiPrefabs();

inline constexpr std::string_view kRateUsPrefab = "Prefabs/RateUS";
inline constexpr std::string_view kGdprCanvasPrefab = "Prefabs/GDPRCanvas";

}  // namespace kivra
