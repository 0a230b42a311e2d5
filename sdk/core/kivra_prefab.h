#pragma once

namespace kivra {

// Registers the SDK's prepared object "Prefabs/Kivra": the facade with the segment-event client and the start of the
// game-services core. The app calls it before AutoInitialize::OnLoadBeforeScene.
void RegisterKivraPrefab();

}  // namespace kivra
