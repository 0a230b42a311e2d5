/*
 * Runs the level gallery. Opening it plans a layout from the player's completed levels, builds
 * cells and banners from templates, picks a place to scroll to, and may play the unlock of a
 * banner or a glow on the last chosen cell. A tap on a cell passes its lock and rewarded checks,
 * then loads the level, closes the gallery and brings up the HUD. While the screen is open, cells
 * and banners far from the view are switched off every frame. Opening and closing must pair up,
 * since they turn tool input and the main camera's drawing off and on again.
 */
#include "game/ui/ui_gallery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "game/accuracy/ss_cam_manager.h"
#include "game/data/level_packs.h"
#include "game/data/player_data.h"
#include "game/framework/extensions.h"
#include "game/framework/input_manager.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/ui_ingame.h"
#include "game/ui/ui_skin_gallery.h"
#include "game/ui/ui_tweens.h"
#include "sdk/analytics/kivra_analytics.h"

namespace tincture {
namespace {

using engine::ui::RectOf;

constexpr const char* kRewardedLevelPlacement = "play_rewarded_level";

// The unlock: the banner's picture pops, the confetti and the shine follow, then the banner swells and settles.
constexpr float kBannerPopTime = 0.1f;
// Pop and wait add up to 0.6 s, so the confetti starts just after the 0.5 s scroll that
// AnimateUnlock sets off at the same moment. Shortening either can fire it while the list is still
// moving.
constexpr float kBannerWait = 0.5f;
constexpr float kBannerSwell = 1.1f;
constexpr float kBannerSwellTime = 0.3f;

// The last played cell: its glow comes up, its photograph pops in, its shine sweeps, and the glow goes.
constexpr float kPhotographPopTime = 0.7f;
constexpr float kGlowUpTime = 0.3f;
// Glow-up and wait add up to 0.3 + 0.4 = 0.7 s, the length of the photograph's pop, so the shine
// starts on a picture at full size. Changing one of the three means adjusting the others.
constexpr float kGlowWait = 0.4f;
// Longer than the shine's 0.8 s sweep, so the sweep is over before the glow begins to shrink.
constexpr float kGlowHold = 1;
constexpr float kGlowDownTime = 0.5f;

// How far beyond the view a cell is still shown, so that nothing pops in at the view's edges.
constexpr float kCullMargin = 300;

void Click() {
    if (auto* audio = AudioManager::Instance()) audio->OnClick();
}

// Accepts null, so callers can pass TryGet() results directly and an absent part is simply
// skipped.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->GetObject().SetActive(shown);
}

// A shine that sweeps once: left on, a shine sweeps for ever and keeps the canvas redrawing.
constexpr float kShineSweep = 0.8f;
constexpr float kShineNever = 1e6f;
void PlayShineOnce(const engine::Component& owner, engine::ui::Shine& shine) {
    shine.SetEnabled(true);
    shine.SetTiming(kShineNever, kShineSweep);
    shine.Play();
    engine::Ref<engine::ui::Shine> ref = &shine;
    // The shine may sit on a cell or banner that is destroyed within the 0.8 s, so the callback
    // keeps a Ref and tests it rather than holding the plain reference.
    engine::DelayedCall(owner, kShineSweep, [ref] {
        if (ref) ref->SetEnabled(false);
    });
}

}  // namespace

void ReportOpenWindow(std::string_view windowID) {
    if (auto* analytics = engine::FindObjectOfType<kivra::KivraAnalytics>())
        analytics->OpenWindow(windowID);
    else
        engine::LogInfo("KivraAnalytics - OpenWindow: [{}]", windowID);
}

void HideSceneBehind(bool hidden) {
    // The camera stays on, seeing nothing, so that whatever looks for the main camera meanwhile still finds it.
    static engine::Ref<engine::Camera> hiddenCamera;
    // The mask to give back; it means something only while hiddenCamera is set.
    static std::uint32_t shownLayers = 0;
    if (hidden) {
        auto* camera = engine::Camera::Main();
        // A second hide of the same camera must stop here: it would store the mask that is already
        // 0, and showing the scene again would then restore 0 and draw nothing.
        if (!camera || hiddenCamera.TryGet() == camera) return;
        hiddenCamera = camera;
        shownLayers = camera->cullingMask;
        camera->cullingMask = 0;
    } else if (auto* camera = hiddenCamera.TryGet()) {
        // The mask returns to the camera it was taken from, which need not be the main one by now.
        // If that camera is gone, or nothing was hidden, nothing happens.
        camera->cullingMask = shownLayers;
        hiddenCamera = {};
    }
}

