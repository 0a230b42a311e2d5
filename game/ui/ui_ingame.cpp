/*
 * Drives the HUD shown during a level. OnLevelStart resets it, and calls about a first dye or a
 * settled piece then bring in the Next button at the place the config selects. Next moves on to
 * another piece or ends the level; once it has ended, Next, Restart and the gallery button only
 * click until OnLevelStart clears the flag. The epic fill button slides in when a rewarded video
 * is loaded and the settings allow it. Settings come from GameConfig, and the level's state and
 * actions go through LevelManager.
 */
#include "game/ui/ui_ingame.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/render_target.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/accuracy/ref_cam_manager.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/presentation/audio_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/tools/syringe_actor.h"
#include "game/tools/syringe_no_fill_actor.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/screen_shape.h"
#include "game/ui/script_localization.h"
#include "game/ui/stick_button.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/ui_tweens.h"

namespace tincture {
namespace {

void Click() {
    if (auto* audio = AudioManager::Instance()) audio->OnClick();
}

// Both overloads accept null, so TryGet() results go in unchecked; this one serves components, the
// other plain objects.
void SetShown(const engine::Component* part, bool shown) {
    if (part) part->GetObject().SetActive(shown);
}
void SetShown(engine::Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UIIngame::Awake() {
    // Covers a video that finishes loading in the middle of a level; OnLevelStart handles one that
    // is already loaded.
    RewardedAds::Loaded.Subscribe(*this, &UIIngame::ShowEpicFillButton);
}

void UIIngame::Start() {
    LayoutForScreen();
}

void UIIngame::LayoutForScreen() {
    // The lifts below are added to the current positions, so a second run would move everything
    // twice. Start and OnLevelStart both call this, and whichever comes first does the work.
    if (_laidOut) return;
    _laidOut = true;
    const auto& config = GameConfig::Instance().Model;
    if (IsWideScreen()) {
        if (auto* holder = AccuracyRefHolder.TryGet()) {
            auto& rect = RectOfComponent(*holder);
            rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2(0, kWideRefLift));
            holder->GetTransform().SetLocalScale(glm::vec3(kWideRefScale));
        }
        // From mode 1 on, OnLevelStart hides the level text and the progress bar, so lifting them
        // matters only in mode 0.
        if (config.AccuracyMode == 0) {
            for (auto* lifted : {LevelTextHolder.TryGet(), ProgressBarObject.TryGet()}) {
                if (!lifted) continue;
                auto& rect = engine::ui::RectOf(*lifted);
                rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2(0, kWideCaptionLift));
            }
        }
    }
    if (config.AccuracyMode == 1)
        if (auto* stick = StickButton.TryGet()) stick->GetTransform().SetLocalScale(glm::vec3(kStickScaleAccuracy1));
}

void UIIngame::Activate() {
    // Settles a fade left over from Deactivate before the HUD comes up. Left running, it would end
    // by deactivating the HUD that has just been reopened.
    _fade.Complete();
    UIElement::Activate();
    SetInputEnabled(true);
    if (auto* group = _canvasGroup.TryGet()) {
        group->SetAlpha(0);
        _fade = FadeTo(*group, 1, kFadeTime);
    }
}

void UIIngame::Deactivate() {
    _fade.Complete();
    // No control takes a touch while the HUD fades away.
    SetInputEnabled(false);
    auto* group = _canvasGroup.TryGet();
    // Without a canvas group there is nothing to fade and the HUD goes at once; otherwise it is
    // deactivated only when the fade ends.
    if (!group) return UIElement::Deactivate();
    _fade = FadeTo(*group, 0, kFadeTime).Then([this] { UIElement::Deactivate(); });
}

void UIIngame::OnLevelStart(int levelId) {
    (void)levelId;
    LayoutForScreen();
    const auto& config = GameConfig::Instance().Model;
    const int level = PlayerData::Instance().Model.CurrentLevel;
    _isLevelEnded = false;
    _dyedNames.clear();
    // Drops a delayed NextPiece left over from the end of the previous level.
    _lastNext.Kill();

    SetShown(HoldToInjectImage.TryGet(), level == 1 && config.StickWithButton == 0);
    const std::string caption = ScriptLocalization::Format(ScriptLocalization::game_level(), level);
    if (auto* text = LevelText.TryGet()) text->SetText(caption);
    if (auto* text = AccuracyLevelText.TryGet()) text->SetText(caption);

    _epicSlide.Kill();
    if (auto* button = EpicFillButton.TryGet()) {
        SetShown(button, false);
        auto& rect = RectOfComponent(*button);
        // Parks the hidden button at its start offset, so that ShowEpicFillButton has a distance
        // to slide it over. This must come before the call below.
        rect.SetAnchoredPosition({RestX(*button) + EpicFillStartX, rect.AnchoredPosition().y});
    }
    SetShown(tmpEpicFillText.TryGet(), false);
    if (RewardedAds::IsRewardedLoaded()) ShowEpicFillButton();

    HideNextButtons();

    const bool goal = config.AccuracyMode >= 1;
    if (goal) {
        auto* ref = RefCamManager::Instance();
        if (auto* image = AccuracyRefImage.TryGet(); image && ref && ref->RefTexture)
            image->SetTexture(ref->RefTexture->Color());
        SetShown(ProgressBarObject.TryGet(), false);
    }
    SetShown(AccuracyRefHolder.TryGet(), goal);
    // One caption shows: beside the goal picture, or over the piece progress.
    SetShown(AccuracyLevelText.TryGet(), goal);
    SetShown(LevelText.TryGet(), !goal);

    SetShown(StickButton.TryGet(), config.StickWithButton == 1);
    Activate();
}

void UIIngame::ShowEpicFillButton() {
    auto* manager = LevelManager::Instance();
    if (manager && manager->IsEpicFillUnlocked()) return;
    const auto& config = GameConfig::Instance().Model;
    // All three settings must match. They are tested here and not by the callers, because the
    // Loaded event can arrive at any time.
    if (config.ActivePiecesMode != 2 || config.EpicFillMode != 1 || config.StickWithButton != 1) return;
    auto* button = EpicFillButton.TryGet();
    if (!button) return;
    SetShown(button, true);
    SetShown(tmpEpicFillText.TryGet(), true);
    _epicSlide.Kill();
    _epicSlide = AnchoredXTo(RectOfComponent(*button), RestX(*button), kEpicSlideTime);
}

void UIIngame::OnEpicFillButton() {
    Click();
    auto* manager = LevelManager::Instance();
    // Too early in the level, a press makes the click sound and nothing else.
    if (!manager || manager->LevelTimer() < kEpicFillMinLevelTime) return;
    RewardedAds::ShowRewardedVideo(
        [self = engine::Ref<UIIngame>(this)](bool rewarded) {
            // A video that earned no reward leaves the button in place for another try.
            if (!rewarded || !self) return;
            if (auto* ads = AdManager::Instance()) ads->_timer = 0;
            SetShown(self->EpicFillButton.TryGet(), false);
            SetShown(self->tmpEpicFillText.TryGet(), false);
            if (auto* level = LevelManager::Instance()) level->OnEpicFillUnlocked();
        },
        "epic_fill");
}

void UIIngame::OnFirstDye(const std::string& name) {
    SetShown(HoldToInjectImage.TryGet(), false);
    const auto& config = GameConfig::Instance().Model;
    if (config.FillMode != 1 || _isNextButtonShowing) return;
    if (config.ActivePiecesMode == 2) {
        // Each name is kept once, so dyeing the same piece again does not bring the button sooner.
        // With a pieceCount of 3, the names a, b, a leave two entries and the method returns; c
        // makes three and the button comes. Without a level the count is 0 and nothing is waited
        // for.
        if (std::find(_dyedNames.begin(), _dyedNames.end(), name) == _dyedNames.end()) _dyedNames.push_back(name);
        auto* manager = LevelManager::Instance();
        auto* level = manager ? manager->Level.TryGet() : nullptr;
        const int pieces = level ? level->pieceCount : 0;
        if (static_cast<int>(_dyedNames.size()) < pieces) return;
    }
    ShowConfiguredNext();
}

// Without the fill mode the Next button does not wait for an injection: it comes as soon as a piece has landed,
// else nothing but an emptied no-fill syringe would ever move the level on.
void UIIngame::OnPieceSettled() {
    if (GameConfig::Instance().Model.FillMode == 1 || _isNextButtonShowing || _isLevelEnded) return;
    ShowConfiguredNext();
}

void UIIngame::ShowConfiguredNext() {
    switch (NextLocation()) {
        case 0:
            // Location 0 starts one button width to the left of its rest, the other two one width
            // to the right. With a width of 300 and a rest at -20, it slides from -320 to -20,
            // while location 1 would start at 280.
            if (auto* button = NextButton.TryGet()) ShowNextButton(*button, -RectOfComponent(*button).Size().x);
            break;
        case 1:
            if (auto* button = NextButton2.TryGet()) ShowNextButton(*button, RectOfComponent(*button).Size().x);
            break;
        case 2:
            if (auto* button = NextButton3.TryGet()) ShowNextButton(*button, RectOfComponent(*button).Size().x);
            break;
        default: break;
    }
    // Set even if no button was shown, so that OnFirstDye and OnPieceSettled do not come back
    // here, and NextLocation does not log again, until HideNextButtons clears it.
    _isNextButtonShowing = true;
}

// Only the no-fill syringe moves a level on by itself (once it is empty); with any other tool a location that shows
// no button would leave the player on the piece for good.
int UIIngame::NextLocation() const {
    const int location = GameConfig::Instance().Model.NextButtonLocation;
    if (location >= 0 && location < kNextLocations) return location;
    auto* manager = LevelManager::Instance();
    auto* tool = manager ? manager->ActiveDyer.TryGet() : nullptr;
    // The cast also yields null when there is no active tool, so that case takes the fallback too.
    if (dynamic_cast<SyringeNoFillActor*>(tool)) return location;
    engine::LogError(
        "UIIngame: NextButtonLocation {} shows no Next button and this tool cannot move on by itself; "
        "the button shows at location {}",
        location, kFallbackNextLocation);
    return kFallbackNextLocation;
}

void UIIngame::ShowNextButton(engine::ui::Button& button, float startX) {
    // Offsets count from where the layout rests the button (tucked a little past its edge).
    const float rest = RestX(button);
    auto& rect = RectOfComponent(button);
    rect.SetAnchoredPosition({rest + startX, rect.AnchoredPosition().y});
    SetShown(&button, true);
    _nextSlide.Kill();
    _nextSlide = AnchoredXTo(rect, rest, kNextSlideTime);
}

void UIIngame::HideNextButtons() {
    _nextSlide.Kill();
    for (auto* button : {NextButton.TryGet(), NextButton2.TryGet(), NextButton3.TryGet()}) SetShown(button, false);
    _isNextButtonShowing = false;
}

void UIIngame::OnNextButton() {
    Click();
    if (_isLevelEnded) return;
    auto* manager = LevelManager::Instance();
    auto* level = manager ? manager->Level.TryGet() : nullptr;
    if (!level || manager->IsLevelEnding()) return;
    // The last piece is the one whose activeIndex equals pieceCount: with 3 pieces, 3 + 1 > 3 ends
    // the level, while 2 + 1 > 3 is false and play moves to the next piece.
    if (level->activeIndex + 1 > level->pieceCount) {
        _isLevelEnded = true;
        manager->ActivateWinScreen();
        if (auto* tool = manager->ActiveDyer.TryGet()) {
            tool->IsActive = false;
            tool->OnLevelEnd();
        }
        // The level may be destroyed during the delay, so the callback keeps a Ref and tests it.
        // Unscaled time lets the call come on schedule even while game time is slowed or stopped.
        engine::Ref<LevelPrefabController> ended = level;
        _lastNext = engine::DelayedCall(*this, kLastNextDelay, [ended] {
                        if (auto* root = ended.TryGet()) root->NextPiece();
                    }).SetUnscaled();
    } else {
        level->NextPiece();
    }
    // This also clears the showing flag, which lets the next piece bring the button in again.
    HideNextButtons();
}

void UIIngame::OnRestart() {
    Click();
    auto* manager = LevelManager::Instance();
    if (!manager || _isLevelEnded || manager->IsLevelEnding()) return;
    manager->LevelRestart();
}

void UIIngame::OnGalleryButton() {
    Click();
    auto* manager = LevelManager::Instance();
    if (!manager || _isLevelEnded || manager->IsLevelEnding()) return;
    manager->DestroyLevel();
    // With GalleryMode 0 the button ends in OnRestart and no gallery opens.
    if (GameConfig::Instance().Model.GalleryMode == 0) return OnRestart();
    manager->LevelQuit();
    // With a canvas group this returns while the HUD is still fading, so the gallery opens over
    // it; the HUD's input is already off by then.
    Deactivate();
    if (auto* swatch = UIContext::GetElement<UIColorSwatch>()) swatch->Deactivate();
    if (auto* gallery = UIContext::GetElement<UIGallery>())
        gallery->Activate();
    else
        engine::LogWarning("UIIngame.OnGalleryButton: there is no gallery screen");
}

void UIIngame::OnChangeToolButton() {
    if (auto* manager = LevelManager::Instance()) manager->ChangeTool();
}

void UIIngame::OnStickButton() {
    Click();
    if (auto* manager = LevelManager::Instance()) manager->OnStickButton();
}

}  // namespace tincture
