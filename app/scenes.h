#pragma once

#include <string>

namespace tincture {

class App;

// Registers every scene and prepared object of the app and loads the first scene: the named development
// scene, or the game's loader. An unknown name throws, listing the scenes there are.
void RegisterScenes(App& app, const std::string& scene);

}  // namespace tincture
