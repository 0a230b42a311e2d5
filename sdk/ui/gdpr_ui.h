#pragma once

#include "sdk/core/auto_singleton_component.h"

namespace kivra {

// The switcher of the SDK's own consent screens, on the canvas of the prepared object "Prefabs/GDPRCanvas", which it
// keeps across scene loads. It carries no screens yet: every operation hides them all and shows none.
class GDPRUI final : public AutoSingletonComponent<GDPRUI> {
public:
    void Awake() override;

    void DeactivateAllScreens() {}
    // The consent settings: nothing to show until the screens exist.
    void ActivateSettingsPanel() { DeactivateAllScreens(); }
};

}  // namespace kivra
