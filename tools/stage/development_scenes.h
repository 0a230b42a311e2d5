#pragma once

namespace tincture {

// Registers the development scenes by name, from firstBuildIndex on: "trailer", "falling", "all-pieces",
// "full-effect", "hand-wiggle", "prototype", "experiments", "injection" and "tool-models". Each opens without the
// loader, the SDK or a consent popup, on the game's table with its levels, solver and tools.
void RegisterDevelopmentScenes(int firstBuildIndex);

void BuildTrailerScene();
void BuildFallingScene();
void BuildAllPiecesScene();
void BuildFullEffectScene();
void BuildHandWiggleScene();
void BuildPrototypeScene();
void BuildExperimentsScene();
void BuildInjectionScene();
void BuildToolModelsScene();

}  // namespace tincture
