/*
 * Builds a level's colour buttons, lays them out as a scrolling strip or a centred group, and
 * hands the picked colour to the tool. OnLevelStart clears the old row, adds a button for each
 * distinct material and then the extra or new colours, moving one running x along as it goes. A
 * press goes through OnColorSelect, by way of a rewarded video if the button is locked, to
 * SelectFree, which keeps a single button selected in the whole scene. Flags on a button have to
 * be set before SetData, which draws from them. Input stays off until the opening scroll has
 * ended.
 */
#include "game/ui/ui_color_swatch.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/framework/random.h"
#include "game/level/level_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/tools/syringe_actor.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/screen_shape.h"
#include "game/ui/ui_tweens.h"

namespace tincture {
namespace {

// Alpha is mixed too, so the black used in SetData carries alpha 1, which keeps an opaque dye
// opaque.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

// The tool the swatch hands its colours to: the level's active one, or the first tool of the scene.
SyringeActor* ToolForPick() {
    if (auto* manager = LevelManager::Instance())
        if (auto* tool = manager->ActiveDyer.TryGet()) return tool;
    auto tools = engine::FindObjectsOfType<SyringeActor>();
    return tools.empty() ? nullptr : tools.front();
}

std::vector<UIColor*> EveryColorButton() {
    return engine::FindObjectsOfType<UIColor>();
}

}  // namespace

// ---- one button ----

void UIColor::OnEnable() {
    RewardedAds::Loaded.Subscribe(*this, &UIColor::OnRewardedLoaded);
}

void UIColor::OnDisable() {
    RewardedAds::Loaded.Unsubscribe(*this, &UIColor::OnRewardedLoaded);
}

void UIColor::SetData(std::shared_ptr<LevelColor> record) {
    // Data is non-null from here on: a null record becomes an empty one, and the ball then falls
    // back to white.
    Data = record ? std::move(record) : std::make_shared<LevelColor>();
    const glm::vec4 white{1}, black{0, 0, 0, 1};
    const auto& colors = Data->Colors;
    const glm::vec4 main = colors.empty() || !colors[0] ? white : colors[0]->Main;
    if (auto* ball = ColorImage.TryGet()) {
        ball->SetColor(Mix(main, white, 0.12f));
        ball->SetGradient(Mix(main, black, 0.14f));
        // Further dyes of the choice show as slices of the ball, the first dye keeping the largest.
        auto& object = ball->GetObject();
        // Old slices are gathered first and destroyed afterwards, since destroying a child changes
        // the list being walked.
        std::vector<engine::Ref<engine::Object>> slices;
        for (auto& child : object.Children())
            if (child->Name().rfind("Slice", 0) == 0) slices.emplace_back(child.get());
        for (auto& slice : slices)
            if (auto* old = slice.TryGet()) engine::Object::DestroyImmediate(*old);
        // Signed, so that an empty record gives k = -1 and skips the loop instead of wrapping
        // round. One colour skips it too, as the ball itself shows the first dye.
        const int count = static_cast<int>(colors.size());
        for (int k = count - 1; k >= 1; --k) {
            if (!colors[k]) continue;
            auto& slice = engine::Object::Create("Slice" + std::to_string(k), &object);
            engine::ui::RectOf(slice).Stretch();
            slice.SetSiblingIndex(0);
            auto& image = slice.AddComponent<engine::ui::Image>();
            const glm::vec4 c = colors[k]->Main;
            image.SetCornerRadius(1e4f).SetGradient(Mix(c, black, 0.14f));
            image.SetColor(Mix(c, white, 0.12f));
            // The fill falls as k rises: with three colours, slice 2 fills 1/3 of the circle and
            // slice 1 fills 2/3.
            image.SetType(engine::ui::ImageType::Filled)
                .SetFillMethod(engine::ui::FillMethod::Radial)
                .SetFillAmount(static_cast<float>(count - k) / static_cast<float>(count));
            image.SetRaycastTarget(false);
        }
        // Slices go over the ball's own face, under its shade and gloss.
        for (auto& child : object.Children())
            if (child->Name().rfind("Slice", 0) == 0) child->SetSiblingIndex(0);
    }
    if (auto* ring = Ring.TryGet()) ring->SetColor(Mix(main, white, 0.1f));
    if (auto* spinner = LoadingImage.TryGet()) {
        spinner->GetTransform().SetLocalEulerAngles(glm::vec3(0));
        // Only a locked button with no video loaded spins. This has to be settled before the badge
        // below, which picks its sprite from the spinner's state.
        spinner->GetObject().SetActive(IsRewarded && !RewardedAds::IsRewardedLoaded());
    }
    if (auto* badge = RewardedImage.TryGet()) {
        const bool spinning = LoadingImage && LoadingImage->GetObject().ActiveSelf();
        if (auto sprite = spinning ? RewardedInactiveSprite : RewardedSprite) badge->SetSprite(sprite);
    }
    UpdateView();
}

void UIColor::UpdateView() {
    if (auto* badge = RewardedImage.TryGet()) badge->GetObject().SetActive(IsRewarded);
    if (auto* ring = Ring.TryGet()) ring->GetObject().SetActive(IsSelected);
    // The running tween is ended first, so that a quick change of selection does not leave two
    // tweens pulling at one scale.
    _scaleTween.Kill();
    auto tween = engine::Scale(GetObject(), IsSelected ? Scale : 1.0f, kSelectTime);
    // Without a curve the tween keeps its default ease.
    if (!SelectAnimCurve.Empty()) tween.SetEase(SelectAnimCurve);
    _scaleTween = tween;
}

void UIColor::Update() {
    auto* spinner = LoadingImage.TryGet();
    if (!spinner || !spinner->IsActiveAndEnabled()) return;
    auto& transform = spinner->GetTransform();
    auto euler = transform.LocalEulerAngles();
    // Scaled by the frame time, so the speed does not depend on the frame rate: at 60 frames a
    // second a step is about 3.7 degrees, and a full turn takes about 1.6 seconds.
    euler.z -= kSpinnerDegreesPerSecond * engine::Time::Delta();
    transform.SetLocalEulerAngles(euler);
}

// Covers only the change from waiting to ready. The way back, after a video has been shown, is
// handled in the callback of OnColorSelect.
void UIColor::OnRewardedLoaded() {
    if (auto* spinner = LoadingImage.TryGet()) spinner->GetObject().SetActive(false);
    if (auto* badge = RewardedImage.TryGet(); badge && RewardedSprite) badge->SetSprite(RewardedSprite);
}

void UIColor::OnColorSelect() {
    if (!IsRewarded) return SelectFree();
    RewardedAds::ShowRewardedVideo(
        [self = engine::Ref<UIColor>(this)](bool rewarded) {
            // The button may have been destroyed while the video ran, for instance by ClearButtons
            // at a level start, hence the Ref in place of a plain this.
            if (!self) return;
            if (rewarded) {
                if (auto* ads = AdManager::Instance()) ads->_timer = 0;
                // Cleared before SelectFree, whose UpdateView then hides the badge; later presses
                // on this button skip the video.
                self->IsRewarded = false;
                self->SelectFree();
            }
            // Whether a video is ready is a state shared by all buttons, so the spinners of the
            // other locked ones are brought up to date as well.
            for (UIColor* button : EveryColorButton())
                if (auto* spinner = button->LoadingImage.TryGet())
                    spinner->GetObject().SetActive(button->IsRewarded && !RewardedAds::IsRewardedLoaded());
            if (auto* badge = self->RewardedImage.TryGet(); badge && self->RewardedInactiveSprite)
                badge->SetSprite(self->RewardedInactiveSprite);
        },
        "select_color");
}

void UIColor::SelectFree() {
    // This button is among those reset, so its own flag has to be set after the loop; the last
    // UpdateView then replaces the shrink just started with the growth to the selected size.
    for (UIColor* button : EveryColorButton()) {
        button->IsSelected = false;
        button->UpdateView();
    }
    IsSelected = true;
    if (auto* tool = ToolForPick(); tool && Data) tool->PickUIColor(*Data, true);
    UpdateView();
}

// ---- the swatch ----

int UIColorSwatch::BackgroundIndexFor(int materialCount) {
    // Up to two materials share index 0, three give 1, five give 3. The result is not capped to
    // the number of backgrounds; past the end, OnLevelStart simply enables none.
    return std::max(materialCount, 2) - 2;
}

void UIColorSwatch::Start() {
    // The move is relative to the current position, so it must run once only: a second run would
    // lower the banner by another 45.
    if (IsWideScreen())
        if (auto* banner = ParentBanner.TryGet())
            banner->SetAnchoredPosition(banner->AnchoredPosition() - glm::vec2(0, kWideScreenDrop));
}

std::vector<UIColor*> UIColorSwatch::Buttons() const {
    std::vector<UIColor*> found;
    // Destroyed buttons are left out, so the result can be shorter than the stored list. The
    // pointers hold only until the next ClearButtons.
    for (const auto& button : _buttons)
        if (auto* b = button.TryGet()) found.push_back(b);
    return found;
}

void UIColorSwatch::ClearButtons() {
    for (auto& button : _buttons)
        if (auto* b = button.TryGet()) {
            // Tweens bound to the button end before it goes. It is destroyed at once so that old
            // buttons do not stand among the new ones when OnLevelStart walks the banner's
            // children.
            engine::Tweens::Kill(b->GetObject().Token());
            engine::Object::DestroyImmediate(b->GetObject());
        }
    _buttons.clear();
}

UIColor& UIColorSwatch::AddButton(engine::Object& parent, float x, bool centred) {
    UIColor& button = UiColorPrefab(parent);
    auto& rect = engine::ui::RectOf(button.GetObject());
    // This decides what x means: a distance from the parent's middle when centred, from its left
    // edge otherwise.
    if (centred)
        rect.SetAnchors({0.5f, 0.5f});
    else
        rect.SetAnchors({0, 1});
    rect.SetAnchoredPosition({x, kButtonY});
    _buttons.push_back(button);
    return button;
}

void UIColorSwatch::OnLevelStart(const std::vector<std::shared_ptr<engine::Material>>& materials,
                                 const std::vector<std::shared_ptr<LevelColor>>& extraColors,
                                 const std::vector<std::shared_ptr<LevelColor>>& nearerColors,
                                 const std::vector<std::shared_ptr<LevelColor>>& nearestColors) {
    const auto& config = GameConfig::Instance().Model;
    // 1. One row of the rewarded table per level, whether or not it is used.
    _drawnRow.clear();
    if (config.ColorSwatchRewardedList && !config.ColorSwatchRewardedList->empty()) {
        const auto& rows = *config.ColorSwatchRewardedList;
        _drawnRow = rows[Random::Range(0, static_cast<int>(rows.size()))];
    }
    // Taken once, before step 9 can paint the mark clear. Reading it again at a later level could
    // pick up that clear colour instead of the laid-out one.
    if (auto* image = RecommendedBackgroundsCentered.TryGet(); image && !_markTaken) {
        _markColor = image->Color();
        _markTaken = true;
    }
    // 2.
    if (config.ColorPickMode == 0 || (config.AccuracyMode == 1 && config.PlayMode == 0)) return Deactivate();
    if (!UiColorPrefab) {
        engine::LogError("UIColorSwatch: no button template");
        return;
    }
    // 3. to 5.
    ClearButtons();
    // Repeats count here but not for the buttons: materials A, A, B choose index 1 yet give two
    // buttons.
    const int background = BackgroundIndexFor(static_cast<int>(materials.size()));
    for (int i = 0; i < static_cast<int>(RecommendedBackgrounds.size()); ++i)
        if (auto* image = RecommendedBackgrounds[i].TryGet()) image->SetEnabled(i == background);
    // Compared by pointer and kept in level order, so the first non-null material becomes the
    // button selected at the start.
    std::vector<std::shared_ptr<engine::Material>> distinct;
    for (const auto& material : materials)
        if (material && std::find(distinct.begin(), distinct.end(), material) == distinct.end())
            distinct.push_back(material);
    const float w = UiColorWidth;
    const bool centred = config.AccuracyMode == 2;
    float x = Padding;
    auto* content = Content.TryGet();
    auto* banner = CenteredBanner.TryGet();
    // 6.
    if (centred) {
        if (auto* icon = ToolIcon.TryGet(); icon && icon->GetObject().Parent())
            icon->GetObject().Parent()->SetActive(false);
        // Signed: a level with no colours leaves the row empty rather than wrapping the count round.
        x = -(w + Spacing) * static_cast<float>(std::max<int>(static_cast<int>(distinct.size()) - 1, 0)) / 2;
        if (auto* image = RecommendedBackgroundsCentered.TryGet()) {
            // x is zero or negative here, so the width grows by one step for each further colour.
            // With the default sizes a step is 176: one colour gives 250, while three start at x =
            // -176 and give 250 + 352 = 602.
            RectOfComponent(*image).SetWidth(kCentredBaseWidth - 2 * x);
            image->SetColor(_markColor);
            image->SetEnabled(true);
        }
        if (banner) banner->SetWidth(kCentredBaseWidth - 2 * x);
        if (auto* image = ScrollImage.TryGet()) image->SetEnabled(false);
        // This also switches off the background enabled above, as the centred mark takes its
        // place.
        for (auto& image : RecommendedBackgrounds)
            if (auto* i = image.TryGet()) i->SetEnabled(false);
        if (content && content->Parent()) content->Parent()->SetActive(false);
        if (banner && banner->GetObject().Parent()) banner->GetObject().Parent()->SetActive(true);
    } else {
        if (auto* icon = ToolIcon.TryGet(); icon && icon->GetObject().Parent())
            icon->GetObject().Parent()->SetActive(true);
        if (content && content->Parent()) content->Parent()->SetActive(true);
        if (banner && banner->GetObject().Parent()) banner->GetObject().Parent()->SetActive(false);
    }
    engine::Object* levelParent = centred ? (banner ? &banner->GetObject() : nullptr) : content;
    // With no row to build in, the swatch is not activated.
    if (!levelParent) return;

    // 7. The level's own colours.
    bool first = true;
    for (const auto& material : distinct) {
        UIColor& button = AddButton(*levelParent, x, centred);
        auto record = std::make_shared<LevelColor>();
        auto data = std::make_shared<ColorData>();
        data->MaterialToCopyFrom = material;
        data->CopyFromMaterial();
        record->Colors.push_back(data);
        if (first) {
            // This only marks the button; the tool is not told of the colour here.
            button.IsSelected = true;
            FirstLevelColor = record;
            first = false;
        }
        button.SetData(record);
        x += w + Spacing;
    }
    // 8. Extra colours, some behind a rewarded video.
    const bool firstLevelBare = PlayerData::Instance().Model.CurrentLevel == 1 && config.FirstLevelNoExtraColors == 1;
    // x carries on from the level's own colours, so the extras follow them in the same strip.
    if (!centred && !firstLevelBare && content) {
        for (std::size_t k = 0; k < extraColors.size(); ++k) {
            UIColor& button = AddButton(*content, x, false);
            // Entries match the extras by index, and extras past the end of the row are free: a
            // row of 0, 1 with three extras locks only the second.
            button.IsRewarded = k < _drawnRow.size() && _drawnRow[k] == 1;
            button.SetData(extraColors[k]);
            x += w + Spacing;
        }
    }
    // 9. New colours, mixed in with the level's own.
    if (config.NewColorsMode >= 1 && banner) {
        std::vector<std::shared_ptr<LevelColor>> fresh = config.NewColorsMode == 1 ? nearerColors : nearestColors;
        // With no near colours given, the extras of exactly one dye stand in, since the level's
        // own buttons hold one dye each.
        if (fresh.empty())
            for (const auto& extra : extraColors)
                if (extra && extra->Colors.size() == 1) fresh.push_back(extra);
        for (const auto& color : fresh) {
            UIColor& button = AddButton(banner->GetObject(), x, true);
            button.SetData(color);
            x += w + Spacing;
        }
        const float n = static_cast<float>(fresh.size());
        std::vector<UIColor*> group;
        for (auto& child : banner->GetObject().Children())
            if (auto* button = child->GetComponent<UIColor>(); button && !child->IsDestroyed()) group.push_back(button);
        for (UIColor* button : group) {
            // The new buttons were added on the right, so the whole group moves left by half a
            // step for each. Three colours at -176, 0, 176 and two new ones at 352 and 528 move by
            // 176 and end up spread evenly from -352 to 352.
            auto& rect = RectOfComponent(*button);
            rect.SetAnchoredPosition(rect.AnchoredPosition() - glm::vec2((w / 2 + Spacing / 2) * n, 0));
        }
        if (!fresh.empty()) {
            for (UIColor* button : group) {
                // Each button trades places with a random one, perhaps itself. The set of
                // positions stays the same, so no gaps or overlaps arise, but Buttons() no longer
                // runs from left to right.
                UIColor* other = group[Random::Range(0, static_cast<int>(group.size()))];
                auto& a = RectOfComponent(*button);
                auto& b = RectOfComponent(*other);
                const glm::vec2 pa = a.AnchoredPosition();
                a.SetAnchoredPosition(b.AnchoredPosition());
                b.SetAnchoredPosition(pa);
            }
            if (config.FirstColorIsRight == 0) {
                // Found by position, because the shuffle moved the buttons without reordering the
                // list. The group cannot be empty here, as at least one new button was added. The
                // pick goes through OnColorSelect so that the tool receives the colour too.
                auto leftmost = std::min_element(group.begin(), group.end(), [](UIColor* a, UIColor* b) {
                    return RectOfComponent(*a).AnchoredPosition().x < RectOfComponent(*b).AnchoredPosition().x;
                });
                (*leftmost)->OnColorSelect();
            }
            // The mark of the level's own colours would give the answer away: it takes the banner's look, and as
            // it lies on the banner itself it is drawn clear, so that the banner's round ends show.
            if (auto* image = RecommendedBackgroundsCentered.TryGet()) {
                if (auto* bannerImage = ParentBanner ? ParentBanner->GetComponent<engine::ui::Image>() : nullptr)
                    image->SetSprite(bannerImage->GetSprite());
                image->SetColor({1, 1, 1, 0});
                RectOfComponent(*image).SetWidth(kCentredBackgroundWidth);
            }
            // x still counts from before the shift and lies one step past the last button: for the
            // five buttons above it is 704, which gives 2 * 704 - 500 = 908.
            banner->SetWidth(2 * x - kCentredBannerTrim);
        }
        // Comes after the shift and the shuffle, since it measures the final positions.
        FitCentredGroup();
    }
    // 10.
    if (content) {
        // The row ends one padding past its last button (x has already stepped a spacing beyond it).
        auto& rect = engine::ui::RectOf(*content);
        // Half a button is taken off because x marks button middles. With three buttons at 110,
        // 286 and 462, x ends at 638 and the width is 642: the last middle plus 70 for half a
        // button and 110 of padding.
        rect.SetWidth(x - Spacing + Padding - UiColorWidth / 2);
    }
    // 11.
    Activate();
    SetInputEnabled(false);
    _scrollTween.Kill();
    if (auto* scroll = Scroll.TryGet()) {
        // Starts at the far end and runs back to the first buttons, showing the whole strip on the
        // way.
        scroll->SetNormalizedPosition({1, 0});
        engine::Ref<engine::ui::ScrollView> ref = scroll;
        _scrollTween = engine::Value<float>(Token(), 1.0f, 0.0f, kScrollTime, [ref](float v) {
                           if (ref) ref->SetNormalizedPosition({v, ref->NormalizedPosition().y});
                       }).Then([this] { SetInputEnabled(true); });
    } else {
        // Without a scroll view the same wait still has to turn input back on, or the swatch would
        // stay dead to presses.
        _scrollTween = engine::DelayedCall(*this, kScrollTime, [this] { SetInputEnabled(true); });
    }
}

void UIColorSwatch::FitCentredGroup() {
    auto* banner = CenteredBanner.TryGet();
    auto* row = banner ? banner->GetObject().Parent() : nullptr;
    auto* background = ParentBanner.TryGet();
    if (!row || !background) return;
    // The reach is the farthest outer edge from the middle, with each button taken at its selected
    // size, as any of them may be picked later. For a button at 352 it is 352 + 70 * 1.18 = 434.6.
    float reach = 0;
    for (UIColor* button : Buttons())
        if (button->GetObject().Parent() == &banner->GetObject())
            reach = std::max(
                reach, std::abs(RectOfComponent(*button).AnchoredPosition().x) + UiColorWidth * 0.5f * button->Scale);
    const float room = background->Size().x * 0.5f - BannerMargin;
    // Only ever shrinks: a banner 800 wide leaves room for 370, so a reach of 434.6 gives about
    // 0.85. A group that fits gets 1, which also undoes the shrink of an earlier level.
    const float scale = reach > room ? room / reach : 1.0f;
    // Set on the banner's parent, so it does not clash with the selection tweens that scale the
    // buttons themselves.
    row->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
}

void UIColorSwatch::OnChangeToolButton() {
    // A bounce still running is brought to its end first, so that quick presses do not stack
    // bounces on the icon.
    _toolSequence.Complete();
    // Flipped even when there is no icon, so the flag changes on each press whatever can be drawn.
    _isDropperSelected = !_isDropperSelected;
    if (auto* icon = ToolIcon.TryGet()) {
        if (auto sprite = _isDropperSelected ? SyringeIcon : DropperIcon) icon->SetSprite(sprite);
        _toolSequence =
            engine::Sequence(*this)
                .Append(engine::Scale(icon->GetObject(), kIconBounce, kIconBounceTime).SetEase(engine::Ease::OutQuad))
                .Append(engine::Scale(icon->GetObject(), 1.0f, kIconBounceTime).SetEase(engine::Ease::InQuad));
    }
    if (auto* manager = LevelManager::Instance()) manager->ChangeTool();
}

}  // namespace tincture
