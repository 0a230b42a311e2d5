#pragma once

#include <functional>

#include "engine/core/lifetime.h"
#include "sdk/core/auto_singleton_component.h"

namespace engine {
class Input;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kivra {

// The SDK's own rate-us prompt in the middle of the screen. Its yes and no buttons are bound to the rate-us rule,
// which reports the answer and calls back: no closes the panel at once, yes thanks the player first.
class RateUsPanelMiddle final : public AutoSingletonComponent<RateUsPanelMiddle> {
public:
    engine::Ref<engine::ui::Text> _reviewText;
    engine::Ref<engine::ui::Button> _yesButton;
    engine::Ref<engine::ui::Button> _noButton;

    // Shows the panel with the thank-you text hidden. The completion is not used.
    void Open(std::function<void()> completion = {});
    // Hides the panel, then runs the completion.
    void Close(std::function<void()> completion = {});
    // The buttons shrink away, the thank-you text rises and fades in; 0.625 s of real time after it has arrived the
    // panel closes with the completion.
    void OnYes(std::function<void()> completion);

    // A developer aid while the panel is shown: R opens it, T closes it.
    void Update() override;
    // The keys it reads; none: no developer keys.
    static inline const engine::Input* Keys = nullptr;

    static constexpr float kButtonShrinkSeconds = 0.15f;
    static constexpr float kTextFadeSeconds = 0.2f;
    static constexpr float kTextRiseSeconds = 0.3f;
    static constexpr float kTextRiseDelay = 0.2f;
    static constexpr float kTextRise = 100;
    static constexpr float kCloseWaitSeconds = 0.625f;
};

}  // namespace kivra
