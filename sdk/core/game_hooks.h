#pragma once

#include <functional>
#include <optional>

namespace kivra {

// What the SDK reads of the game, which it cannot include. The game's glue fills these; an empty hook, or one that
// answers nothing, means that the game has no such thing right now.
struct GameHooks {
    // The selected level index of the scene's level manager.
    static inline std::function<std::optional<int>()> SelectedLevelIndex;
};

}  // namespace kivra
