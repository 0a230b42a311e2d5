#pragma once

#include <functional>

#include "sdk/core/kivra_behaviour.h"

namespace kivra {

// The SDK's own rate-us panel.
class RateUsPanelMiddle : public KivraBehaviour {
public:
    void Open(std::function<void()> completion = {});
    void Close(std::function<void()> completion = {});
    // Thanks the player, closes and then runs the completion.
    void OnYes(std::function<void()> completion);
};

}  // namespace kivra
