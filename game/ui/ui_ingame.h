#pragma once

#include <functional>
#include <string>
#include <vector>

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
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace tincture {

class StickButton;

// The controls over the model while a level is played: caption, Next, restart, gallery, tool change,
// the rewarded epic fill, the stick button, the hint and the goal picture.
class UIIngame : public UIElement {
public:
    engine::Ref<engine::ui::Text> LevelText;
    engine::Ref<engine::ui::Text> AccuracyLevelText;
    engine::Ref<engine::ui::Image> HoldToInjectImage;
    engine::Ref<engine::ui::RawImage> AccuracyRefImage;
    engine::Ref<engine::ui::Image> AccuracyRefHolder;
    engine::Ref<engine::ui::Button> RestartButton;
    engine::Ref<engine::ui::Button> NextButton;
    engine::Ref<engine::ui::Button> NextButton2;
    engine::Ref<engine::ui::Button> NextButton3;
    engine::Ref<engine::ui::Button> EpicFillButton;
    engine::Ref<engine::ui::Text> tmpEpicFillText;
    engine::Ref<tincture::StickButton> StickButton;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    std::vector<std::string> _dyedNames;
    bool _isNextButtonShowing = false;
    bool _isLevelEnded = false;
    // The buttons are the pills' controls; each sits in a holder at its screen edge and slides within it.
    // What the layout adds besides the parts named above: the object holding the caption and the progress
    // bar, the bar itself, and where the epic-fill button waits before its first slide.
    engine::Ref<engine::Object> LevelTextHolder;
    engine::Ref<engine::Object> ProgressBarObject;
    float EpicFillStartX = -420;

    static constexpr float kFadeTime = 0.35f;
    static constexpr float kNextSlideTime = 0.3f;
    static constexpr float kEpicSlideTime = 0.5f;
    static constexpr float kLastNextDelay = 0.8f;
    static constexpr float kEpicFillMinLevelTime = 2;
    static constexpr float kWideRefLift = 30;
    static constexpr float kWideRefScale = 1.2f;
    static constexpr float kWideCaptionLift = 20;
    static constexpr float kStickScaleAccuracy1 = 1.2f;
    // NextButtonLocation picks one of three buttons; the middle one stands in for a value that picks none.
    static constexpr int kNextLocations = 3;
    static constexpr int kFallbackNextLocation = 1;

    void Activate() override;
    void Deactivate() override;

    void OnLevelStart(int levelId);
    void OnFirstDye(const std::string& name);
    // A piece has landed.
    void OnPieceSettled();
    void ShowEpicFillButton();
    void OnNextButton();
    void OnRestart();
    void OnGalleryButton();
    void OnChangeToolButton();
    void OnStickButton();
    void OnEpicFillButton();

    void Awake() override;
    void Start() override;

private:
    void HideNextButtons();
    void ShowConfiguredNext();
    // The configured Next location, or the stand-in where it would show none and nothing else can move on.
    int NextLocation() const;
    void LayoutForScreen();
    void ShowNextButton(engine::ui::Button& button, float startX);

    engine::Tween _fade;
    engine::Tween _epicSlide;
    engine::Tween _nextSlide;
    engine::Tween _lastNext;
    bool _laidOut = false;
};

}  // namespace tincture