// ---- a cell ----

void UICollection::SetData(int id, int levelId, bool isLocked, bool isRewarded, bool isPassed,
                           std::shared_ptr<engine::ui::Sprite> unlockedSprite) {
    Id = id;
    LevelId = levelId;
    IsRewarded = isRewarded;
    IsLocked = isLocked;
    SetShown(RewardedImage.TryGet(), isRewarded && !isLocked);
    // A load still pending from an earlier SetData could otherwise put a photograph on a cell that
    // is no longer passed.
    _photograph.Kill();
    if (isPassed) {
        IsPassed = true;
        // Clearing the flag keeps OnSelected from asking for a video on a level that is already
        // finished.
        IsRewarded = false;
        SetShown(RewardedImage.TryGet(), false);
        SetShown(LockImage.TryGet(), false);
        if (auto* frame = CompletedParent.TryGet()) frame->SetActive(true);
        SetShown(NotCompletedImage.TryGet(), false);
        SetShown(LevelText.TryGet(), false);
        // Spreads the picture loading over time by cell index: at 180 a second, cell 0 has no
        // delay and cell 90 waits 0.5 s. The picture is looked up by Id, the place in the gallery,
        // not by LevelId.
        _photograph = engine::DelayedCall(*this, static_cast<float>(id) / kPhotographsPerSecond, [this] {
            if (auto* image = CompletedImage.TryGet()) image->SetSprite(SSCamManager::LoadLevelImage(Id));
        });
        return;
    }
    IsPassed = false;
    if (auto* frame = CompletedParent.TryGet()) frame->SetActive(false);
    SetShown(NotCompletedImage.TryGet(), true);
    if (isLocked) {
        SetShown(LevelText.TryGet(), false);
        SetShown(LockImage.TryGet(), true);
        return;
    }
    // Without an unlocked sprite the background keeps its own look. With one, gradient and colour
    // are set to white so that no tint carries over onto the new sprite.
    if (auto* background = NotCompletedImage.TryGet(); background && unlockedSprite) {
        background->SetSprite(std::move(unlockedSprite));
        background->SetGradient({1, 1, 1, 1}).SetColor({1, 1, 1, 1});
    }
    if (auto* text = LevelText.TryGet()) {
        // Ids count from zero and labels from one, so cell 0 reads "1".
        text->SetText(std::to_string(id + 1));
        text->GetObject().SetActive(true);
    }
    SetShown(LockImage.TryGet(), false);
}

void UICollection::OnSelected() {
    Click();
    if (IsLocked) return;
    if (!IsRewarded) return Pick();
    if (!RewardedAds::IsRewardedLoaded()) {
        if (auto* gallery = Gallery.TryGet()) gallery->ShowNoVideo();
        return;
    }
    // The cell may be destroyed before the video ends, so the callback holds a Ref to it and not a
    // bare this.
    RewardedAds::ShowRewardedVideo(
        [self = engine::Ref<UICollection>(this)](bool rewarded) {
            // A refusal (too soon, no ad) and a video closed early leave the cell as it was.
            if (!rewarded || !self) return;
            if (auto* ads = AdManager::Instance()) ads->_timer = 0;
            // With the flag cleared, the OnSelected call below reaches Pick and does not ask for
            // another video. The manager is told of the reward before that call, because Pick
            // loads the level straight away.
            self->IsRewarded = false;
            if (auto* manager = LevelManager::Instance()) manager->SetNextLevelAsRewarded();
            self->OnSelected();
        },
        kRewardedLevelPlacement);
}

void UICollection::Pick() {
    auto* manager = LevelManager::Instance();
    if (!manager) return;
    // Two different numbers: Id is the place in the gallery, by which AnimateLightEffect later
    // finds this cell again, and LevelId names the level to load.
    manager->SelectedLevelIndex = Id;
    manager->LoadLevel(LevelId);
    // Deactivate destroys the gallery's cells, this one among them, so the level is chosen and
    // loaded first.
    if (auto* gallery = Gallery.TryGet()) gallery->Deactivate();
    if (auto* hud = UIContext::GetElement<UIIngame>()) hud->Activate();
}

// ---- a banner ----

void UICollectionTitle::SetData(int progress, int needed, std::shared_ptr<engine::ui::Sprite> bannerSprite) {
    if (auto* image = BannerImage.TryGet(); image && bannerSprite) image->SetSprite(std::move(bannerSprite));
    // Progress beyond the goal is capped in the text only: 7 of 5 reads "5/5". The lock compares
    // the raw numbers and goes as soon as progress equals needed.
    if (auto* text = ProgressText.TryGet()) text->SetText(fmt::format("{}/{}", std::min(progress, needed), needed));
    if (auto* lock = LockIcon.TryGet()) lock->SetActive(progress < needed);
}

