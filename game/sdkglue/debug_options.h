#pragma once

#include <memory>

#include "engine/core/object.h"

namespace platform {
class DebugOptionContainer;
}

namespace tincture {

// Two values that only the debug console reads and writes; they last until the app ends.
struct MiniGameSettings {
    static inline bool ShouldLoadSpecificGame = false;
    static inline int MiniGameIndex = 0;
};

// The game's options in the debug console: actions that show each ad format, open the SDK's consent settings and
// its loading overlay, reset the opt-in test, wipe the preferences, restart the scene and load a level by id, and
// values over the configuration and player records. A value written here is saved with its record at once.
// CurrentLevel is kept at 1 or more and PerformanceMode within 0 to 2, the values their readers can use.
std::shared_ptr<platform::DebugOptionContainer> MakeDebugOptions();

// Hands the console to the SDK (its services before the first scene, its start from the game-config reply) and,
// right after the first scene of the run has loaded, once per process, adds the game's options to it.
void ConnectDebugConsole();

// Starts the debug console and the ad service's debugger screen, in development builds only.
class DevToolsInitializer final : public engine::Component {
public:
    void Awake() override;
};

}  // namespace tincture
