#pragma once

#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

namespace tincture {

// The settings panel: the sound and vibration switches, kept in the player record, the privacy-policy and
// terms-of-use pages, and the two buttons that hand over to the consent module. While it is open the dye tool
// reads no touches, and for a moment after it closes, so that the closing tap does not paint.
class UISettings : public UIElement {
public:
    std::string _privacyLink;
    std::string _termsLink;
    engine::Ref<engine::Object> _cmpButton;
    engine::Ref<engine::Object> _noInternetWidget;
    engine::ui::Toggle* VibrationToggle = nullptr;
    engine::ui::Toggle* AudioToggle = nullptr;
    engine::ui::Image* VibrationImage = nullptr;
    engine::ui::Image* AudioImage = nullptr;

    void Activate() override;
    void Deactivate() override;

    void ToggleVibration();
    void ToggleAudio();
    void OnPrivacyPolicyButton();
    void OnTermsOfUseButton();
    void OnShowGDPRButtonClicked();
    void OnShowCMPButtonClicked();
    void OnCMPComplete();
    void OnCMPInternetFailed();

    bool IsOpen() const { return _isOpen; }

    // Touches stay away from the dye tool this long after closing (real time).
    static constexpr float kInputReleaseDelay = 0.3f;
    // The no-internet notice hides itself after this long.
    static constexpr float kNoInternetTime = 3;

private:
    void ShowSwitches();
    void Report(const std::string& action);

    engine::Tween _inputTween;
    engine::Tween _noInternetTween;
    bool _isOpen = false;
};

// A switch's state as the settings report it: "vibration_True" when switched on, "sound_False" when off.
std::string SwitchAction(const std::string& name, bool on);

}  // namespace tincture
