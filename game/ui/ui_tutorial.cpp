/*
 * Runs the first level's tutorial as a small state machine driven by Update and the Next button.
 * Activate resets everything and switches dye input off, Update pops the window up and later
 * unlocks the button, and OnNextButton moves from page one to page two and then ends it. One timer
 * serves both waits, so it is set back to zero at the pop and at the page change. Ending destroys
 * the popup, and the empty Popup handle then keeps later calls from starting it again. A separate
 * panel here just hides itself on touch.
 */
#include "game/ui/ui_tutorial.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/input_manager.h"

namespace tincture {
namespace {

void SetInputDisabled(bool disabled) {
    if (auto* input = InputManager::Instance()) input->IsInputDisabled = disabled;
}

}  // namespace

// ---- the pages' pictures ----

void TutorialAnimation::Play(const std::string& state) {
    _state = state;
    // Both loops run without end, so they must be stopped before the pose is reset, or the old
    // page's tween would go on moving the hand.
    _hand.Kill();
    _drop.Kill();
    auto* hand = Hand.TryGet();
    if (!hand) return;
    auto& handRect = engine::ui::RectOf(*hand);
    // Only x goes back to 0; the laid-out height is kept. A state that is neither of the two names
    // leaves the hand resting here with the drop hidden.
    const glm::vec2 rest{0, handRect.AnchoredPosition().y};
    handRect.SetAnchoredPosition(rest);
    hand->GetTransform().SetLocalScale(glm::vec3(1));
    if (auto* drop = Drop.TryGet()) {
        drop->GetTransform().SetLocalScale(glm::vec3(state == "Tutorial2" ? 0.3f : 0));
        drop->SetActive(state == "Tutorial2");
    }
    if (state == "Tutorial1") {
        handRect.SetAnchoredPosition({-kSweep, rest.y});
        _hand = engine::Value<float>(hand->Token(), -kSweep, kSweep, kSweepTime,
                                     [&handRect, rest](float x) {
                                         handRect.SetAnchoredPosition({x, rest.y});
                                     })
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
    } else if (state == "Tutorial2") {
        _hand = engine::Scale(*hand, 0.86f, kPressTime)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        // One swell lasts 1.2 s, the same as one press down and up at 0.6 s each, so the drop and
        // the hand stay in step.
        if (auto* drop = Drop.TryGet())
            _drop = engine::Scale(*drop, 1.0f, kPressTime * 2).SetEase(engine::Ease::OutQuad).SetLoops(-1);
    }
}

// ---- the tutorial ----

void UITutorial::Activate() {
    if (!Popup.TryGet()) return;
    if (PlayerData::Instance().Model.CurrentLevel > 1 || GameConfig::Instance().Model.StickWithButton == 1) {
        // Deactivate also destroys the popup, so later level loads stop at the check above.
        Deactivate();
        return;
    }
    // A level load while the tutorial is up starts it from its first page, popping up again.
    _timer = 0;
    _progress = 0;
    _isActive = false;
    _running = true;
    if (NextButton) NextButton->SetInteractable(false);
    SetInputDisabled(true);
    if (TitleText) TitleText->SetText("MOVEMENT");
    if (ButtonText) ButtonText->SetText("NEXT");
    // A restart can catch the popup still growing; its tween has to go before the scale is zeroed,
    // or it would carry on from there.
    engine::Tweens::Kill(*Popup);
    Popup->GetTransform().SetLocalScale(glm::vec3(0));
    if (BackgroundImage) {
        engine::Tweens::Kill(*BackgroundImage);
        BackgroundImage->SetColor({0, 0, 0, 0});
    }
    ShowPage(1);
    UIElement::Activate();
}

void UITutorial::ShowPage(int page) {
    if (auto* first = Tutorial1.TryGet()) first->SetActive(page == 1);
    if (auto* second = Tutorial2.TryGet()) second->SetActive(page == 2);
    if (Anim) Anim->Play(page == 1 ? "Tutorial1" : "Tutorial2");
}

void UITutorial::Update() {
    if (!_running) return;
    _timer += engine::Time::Delta();
    if (!_isActive && _timer > kPopDelay) {
        // Pop zeroes the timer before the button check below. Even after a single 4 s frame, the
        // button still waits its full 3 s from the pop, about 4.5 s after an ordinary load.
        Pop();
        _isActive = true;
    }
    if (_isActive && _timer > kButtonDelay && NextButton && !NextButton->Interactable())
        NextButton->SetInteractable(true);
}

void UITutorial::Pop() {
    _timer = 0;
    if (BackgroundImage) {
        auto* image = BackgroundImage;
        engine::Value<float>(image->Token(), 0, kDimAlpha, kDimTime, [image](float alpha) {
            image->SetColor({0, 0, 0, alpha});
        });
    }
    if (auto* popup = Popup.TryGet()) engine::Scale(*popup, 1.0f, kPopTime).SetEase(engine::Ease::OutBack);
}

void UITutorial::OnNextButton() {
    if (_progress == 0) {
        ShowPage(2);
        if (NextButton) NextButton->SetInteractable(false);
        if (TitleText) TitleText->SetText("FILL");
        if (ButtonText) ButtonText->SetText("GOT IT!");
        // Restarts the 3 s wait, so the second page's button is locked as long as the first's.
        _timer = 0;
    } else if (_progress == 1) {
        Deactivate();
    }
    ++_progress;
}

void UITutorial::Deactivate() {
    auto* popup = Popup.TryGet();
    if (!popup) return;
    _running = false;
    SetInputDisabled(false);
    UIElement::Deactivate();
    engine::Object::Destroy(*popup);
    // Clearing the handle makes IsRunning false at once and turns a second Deactivate into a
    // no-op.
    Popup = nullptr;
}

// A scene that goes while the tutorial is up must not leave touches switched off.
void UITutorial::OnDestroy() {
    // A tutorial that has already ended gave touches back in Deactivate; doing it again here could
    // release them while another screen holds them off.
    if (_running && Popup.TryGet()) SetInputDisabled(false);
}

// ---- the panel ----

void TutorialPanel::OnEnable() {
    // Stamped at each enabling, so a panel shown again gets its full 2 s.
    _enableTime = engine::Time::Realtime();
}

void TutorialPanel::Update() {
    if (engine::Time::Realtime() - _enableTime <= kMinShowTime) return;
    const auto* input = InputManager::CurrentInput();
    // A finger already down when the 2 s run out also counts, since the touch count is read rather
    // than a new touch awaited.
    if (input && (input->TouchCount() > 0 || input->MouseButtonDown())) GetObject().SetActive(false);
}

}  // namespace tincture
