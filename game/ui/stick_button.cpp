#include "game/ui/stick_button.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/data/game_config.h"
#include "game/level/level_manager.h"
#include "game/ui/screen_shape.h"
#include "game/ui/ui_tweens.h"

namespace tincture {
namespace {

constexpr float kPressedShade = 0.82f;

}  // namespace

float StickButton::StartY(int accuracyMode, bool wideScreen) {
    if (accuracyMode < 1) return wideScreen ? 603.2f : 703.2f;
    if (accuracyMode == 2) return wideScreen ? 600 : 650;
    return wideScreen ? 328.2f : 368.2f;
}

void StickButton::Start() {
    const auto& config = GameConfig::Instance().Model;
    // The low place of accuracy mode 1 is free only because the swatch stands aside for the no-fill syringe; the
    // automatic syringe keeps the swatch, so the button stands above it as in mode 2.
    const int placeOf = config.AccuracyMode == 1 && config.PlayMode != 0 ? 2 : config.AccuracyMode;
    _startPos = {0, StartY(placeOf, IsWideScreen()), 0};
    _hasStartPos = true;
}

void StickButton::OnLevelStart() {
    // The first level can start before this component's first frame.
    if (!_hasStartPos) Start();
    IsButtonPressed = false;
    _isEpic = false;
    RectOfComponent(*this).SetAnchoredPosition({_startPos.x, _startPos.y});
    GetTransform().SetLocalScale(glm::vec3(1));
    OffPiece();
}

void StickButton::OnPiece(bool checkButton) {
    if (checkButton && IsButtonPressed) return;
    IsActive = true;
    Show(_isEpic ? EpicButtonActive : ButtonActive);
}

void StickButton::OffPiece() {
    if (IsButtonPressed) return;
    IsActive = false;
    Show(ButtonNotActive);
}

void StickButton::OnInputDown() {
    if (!IsActive) return;
    IsButtonPressed = true;
    Show(_isEpic ? EpicButtonPressed : ButtonPressed);
    if (auto* manager = LevelManager::Instance()) manager->OnStickButton();
}

void StickButton::OnInputUp() {
    IsButtonPressed = false;
    Show(_isEpic ? EpicButtonActive : IsActive ? ButtonActive : ButtonNotActive);
    if (auto* manager = LevelManager::Instance()) manager->OnStickButtonUp();
}

void StickButton::OnEpicFillUnlocked() {
    _isEpic = true;
    OnPiece(false);
    RectOfComponent(*this).SetAnchoredPosition({_startPos.x, _startPos.y - kEpicDrop});
    GetTransform().SetLocalScale(glm::vec3(kEpicScale));
}

void StickButton::Show(Look look) {
    // The tools report the piece under them every frame; the canvas is rebuilt only when the look changes.
    if (_hasShown && look == Shown) return;
    _hasShown = true;
    Shown = look;
    const bool epic = look == Look::EpicActive || look == Look::EpicPressed;
    const bool pressed = look == Look::Pressed || look == Look::EpicPressed;
    if (auto* face = NormalFace.TryGet()) face->GetObject().SetActive(!epic);
    if (auto* face = EpicFace.TryGet()) face->GetObject().SetActive(epic);
    Button = epic ? EpicFace : NormalFace;
    if (auto* group = Group.TryGet()) {
        group->SetAlpha(look == Look::NotActive ? kNotActiveAlpha : 1);
        group->SetTint(glm::vec3(pressed ? kPressedShade : 1));
    }
}

}  // namespace tincture
