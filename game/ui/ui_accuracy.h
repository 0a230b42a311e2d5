#pragma once

#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine {
class Object;
class ParticleSystem;
namespace ui {
class CanvasGroup;
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace tincture {

class UIShinePlayer;

// The results of a level: the accuracy counted up, the player's picture beside the goal, and the progress
// towards the next tool model, which a rewarded video can add to again.
class UIAccuracy : public UIElement {
public:
    engine::ParticleSystem* BlueBallsParticle = nullptr;
    engine::Object* Popup = nullptr;
    engine::ui::RawImage* CompletedImage = nullptr;
    engine::ui::RawImage* RefImage = nullptr;
    engine::ui::Image* RewardImage = nullptr;
    engine::ui::Image* NextButton = nullptr;
    engine::ui::Image* ProgressFill = nullptr;
    engine::ui::Image* RewardedProgressFill = nullptr;
    engine::ui::Image* RewardedButton = nullptr;
    engine::ui::Text* AccuracyText = nullptr;
    engine::ui::CanvasGroup* CanvasGroup = nullptr;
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
    void OnRewarded();
    void ForceOpenNewModel();
    void UpdateAccuracy();
    float Accuracy() const { return _currentProgress; }

    void Start() override;

private:
    void ShowPictures();
    void CheckReward();
    void GetMoreAccuracy();
    void ReportResult(const char* action);
    void SetAccuracyText(float value);
    void StopLoops();

    engine::Sequence _sequence;
    engine::Tween _nextSlide;
    bool _isClosing = false;  // a close or reveal has begun: nothing more may end or load a level
};

// The simpler results: the accuracy counts up over a plain bar, and Next is there at once.
class UIAccuracyNoProgress : public UIElement {
public:
    engine::Object* Popup = nullptr;
    engine::ui::RawImage* CompletedImage = nullptr;
    engine::ui::RawImage* RefImage = nullptr;
    engine::ui::Image* NextButton = nullptr;
    engine::ui::Image* ProgressFill = nullptr;
    engine::ui::Text* AccuracyText = nullptr;
    engine::ui::CanvasGroup* CanvasGroup = nullptr;
    float _currentProgress = 0;
    bool _isProgressFilled = false;
    float _popUpScale = 1;

    void Activate() override;
    void Deactivate() override;
    float Accuracy() const { return _currentProgress; }

    void Start() override;

private:
    engine::Sequence _sequence;
    bool _isClosing = false;
};

}  // namespace tincture
