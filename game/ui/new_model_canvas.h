#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/scene_singleton.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tincture {

class CanvasParticles;

// One tool model on the reveal stand, with the term that names it.
class DisplayModel : public engine::Component {
public:
    std::string LocalizedName;
    int Id = 0;
};

// The model camera of the reveal: it shows the new model and its name when a level reaches one.
class ModelCameraController : public SceneSingleton<ModelCameraController> {
public:
    std::vector<engine::Ref<DisplayModel>> models;
    engine::Ref<engine::ui::Text> modelNameHolder;
    engine::Ref<engine::ui::Text> ModelName;

    // The model to offer next: along NewToolOrder by the offers settled so far, skipping the one in use.
    static int GetNewModelIndex();
    void Activate(int modelIndex);

    void Start() override;
    void OnDestroy() override;

private:
    void OnNewModelLevelReached();
};

// The game's main canvas: hidden while the reveal is shown.
class MainCanvas : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
};

// The screen under the model camera: a free grant after a moment, or an offer for a rewarded video with a
// lose-it choice.
class NewModelCanvas : public engine::Component {
public:
    static inline engine::Event<> OnNewModelScreenClosed;

    engine::Ref<CanvasParticles> stars;
    engine::Ref<engine::ui::Button> GetButton;
    engine::Ref<engine::ui::Button> noThanks;
    engine::Tween noThanksButtonAppearTween;

    static constexpr float kFreeGrantDelay = 3;

    void OnGetNowButtonClicked();
    void OnLoseItButtonClicked();
    // Hides the reveal without settling the offer, when a level was loaded over it.
    void Dismiss();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Grant();
    void FreeGrant();
    void Close();
    void Hide();

    bool _isSettled = false;  // a grant or a decline has begun: a second tap does nothing
};

}  // namespace tincture