// ---- the screen ----

void UIGallery::Awake() {
    _canvasGroup = GetObject().GetComponent<engine::ui::CanvasGroup>();
}

GalleryMetrics UIGallery::Metrics() const {
    // Filled by position, so the order here must match the order of the fields in GalleryMetrics.
    return {_levelSize, _spacing, _paddingTop, _collectionPadding, _collectionAfterPadding, _yPaddingItem};
}

// The cells are built before anything is measured, because the scroll target is usually one of
// them and its place is known only once Lay has positioned it and set the content height. Cells
// and banners of an earlier opening are dropped first, so opening twice does not double them.
void UIGallery::Activate() {
    _activateSeq.Complete();
    ReportOpenWindow("gallery");
    // The dye tool ignores touches while the gallery is open.
    if (auto* input = InputManager::Instance()) input->IsInputDisabled = true;
    DestroyCells();

    _yPos = _paddingTop;
    const auto& completed = PlayerData::Instance().Model.CompletedGalleryLevels;
    const int progress = static_cast<int>(completed.size());
    const GalleryPlan plan =
        PlanGallery(LevelPacks::Instance().Packs, completed, Metrics(), static_cast<int>(BannerSprites.size()));
    Lay(plan, progress);

    // The target is replaced step by step: the light effect is the fallback, the last passed cell
    // overrides it, and a newly unlocked banner overrides both. With none of them the list opens
    // at 1, the top.
    const engine::ui::RectTransform* target = LightEffect ? &RectOf(LightEffect->GetObject()) : nullptr;
    // Without its templates the screen lays nothing out, and has nothing to scroll to.
    if (plan.lastPassedCell >= 0 && plan.lastPassedCell < static_cast<int>(_cells.size()))
        if (auto* cell = _cells[plan.lastPassedCell].TryGet()) target = &RectOf(cell->GetObject());
    UICollectionTitle* unlocked = nullptr;
    if (plan.newlyUnlockedBanner >= 0 && plan.newlyUnlockedBanner < static_cast<int>(_banners.size()))
        unlocked = _banners[plan.newlyUnlockedBanner].TryGet();
    if (unlocked) target = &RectOf(unlocked->GetObject());
    const float position = target ? CentredPosition(*target) : 1.0f;
    SetScroll(position);

    _isOpen = true;
    UIElement::Activate();
    HideSceneBehind(true);

    _scrollTween.Kill();
    // The first opening scrolls down from the top and leaves out the unlock animation. Later ones
    // jump straight to the position, or play the unlock if a banner has just opened.
    if (!_isOpenedOnce)
        _scrollTween = ScrollFromTop(position);
    else if (!unlocked)
        SetScroll(position);
    else
        AnimateUnlock(*unlocked, position);
    // The glow and the unlock share _animSeq, and each kills what it finds there, so only one of
    // them may run per opening.
    if (!unlocked) AnimateLightEffect();

    _isOpenedOnce = true;
    if (auto* group = _canvasGroup.TryGet()) {
        group->SetAlpha(0);
        _activateSeq = FadeTo(*group, 1, kFadeTime);
    }
    // Culls at once, so that a long list is not left fully switched on until the next LateUpdate.
    Cull();
}

void UIGallery::Lay(const GalleryPlan& plan, int progress) {
    auto* content = Content.TryGet();
    if (!content) return;
    engine::Object& under = content->GetObject();
    for (const GalleryBanner& spot : plan.banners) {
        if (!BannerTemplate) break;
        UICollectionTitle& banner = BannerTemplate(under);
        banner.GetObject().SetName(fmt::format("Banner{}", _banners.size() + 1));
        RectOf(banner.GetObject()).SetAnchoredPosition(spot.position);
        // The sprite index was planned against the size of BannerSprites. With no sprites at all
        // the banner gets null, which SetData ignores, and keeps its template's picture.
        const auto sprite = BannerSprites.empty() ? nullptr : BannerSprites[spot.sprite];
        banner.SetData(spot.progress, spot.needed, sprite);
        _banners.emplace_back(&banner);
    }
    for (const GalleryCell& spot : plan.cells) {
        if (!CellTemplate) break;
        UICollection& cell = CellTemplate(under);
        // Named by the number the player sees on it.
        cell.GetObject().SetName(fmt::format("Cell{}", spot.index + 1));
        cell.Gallery = this;
        RectOf(cell.GetObject()).SetAnchoredPosition(spot.position);
        cell.SetData(spot.index, spot.levelId, spot.locked, spot.rewarded, spot.passed, UnlockBaseSprite);
        // Cells are stored in plan order, which lets Activate use plan.lastPassedCell as an index
        // into this list.
        _cells.emplace_back(&cell);
    }
    _yPos = plan.height - _paddingTop;
    content->SetHeight(plan.height);
    ShowPainted(progress, static_cast<int>(plan.cells.size()));
}

