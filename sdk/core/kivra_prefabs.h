#pragma once

namespace kivra {

// Registers the SDK's prepared objects: "Prefabs/Kivra" (the facade with the segment-event client and the
// game-services start) and "Prefabs/RateUS" (the rate-us rule with its panel). The app calls it before
// AutoInitialize::OnLoadBeforeScene.
void RegisterKivraPrefabs();

}  // namespace kivra
