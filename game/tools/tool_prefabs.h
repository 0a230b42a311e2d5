#pragma once

namespace tincture {

// Registers the tools' prepared objects ("Actors/SyringeActor", "Actors/SyringeNoFillActor",
// "Actors/SyringeAutoActor", "Actors/DropperActor", "Actors/SyringeEpicFillActor") and the tool models
// ("UnlockableData/{id}": the default -1 and the models 0 to 5). Safe to call more than once.
void RegisterToolPrefabs();

}  // namespace tincture