void UIGallery::ShowPainted(int progress, int cells) {
    // Completed levels can outnumber the cells, so the count is capped: progress 14 with 12 cells
    // gives 12 and a full bar, progress 3 gives 0.25. With no cells the bar is set to 0 and the
    // division is avoided.
    const int painted = std::min(progress, cells);
    if (auto* text = PaintedText.TryGet()) text->SetText(fmt::format("{} of {} painted", painted, cells));
    if (auto* fill = PaintedFill.TryGet()) fill->SetFillAmount(cells > 0 ? static_cast<float>(painted) / cells : 0);
}

float UIGallery::CentredPosition(const engine::ui::RectTransform& target) const {
    auto* scroll = Scroll.TryGet();
    if (!scroll) return 1;
    const auto& viewport = RectOf(scroll->GetObject());
    const engine::ui::Rect view = viewport.LocalRect();
    const CentreBox bounds = Extentions::TransformBoundsTo(&target, viewport);
    // The distance from the target's centre up to the view's centre, in the viewport's space. For
    // a view from -960 to 960 and a target centred at -500 it is 0 - (-500) = 500. If that
    // normalizes to 0.1 while the list stands at 1, the result is 0.9, a little further down the
    // list.
    const float distance = (view.min.y + view.Height() * 0.5f) - bounds.center.y;
    const float current = scroll->NormalizedPosition().y;
    const float position = current - Extentions::NormalizeScrollDistance(*scroll, 1, distance);
    // A content no taller than the view has no range: its one position is the top.
    return std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 1.0f;
}

void UIGallery::SetScroll(float position) {
    if (auto* scroll = Scroll.TryGet()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, position});
}

engine::Tween UIGallery::ScrollFromTop(float position) {
    return engine::Value<float>(Token(), 1.0f, position, kScrollTime, [this](float at) { SetScroll(at); });
}

void UIGallery::AnimateUnlock(UICollectionTitle& banner, float position) {
    SetShown(LightEffect.TryGet(), false);
    _scrollTween = ScrollFromTop(position);
    // Input stays off until the callback 0.6 s later turns it on again, so no tap lands on a list
    // that is still travelling to the banner.
    SetInputEnabled(false);
    engine::Ref<UICollectionTitle> ref = &banner;
    // A banner without a picture is animated as a whole.
    engine::Object* picture = banner.BannerImage ? &banner.BannerImage->GetObject() : &banner.GetObject();
    _animSeq.Kill();
    _animSeq = engine::Sequence(*this)
                   .Append(engine::Scale(*picture, 1, kBannerPopTime))
                   .AppendInterval(kBannerWait)
                   .AppendCallback([this, ref] {
                       for (auto* confetti : {Confetti.TryGet(), SecondConfetti.TryGet()})
                           if (confetti) {
                               confetti->Stop(true);
                               confetti->Play();
                           }
                       if (ref && ref->Shine) PlayShineOnce(*this, *ref->Shine);
                       SetInputEnabled(true);
                   })
                   .Append(engine::Scale(*picture, kBannerSwell, kBannerSwellTime).SetEase(engine::Ease::OutQuad))
                   .Append(engine::Scale(*picture, 1, kBannerSwellTime).SetEase(engine::Ease::InQuad));
}

