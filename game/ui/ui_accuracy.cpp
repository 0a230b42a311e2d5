/*
 * Runs two results screens that count up the level's accuracy: one also adds the percent to a
 * saved progress towards a new model, the other only shows it. Activate sets the start values
 * first and then builds one timed sequence that brings the parts in. On the progress screen,
 * _isProgressFilled decides the ending: when it is set, the finished sequence closes the screen
 * and the new-model event is raised; otherwise closing asks the level manager for a level. _isOpen
 * and _isClosing turn away repeated calls, and every way out kills the running tweens.
 */
#include "game/ui/ui_accuracy.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/render_target.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/accuracy/ref_cam_manager.h"
#include "game/accuracy/ss_cam_manager.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/sdkglue/analytics_manager.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/new_model_canvas.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/screen_shape.h"
#include "game/ui/script_localization.h"
#include "game/ui/ui_animations.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_tweens.h"

namespace tincture {
namespace {

// These times form one timeline and depend on each other. The count runs from 0.6 to 1.6, where
// the fill starts; the fill ends at 2.6, where the bonus preview starts; the preview ends at 3.1,
// where the bonus button grows until 3.6. Changing one length means moving the starts after it.
constexpr float kFadeIn = 0.3f;
constexpr float kPopIn = 0.4f;
constexpr float kCountStart = 0.6f;
constexpr float kTextGrow = 0.5f;
constexpr float kCountTime = 1.0f;
constexpr float kFillStart = 1.6f;
constexpr float kTextShrink = 0.3f;
constexpr float kFillTime = 1.0f;
constexpr float kPreviewStart = 2.6f;
constexpr float kPreviewFill = 0.5f;
constexpr float kButtonStart = 3.1f;
constexpr float kButtonGrow = 0.5f;
constexpr float kPlainCountStart = 0.7f;
constexpr const char* kPlainCaption = "ACCURACY {0}%";

// Under the default rounding mode a half goes to the even neighbour: 72.5 gives 72 and 73.5 gives
// 74.
float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

void Click() {
    if (auto* audio = AudioManager::Instance()) audio->OnClick();
}

float CurrentPercent() {
    auto* calculator = PixelCalculatorWithJob::Instance();
    return calculator ? calculator->Percent() : AccuracyPercent(0, 0);
}

// Each picture is set on its own: if its manager, texture or image is absent, that image keeps
// what it had and the other is still filled.
void ShowResultPictures(engine::ui::RawImage* completed, engine::ui::RawImage* goal) {
    if (auto* ref = RefCamManager::Instance(); ref && goal && ref->RefTexture)
        goal->SetTexture(ref->RefTexture->Color());
    if (auto* shot = SSCamManager::Instance(); shot && completed && shot->RefTexture)
        completed->SetTexture(shot->RefTexture->Color());
}

void HideSwatch() {
    if (auto* swatch = UIContext::GetElement<UIColorSwatch>()) swatch->Deactivate();
}

// Scales x and y only; z stays 1.
engine::Tween ScaleObject(engine::Object& object, float to, float duration) {
    return engine::Scale(object, glm::vec3(to, to, 1), duration);
}

// The result is used as a divisor, so a zero or negative setting is replaced by 500 and logged.
float ProgressTarget() {
    const float target = GameConfig::Instance().Model.ProgressAmountForNewSyringe;
    if (target > 0) return target;
    engine::LogError("UIAccuracy: ProgressAmountForNewSyringe is {}; 500 is used", target);
    return 500;
}

}  // namespace

// The value is rounded before the cast, which alone would cut 99.6 down to 99.
std::string AccuracyCaption(const std::string& term, float value) {
    return ScriptLocalization::Format(term, static_cast<int>(RoundHalfEven(value)));
}

// ---- with progress ----

void UIAccuracy::FitToScreen() {
    // Reset on every opening, because the pop-in tween uses this value as its end scale and the
    // screen shape may differ from the last time.
    _popUpScale = 1;
    if (IsWideScreen()) {
        _popUpScale = kWideScale;
        if (auto* popup = Popup.TryGet()) popup->GetTransform().SetLocalScale(glm::vec3(kWideScale, kWideScale, 1));
    }
}

void UIAccuracy::SetAccuracyText(float value) {
    if (auto* text = AccuracyText.TryGet())
        text->SetText(AccuracyCaption(ScriptLocalization::game_ui_accuracy(), value));
}

void UIAccuracy::ShowPictures() {
    ShowResultPictures(CompletedImage.TryGet(), RefImage.TryGet());
}

// Parks the button one full width to the right of its resting x: resting at -100 with a width of
// 200, it waits at 100. The slide is killed first, or it would keep pulling the button back in.
void UIAccuracy::HideNextButton() {
    _nextSlide.Kill();
    if (auto* next = NextButton.TryGet()) {
        auto& rect = RectOfComponent(*next);
        rect.SetAnchoredPosition({RestX(*next) + rect.Size().x, rect.AnchoredPosition().y});
    }
}

void UIAccuracy::Activate() {
    // A second call while open would add the same percent to the saved progress again.
    if (_isOpen) return;
    FitToScreen();
    HideSwatch();
    _isOpen = true;
    _isClosing = false;
    if (auto* group = CanvasGroup.TryGet()) group->SetAlpha(0);
    _isProgressFilled = false;
    _activateTime = static_cast<float>(engine::Time::Now());

    StopLoops();
    if (auto* preview = RewardedProgressFill.TryGet()) {
        preview->SetColor({1, 1, 1, kPreviewAlpha});
        preview->SetEnabled(true);
        // The pulse repeats without end, so it is kept apart from _sequence, which has to finish
        // for its last step to run. StopLoops ends it.
        _rewardedFillSeq =
            engine::Sequence(*this)
                .Append(FadeTo(*preview, kPreviewPulseAlpha, kPreviewPulseTime).SetEase(engine::Ease::Linear))
                .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (auto* reward = RewardImage.TryGet()) {
        const auto path = fmt::format("UITool/{}.svg", ModelCameraController::GetNewModelIndex());
        // A picture that fails to load is logged and the screen still opens; without the catch,
        // the progress below would not be added.
        try {
            reward->SetSprite(path);
        } catch (const std::exception& e) {
            engine::LogException(e, "UIAccuracy.Activate");
        }
    }
    ShowPictures();
    const bool offerBonus = RewardedAds::IsRewardedLoaded();
    if (auto* button = RewardedButton.TryGet()) button->GetObject().SetActive(offerBonus);
    if (auto* shine = RewardedShine.TryGet(); shine && offerBonus) shine->Play();
    HideNextButton();

    const float p = CurrentPercent();
    SetAccuracyText(0);
    auto& player = PlayerData::Instance().Model;
    const float P = ProgressTarget();
    const float M = GameConfig::Instance().Model.AccuracyRewardedMultiplier;
    // The old progress is kept in a because the bars start from it, while the stored value moves
    // on at once. With a = 300, p = 80 and P = 500, the bar starts at 0.6 and later fills to 0.76.
    const float a = player.AccuracyProgress;
    if (auto* fill = ProgressFill.TryGet()) fill->SetFillAmount(a / P);
    if (auto* preview = RewardedProgressFill.TryGet()) preview->SetFillAmount(a / P);
    // Saved before the animation starts, so leaving the screen halfway does not lose the percent.
    // GetMoreAccuracy relies on p being in already and adds only the bonus.
    player.AccuracyProgress = a + p;
    PlayerData::SaveData();
    _currentProgress = p;

    // Popup and bonus button start at zero size. This comes after FitToScreen, which sets the
    // popup to its full scale on wide screens.
    if (auto* popup = Popup.TryGet()) popup->GetTransform().SetLocalScale(glm::vec3(0, 0, 1));
    if (auto* button = RewardedButton.TryGet()) button->GetTransform().SetLocalScale(glm::vec3(0, 0, 1));

    _sequence.Kill();
    _sequence = engine::Sequence(*this);
    if (auto* group = CanvasGroup.TryGet()) _sequence.Insert(0, FadeTo(*group, 1, kFadeIn));
    if (auto* popup = Popup.TryGet()) _sequence.Insert(0, ScaleObject(*popup, _popUpScale, kPopIn));
    if (auto* text = AccuracyText.TryGet()) {
        _sequence.Insert(kCountStart, ScaleObject(text->GetObject(), kTextPopScale, kTextGrow));
        _sequence.Insert(kFillStart, ScaleObject(text->GetObject(), 1, kTextShrink));
    }
    // Counts linearly from 0 to p, rewriting the caption at every step; the caption was set to 0
    // above, so nothing stale shows before the count begins.
    _sequence.Insert(kCountStart, engine::Value<float>(Token(), 0.0f, p, kCountTime, [this](float v) {
                                      SetAccuracyText(v);
                                  }).SetEase(engine::Ease::Linear));
    if (auto* fill = ProgressFill.TryGet())
        _sequence.Insert(kFillStart, FillTo(*fill, (a + p) / P, kFillTime).SetEase(engine::Ease::Linear));
    _sequence.InsertCallback(kFillStart, [this] {
        auto* balls = BlueBallsParticle.TryGet();
        if (!balls) return;
        // The balls burst from the front of the fill.
        if (auto* fill = ProgressFill.TryGet(); fill && fill->GetObject().Parent()) {
            // The offset is measured from the middle of the bar's parent: a width of 600 and a
            // fill of 0.6 give 600 * 0.1 = 60. The fill is read when the callback runs, at the
            // start of the fill tween, so the burst marks the old progress and does not follow the
            // bar.
            const float width = engine::ui::RectOf(*fill->GetObject().Parent()).Size().x;
            auto& rect = RectOfComponent(*balls);
            rect.SetAnchoredPosition({width * (fill->FillAmount() - 0.5f), rect.AnchoredPosition().y});
        }
        balls->Stop(true);
        balls->Play();
    });
    _sequence.InsertCallback(kPreviewStart, [] {});
    if (offerBonus) {
        // The preview shows where the bar would stand with the bonus. With a = 300, p = 80, P =
        // 500 and M = 1 it grows to 460 / 500 = 0.92, ahead of the real fill at 0.76.
        if (auto* preview = RewardedProgressFill.TryGet())
            _sequence.Insert(kPreviewStart,
                             FillTo(*preview, (a + p + p * M) / P, kPreviewFill).SetEase(engine::Ease::Linear));
        if (auto* button = RewardedButton.TryGet())
            _sequence.Insert(kButtonStart, ScaleObject(button->GetObject(), 1, kButtonGrow));
        _sequence.InsertCallback(kButtonStart + kButtonGrow, [] {});
    }
    // The pulse waits for the end of the sequence because the grow-in tween drives the same scale.
    // The button is inactive by then if the progress is full, and in that case CheckReward closes
    // the screen.
    _sequence.Then([this, offerBonus] {
        if (offerBonus)
            if (auto* button = RewardedButton.TryGet(); button && button->GetObject().ActiveSelf())
                _rewardedScaleSeq =
                    engine::Sequence(*this)
                        .Append(ScaleObject(button->GetObject(), kButtonPulseScale, kButtonPulseTime)
                                    .SetEase(engine::Ease::OutQuad))
                        .Append(ScaleObject(button->GetObject(), 1, kButtonPulseTime).SetEase(engine::Ease::InQuad))
                        .SetLoops(-1);
        CheckReward();
    });

    // Full progress takes the choice away: no bonus is offered, the next button stays parked, and
    // the screen closes itself when the sequence ends. For example, 450 + 60 = 510 of 500 is full.
    // The flag may be set after the sequence is built, since CheckReward reads it only at the end.
    if ((a + p) / P >= 1) {
        _isProgressFilled = true;
        if (auto* button = RewardedButton.TryGet()) button->GetObject().SetActive(false);
        if (auto* preview = RewardedProgressFill.TryGet()) preview->SetEnabled(false);
    } else if (auto* next = NextButton.TryGet()) {
        // The button slides in only after NoThanksTime, counted from the opening and not from the
        // end of the sequence.
        _nextSlide = AnchoredXTo(RectOfComponent(*next), RestX(*next), kNextSlideTime)
                         .SetDelay(GameConfig::Instance().Model.NoThanksTime);
    }
    UIElement::Activate();
}

// Does nothing unless the progress is full, so the opening sequence can call it in both cases.
void UIAccuracy::CheckReward() {
    if (!_isProgressFilled || _isClosing) return;
    Deactivate();
}

// Deactivate raises the event itself when the progress is full, so it is raised here only in the
// other case and listeners hear it once.
void UIAccuracy::ForceOpenNewModel() {
    if (!_isOpen || _isClosing) return;
    const bool filled = _isProgressFilled;
    Deactivate();
    if (!filled) LevelManager::OnNewModelLevelReached.Raise();
}

void UIAccuracy::OnRewarded() {
    if (!_isOpen || _isClosing) return;
    ReportResult("x2");
    // The screen may be closed or gone when the video ends, so the callback holds a Ref and checks
    // it along with the open flags. Without a reward the screen stays as it was.
    RewardedAds::ShowRewardedVideo(
        [self = engine::Ref<UIAccuracy>(this)](bool rewarded) {
            if (!rewarded || !self || !self->_isOpen || self->_isClosing) return;
            if (auto* ads = AdManager::Instance()) ads->_timer = 0;
            self->GetMoreAccuracy();
        },
        "2x Accuracy");
}

// Adds the bonus on top of the percent that Activate stored: with 380 stored, p = 80 and M = 1,
// the total becomes 460. The old sequence is killed before the new one starts, as both drive the
// fill and the old one could still call CheckReward. After a short pause the screen closes, full
// or not.
void UIAccuracy::GetMoreAccuracy() {
    if (auto* button = RewardedButton.TryGet()) button->GetObject().SetActive(false);
    _rewardedScaleSeq.Kill();
    HideNextButton();
    auto& player = PlayerData::Instance().Model;
    player.AccuracyProgress += _currentProgress * GameConfig::Instance().Model.AccuracyRewardedMultiplier;
    PlayerData::SaveData();
    const float f = player.AccuracyProgress / ProgressTarget();
    _isProgressFilled = f >= 1;
    _sequence.Kill();
    _sequence = engine::Sequence(*this);
    if (auto* fill = ProgressFill.TryGet()) _sequence.Append(FillTo(*fill, f, kBonusFillTime));
    _sequence.AppendInterval(kBonusPause).Then([this] {
        if (_isProgressFilled)
            CheckReward();
        else
            Deactivate();
    });
}

void UIAccuracy::StopLoops() {
    _rewardedScaleSeq.Kill();
    if (auto* shine = RewardedShine.TryGet()) shine->Stop();
    _rewardedFillSeq.Kill();
}

// The single closing path, whether the player or a finished sequence asks for it. A call on a
// screen that is not open only passes to the base class, and a call during closing is ignored, so
// the level is not destroyed or loaded twice.
void UIAccuracy::Deactivate() {
    if (!_isOpen || _isClosing) {
        if (!_isOpen) UIElement::Deactivate();
        return;
    }
    _isClosing = true;
    Click();
    StopLoops();
    _sequence.Kill();
    _nextSlide.Kill();
    // Reported before DestroyLevel, because the report asks the manager for the level's id and
    // type.
    ReportResult("close");
    auto* manager = LevelManager::Instance();
    if (manager) manager->DestroyLevel();
    if (_isProgressFilled) {
        // Progress restarts from zero and the surplus is dropped: 530 of 500 leaves 0, not 30. No
        // level is loaded on this path; the event raised at the end takes over.
        PlayerData::Instance().Model.AccuracyProgress = 0;
        PlayerData::SaveData();
    } else {
        if (auto* ads = AdManager::Instance()) ads->OnLevelEnd();
        if (manager) manager->LoadLevel(-1);
    }
    // The screen is marked closed and hidden before the event goes out, so listeners do not find
    // it open.
    _isOpen = false;
    UIElement::Deactivate();
    // A full progress leads to the reveal, however the screen was left.
    if (_isProgressFilled) LevelManager::OnNewModelLevelReached.Raise();
}

// Closes without a click sound, a report, a level change or the new-model event. The progress that
// Activate saved stays stored.
void UIAccuracy::Dismiss() {
    if (!_isOpen || _isClosing) return;
    StopLoops();
    _sequence.Kill();
    _nextSlide.Kill();
    _isProgressFilled = false;
    _isOpen = false;
    UIElement::Deactivate();
}

// Refreshes the pictures and the percent that a later bonus multiplies; the caption and the stored
// progress are left alone.
void UIAccuracy::UpdateAccuracy() {
    ShowPictures();
    _currentProgress = CurrentPercent();
}

void UIAccuracy::ReportResult(const std::string& action) {
    auto* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    auto* manager = LevelManager::Instance();
    // Whole time since Activate, rounded: 4.6 is reported as 5.
    const int seconds = static_cast<int>(RoundHalfEven(static_cast<float>(engine::Time::Now() - _activateTime)));
    analytics->OnResultWindow(PlayerData::Instance().Model.CurrentLevel - 1, manager ? manager->LevelIdName() : "",
                              manager ? manager->GetLevelType() : "", action, seconds);
}

// ---- without progress ----

void UIAccuracyNoProgress::FitToScreen() {
    _popUpScale = 1;
    if (IsWideScreen()) {
        _popUpScale = UIAccuracy::kWideScale;
        if (auto* popup = Popup.TryGet()) popup->GetTransform().SetLocalScale(glm::vec3(_popUpScale, _popUpScale, 1));
    }
}

// Same opening as the progress screen, but the next button stands at its resting place from the
// start and no player data is changed.
void UIAccuracyNoProgress::Activate() {
    if (_isOpen) return;
    FitToScreen();
    HideSwatch();
    _isOpen = true;
    if (auto* group = CanvasGroup.TryGet()) group->SetAlpha(0);
    _isProgressFilled = false;
    ShowResultPictures(CompletedImage.TryGet(), RefImage.TryGet());
    if (auto* next = NextButton.TryGet()) {
        auto& rect = RectOfComponent(*next);
        rect.SetAnchoredPosition({RestX(*next), rect.AnchoredPosition().y});
    }
    const float p = CurrentPercent();
    auto caption = [this](float v) {
        if (auto* text = AccuracyText.TryGet()) text->SetText(AccuracyCaption(kPlainCaption, v));
    };
    caption(0);
    if (auto* fill = ProgressFill.TryGet()) fill->SetFillAmount(0);
    _currentProgress = p;
    if (auto* popup = Popup.TryGet()) popup->GetTransform().SetLocalScale(glm::vec3(0, 0, 1));

    _sequence.Kill();
    _sequence = engine::Sequence(*this);
    if (auto* group = CanvasGroup.TryGet()) _sequence.Insert(0, FadeTo(*group, 1, kFadeIn));
    if (auto* popup = Popup.TryGet()) _sequence.Insert(0, ScaleObject(*popup, _popUpScale, kPopIn));
    // Caption and bar share start, length and linear easing, so number and fill stay in step. The
    // bar is a plain share of 100: 85 percent fills it to 0.85.
    _sequence.Insert(kPlainCountStart,
                     engine::Value<float>(Token(), 0.0f, p, kCountTime, caption).SetEase(engine::Ease::Linear));
    if (auto* fill = ProgressFill.TryGet())
        _sequence.Insert(kPlainCountStart,
                         FillTo(*fill, p / 100, kCountTime).SetEase(engine::Ease::Linear).OnUpdate([] {
                             // Asks for a light tap on each update of the fill tween, so the
                             // vibration lasts as long as the bar moves.
                             if (auto* haptic = HapticManager::Instance())
                                 haptic->Haptic(HapticPreset::LightImpact, false);
                         }));
    UIElement::Activate();
}

// Hides the screen without moving the game on, unlike Deactivate.
void UIAccuracyNoProgress::Dismiss() {
    if (!_isOpen) return;
    _isOpen = false;
    _sequence.Kill();
    UIElement::Deactivate();
}

void UIAccuracyNoProgress::Deactivate() {
    if (!_isOpen) return UIElement::Deactivate();
    // Cleared before the manager is called, so a call back into this method from there does not
    // advance the game a second time.
    _isOpen = false;
    _sequence.Kill();
    Click();
    if (auto* manager = LevelManager::Instance()) manager->CheckSyringeAndGoNext();
    UIElement::Deactivate();
}

}  // namespace tincture
