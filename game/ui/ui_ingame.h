#pragma once

#include <string>
#include <vector>

#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace tincture {

class StickButton;

// The controls over the model while a level is played: caption, Next, restart, gallery, tool change,
// the rewarded epic fill, the stick button, the hint and the goal picture.
class UIIngame : public UIElement {
public:
    engine::ui::Text* LevelText = nullptr;
    engine::ui::Text* AccuracyLevelText = nullptr;
    engine::ui::Image* HoldToInjectImage = nullptr;
    engine::ui::RawImage* AccuracyRefImage = nullptr;
    engine::ui::Image* AccuracyRefHolder = nullptr;
    engine::ui::Image* RestartButton = nullptr;
    engine::ui::Image* NextButton = nullptr;
    engine::ui::Image* NextButton2 = nullptr;
    engine::ui::Image* NextButton3 = nullptr;
    engine::ui::Image* EpicFillButton = nullptr;
    engine::ui::Text* tmpEpicFillText = nullptr;
    tincture::StickButton* StickButton = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    std::vector<std::string> _dyedNames;
    bool _isNextButtonShowing = false;
    bool _isLevelEnded = false;
    // Parts the layout adds besides those named above: the object holding the caption, the progress bar
    // and the epic-fill button's start x.
    engine::Object* LevelTextHolder = nullptr;
    engine::Object* ProgressBarObject = nullptr;
    float EpicFillStartX = 420;

    static constexpr float kFadeTime = 0.35f;
    static constexpr float kNextSlideTime = 0.3f;
    static constexpr float kEpicSlideTime = 0.5f;
    static constexpr float kLastNextDelay = 0.8f;
    static constexpr float kEpicFillMinLevelTime = 2;

    void Activate() override;
    void Deactivate() override;

    void OnLevelStart(int levelId);
    void OnFirstDye(const std::string& name);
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
    void LayoutForScreen();

    engine::Tween _fade;
    engine::Tween _epicSlide;
    engine::Tween _nextSlide;
    engine::Tween _lastNext;
};

}  // namespace tincture