void UIGallery::AnimateLightEffect() {
    auto* light = LightEffect.TryGet();
    if (!light) return;
    // -1 means no selection, and also covers a missing level manager. In that case, or when no
    // cell carries the Id, the glow is hidden.
    const int selected = LevelManager::Instance() ? LevelManager::Instance()->SelectedLevelIndex : -1;
    UICollection* cell = nullptr;
    if (selected != -1)
        for (auto& ref : _cells)
            if (ref && ref->Id == selected) {
                cell = ref.TryGet();
                break;
            }
    if (!cell) return SetShown(light, false);

    engine::Object& glow = light->GetObject();
    // As the first sibling the glow is drawn behind the cells. The anchored position copied below
    // lands on the cell only as long as both share the same parent and anchors.
    glow.SetSiblingIndex(0);
    glow.GetTransform().SetLocalScale(glm::vec3(0));
    RectOf(glow).SetAnchoredPosition(RectOf(cell->GetObject()).AnchoredPosition());
    glow.SetActive(true);
    if (auto* photograph = cell->CompletedImage.TryGet()) {
        engine::Object& picture = photograph->GetObject();
        picture.GetTransform().SetLocalScale(glm::vec3(0));
        engine::Scale(picture, 1, kPhotographPopTime).SetEase(engine::Ease::OutBack);
    }
    engine::Ref<UICollection> ref = cell;
    _animSeq.Kill();
    _animSeq = engine::Sequence(*this)
                   .Append(engine::Scale(glow, 1, kGlowUpTime))
                   .AppendInterval(kGlowWait)
                   .AppendCallback([this, ref] {
                       if (ref && ref->ShineEffect) PlayShineOnce(*this, *ref->ShineEffect);
                   })
                   .AppendInterval(kGlowHold)
                   .Append(engine::Scale(glow, 0, kGlowDownTime))
                   .AppendCallback([this] { SetShown(LightEffect.TryGet(), false); });
}

// Undoes what Activate set up. The fade is completed and the scroll and animation are killed
// before the cells go, so neither runs on over objects that are being destroyed.
void UIGallery::Deactivate() {
    if (auto* input = InputManager::Instance()) input->IsInputDisabled = false;
    _activateSeq.Complete();
    _animSeq.Kill();
    _scrollTween.Kill();
    _isOpen = false;
    UIElement::Deactivate();
    HideSceneBehind(false);
    DestroyCells();
}

void UIGallery::ActivateWithoutAnim() {
    Activate();
    _activateSeq.Complete();
    // A killed scroll leaves the list wherever it stood, so the top has to be set explicitly
    // afterwards.
    _scrollTween.Kill();
    SetScroll(1);
}

void UIGallery::DestroyCells() {
    // A cell may be the one whose tap closes the screen: it goes at the frame's end, but it is gone from
    // the screen at once.
    for (auto& cell : _cells)
        if (auto* c = cell.TryGet()) {
            c->GetObject().SetActive(false);
            engine::Object::Destroy(c->GetObject());
        }
    for (auto& banner : _banners)
        if (auto* b = banner.TryGet()) {
            b->GetObject().SetActive(false);
            engine::Object::Destroy(b->GetObject());
        }
    // Emptying the lists also keeps Cull from switching the discarded objects back on before the
    // frame ends.
    _cells.clear();
    _banners.clear();
}

void UIGallery::ShowNoVideo() {
    auto* notice = noVideoPopUp.TryGet();
    if (!notice) return;
    // A repeated tap restarts the notice. Without the kill, the earlier sequence would hide it
    // before its new 0.3 s slide and 1 s stay were over.
    _popupSeq.Kill();
    auto& rect = RectOf(*notice);
    rect.SetAnchoredPosition({kNoticeStartX, rect.AnchoredPosition().y});
    engine::Ref<engine::Object> ref = notice;
    _popupSeq = engine::Sequence(*this)
                    .Append(AnchoredXTo(rect, 0, kNoticeInTime))
                    .AppendInterval(kNoticeShowTime)
                    .AppendCallback([ref] {
                        if (ref) ref->SetActive(false);
                    });
    notice->SetActive(true);
}

void UIGallery::OnSkinButton() {
    Click();
    // Closing first gives the camera its layers and the tools their input back before the next
    // screen opens.
    Deactivate();
    if (auto* skins = UIContext::GetElement<UISkinGallery>()) skins->Activate();
}

void UIGallery::LateUpdate() {
    if (_isOpen) Cull();
}

void UIGallery::Cull() {
    auto* scroll = Scroll.TryGet();
    if (!scroll) return;
    engine::ui::Rect view = RectOf(scroll->GetObject()).CanvasRect();
    view.min.y -= kCullMargin;
    view.max.y += kCullMargin;
    auto cull = [&view](engine::Component* part) {
        if (!part) return;
        engine::Object& object = part->GetObject();
        const engine::ui::Rect rect = RectOf(object).CanvasRect();
        // Only vertical overlap counts. A view from 0 to 1920 is widened to -300 to 2220, so a
        // cell spanning -500 to -310 is switched off and one spanning -500 to -290 stays on.
        const bool near = rect.max.y >= view.min.y && rect.min.y <= view.max.y;
        if (object.ActiveSelf() != near) object.SetActive(near);
    };
    for (auto& cell : _cells) cull(cell.TryGet());
    for (auto& banner : _banners) cull(banner.TryGet());
}

}  // namespace tincture
