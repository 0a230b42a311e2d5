#pragma once

#include <functional>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine {
class Object;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace tincture {

class CanvasParticles;
class UIShinePlayer;

// The results of a level: the accuracy counted up, the player's picture beside the goal, and the progress
// towards the next tool model, which a rewarded video can add to again.
class UIAccuracy : public UIElement {
public:
    engine::Ref<CanvasParticles> BlueBallsParticle;
    engine::Ref<engine::Object> Popup;
    engine::Ref<engine::ui::RawImage> CompletedImage;
    engine::Ref<engine::ui::RawImage> RefImage;
    engine::Ref<engine::ui::Image> RewardImage;
    engine::Ref<engine::ui::Button> NextButton;
    engine::Ref<engine::ui::Image> ProgressFill;
    engine::Ref<engine::ui::Image> RewardedProgressFill;
    engine::Ref<engine::ui::Button> RewardedButton;
    engine::Ref<UIShinePlayer> RewardedShine;
    engine::Ref<engine::ui::Text> AccuracyText;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Sequence _rewardedFillSeq;
    engine::Sequence _rewardedScaleSeq;
    float _currentProgress = 0;
    bool _isProgressFilled = false;
    float _popUpScale = 1;
    float _activateTime = 0;

    static constexpr float kWideScale = 1.15f;
    static constexpr float kPreviewAlpha = 0.5f;
    static constexpr float kPreviewPulseAlpha = 0.9f;
    static constexpr float kPreviewPulseTime = 0.5f;
    static constexpr float kTextPopScale = 1.2f;
    static constexpr float kButtonPulseScale = 1.15f;
    static constexpr float kButtonPulseTime = 0.5f;
    static constexpr float kNextSlideTime = 0.5f;
    static constexpr float kBonusFillTime = 1;
    static constexpr float kBonusPause = 1.5f;

    void Activate() override;
    void Deactivate() override;
    // Closes without leading anywhere, when a level was loaded over the screen: it belongs to the level before.
    void Dismiss();
    void OnRewarded();
    void ForceOpenNewModel();
    void UpdateAccuracy();
    float Accuracy() const { return _currentProgress; }

private:
    // The pop-up is drawn larger on wide screens.
    void FitToScreen();
    void ShowPictures();
    void CheckReward();
    void GetMoreAccuracy();
    void ReportResult(const std::string& action);
    void SetAccuracyText(float value);
    void StopLoops();
    void HideNextButton();

    engine::Sequence _sequence;
    engine::Tween _nextSlide;
    bool _isOpen = false;     // between Activate and its close: Next and the bonus act only then
    bool _isClosing = false;  // a close or reveal has begun: nothing more may end or load a level
};

// The simpler results: the accuracy counts up over a plain bar, and Next is there at once.
class UIAccuracyNoProgress : public UIElement {
public:
    engine::Ref<engine::Object> Popup;
    engine::Ref<engine::ui::RawImage> CompletedImage;
    engine::Ref<engine::ui::RawImage> RefImage;
    engine::Ref<engine::ui::Button> NextButton;
    engine::Ref<engine::ui::Image> ProgressFill;
    engine::Ref<engine::ui::Text> AccuracyText;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    float _currentProgress = 0;
    bool _isProgressFilled = false;
    float _popUpScale = 1;

    void Activate() override;
    void Deactivate() override;
    // As UIAccuracy::Dismiss.
    void Dismiss();
    float Accuracy() const { return _currentProgress; }

private:
    void FitToScreen();

    engine::Sequence _sequence;
    bool _isOpen = false;
};

// The accuracy screens' caption for a percentage: "{0}" of the term replaced by the value rounded half to
// even.
std::string AccuracyCaption(const std::string& term, float value);

}  // namespace tincture
