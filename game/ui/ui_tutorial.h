#pragma once

#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace tincture {

// The two pages' looping pictures: "Tutorial1" sweeps the hand side to side, "Tutorial2" presses it down on the
// piece while a drop of dye swells under it.
class TutorialAnimation final : public engine::Component {
public:
    engine::Ref<engine::Object> Hand;
    engine::Ref<engine::Object> Drop;

    void Play(const std::string& state);
    const std::string& State() const { return _state; }

    static constexpr float kSweep = 170;
    static constexpr float kSweepTime = 0.9f;
    static constexpr float kPressTime = 0.6f;

private:
    std::string _state;
    engine::Tween _hand;
    engine::Tween _drop;
};

// The first level's two-page tutorial: how to move the tool and how to fill. It pops up 1.5 s after the level
// loads and keeps the dye tool from reading touches until it ends; its button unlocks 3 s after each page
// shows. It shows on the first level with the stick-with-button mode off; any other level load ends it for good,
// and loading the first level again while it is up starts it afresh.
class UITutorial : public UIElement {
public:
    engine::Ref<engine::Object> Popup;
    engine::ui::Image* BackgroundImage = nullptr;
    engine::Ref<engine::Object> Tutorial1;
    engine::Ref<engine::Object> Tutorial2;
    TutorialAnimation* Anim = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* ButtonText = nullptr;
    engine::ui::Button* NextButton = nullptr;

    void Activate() override;
    void Deactivate() override;
    void OnNextButton();
    void Pop();
    void Update() override;
    void OnDestroy() override;

    int Progress() const { return _progress; }
    bool IsPoppedUp() const { return _isActive; }
    bool IsRunning() const { return Popup.TryGet() != nullptr && _running; }

    static constexpr float kPopDelay = 1.5f;
    static constexpr float kButtonDelay = 3;
    static constexpr float kDimAlpha = 0.65f;
    static constexpr float kDimTime = 0.3f;
    static constexpr float kPopTime = 0.5f;

private:
    void ShowPage(int page);

    float _timer = 0;
    int _progress = 0;
    bool _isActive = false;
    bool _running = false;
};

// A panel that hides itself at the first touch once it has shown for 2 s of real time.
class TutorialPanel final : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

    static constexpr float kMinShowTime = 2;

private:
    double _enableTime = 0;
};

}  // namespace tincture
