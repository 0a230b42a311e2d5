#pragma once

#include "sdk/core/kivra_behaviour.h"

namespace kivra {

// The segment-event client on the SDK facade's object: it hears of every level finish.
class EventManager : public KivraBehaviour {
public:
    void OnLevelFinished(int progress, int level, bool isSuccessful);

    int LastProgress() const { return _progress; }
    int LastLevel() const { return _level; }
    int FailedLevelCount() const { return _failedLevels; }

private:
    int _progress = 0;
    int _level = -1;
    int _failedLevels = 0;
};

}  // namespace kivra
