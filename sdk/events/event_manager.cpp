#include "sdk/events/event_manager.h"

namespace kivra {

void EventManager::OnLevelFinished(int progress, int level, bool isSuccessful) {
    _progress = progress;
    _level = level;
    if (!isSuccessful) ++_failedLevels;
}

}  // namespace kivra
