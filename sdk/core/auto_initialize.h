#pragma once

#include <functional>

namespace kivra {

// What the SDK needs before the first scene of the app is loaded.
class AutoInitialize {
public:
    // Registers the in-game debug console's services and makes its console service; the app fills it.
    // Empty means the build has no console.
    static inline std::function<void()> RegisterDebugConsole;

    // Run by the app once, before the first scene: the console, then the SDK's three prepared objects,
    // whose components' creation steps run while each is made ("Prefabs/Kivra" starts the facade).
    static void OnLoadBeforeScene();
};

}  // namespace kivra
