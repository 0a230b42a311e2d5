#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/data/color_data.h"
#include "game/framework/ui_element.h"

namespace engine {
class Material;
class Object;
namespace ui {
class Image;
class RectTransform;
class ScrollView;
class Sprite;
}  // namespace ui
}  // namespace engine

namespace tincture {

// One colour button of the swatch: a glossy ball of one to three colours, with a rewarded badge and a
// spinner while its video is not ready.
class UIColor : public engine::Component {
public:
    std::shared_ptr<LevelColor> Data;
    engine::Ref<engine::ui::Image> ColorImage;
    engine::Ref<engine::ui::Image> RewardedImage;
    engine::Ref<engine::ui::Image> LoadingImage;
    // The selection ring.
    engine::Ref<engine::ui::Image> Ring;
    std::shared_ptr<engine::ui::Sprite> RewardedSprite;
    std::shared_ptr<engine::ui::Sprite> RewardedInactiveSprite;
    bool IsRewarded = false;
    bool IsSelected = false;
    float Scale = 1.18f;
    engine::Curve SelectAnimCurve;

    static constexpr float kSelectTime = 0.3f;
    static constexpr float kSpinnerDegreesPerSecond = 220;

    void SetData(std::shared_ptr<LevelColor> record);
    void UpdateView();
    void OnColorSelect();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardedLoaded();
    void SelectFree();
    engine::Tween _scaleTween;
};

// The strip of colour buttons under the model, rebuilt for each level, and the syringe/dropper toggle.
class UIColorSwatch : public UIElement {
public:
    engine::Ref<engine::Object> Content;
    engine::Ref<engine::ui::RectTransform> ParentBanner;
    engine::Ref<engine::ui::RectTransform> CenteredBanner;
    std::vector<engine::Ref<engine::ui::Image>> RecommendedBackgrounds;
    engine::Ref<engine::ui::Image> RecommendedBackgroundsCentered;
    engine::Ref<engine::ui::Image> ToolIcon;
    engine::Ref<engine::ui::Image> ScrollImage;
    engine::Ref<engine::ui::ScrollView> Scroll;
    // Builds one button under the parent (the template), and the template's width.
    std::function<UIColor&(engine::Object& parent)> UiColorPrefab;
    float UiColorWidth = 140;
    float Spacing = 36;
    float Scaling = 1;
    float Padding = 110;
    // Room kept free at each end of the banner when the centred group is fitted in.
    float BannerMargin = 30;
    std::shared_ptr<LevelColor> FirstLevelColor;
    std::shared_ptr<engine::ui::Sprite> SyringeIcon;
    std::shared_ptr<engine::ui::Sprite> DropperIcon;
    bool _isDropperSelected = false;
    engine::Sequence _toolSequence;

    static constexpr float kButtonY = -97.82f;
    static constexpr float kScrollTime = 1;
    static constexpr float kWideScreenDrop = 45;
    static constexpr float kCentredBaseWidth = 250;
    static constexpr float kCentredBackgroundWidth = 4000;
    static constexpr float kCentredBannerTrim = 500;
    static constexpr float kIconBounce = 1.2f;
    // Half the width of a selected button's ring, as a share of the button's width.
    static constexpr float kRingShare = 0.67f;
    static constexpr float kIconBounceTime = 0.2f;

    // The index of the background that serves a level of that many materials (repeats included).
    static int BackgroundIndexFor(int materialCount);

    void OnLevelStart(const std::vector<std::shared_ptr<engine::Material>>& materials,
                      const std::vector<std::shared_ptr<LevelColor>>& extraColors,
                      const std::vector<std::shared_ptr<LevelColor>>& nearerColors,
                      const std::vector<std::shared_ptr<LevelColor>>& nearestColors);
    void OnChangeToolButton();

    // Every button of this level, in the order built.
    std::vector<UIColor*> Buttons() const;
    // The row of extra colours drawn at the last level start.
    const std::vector<int>& DrawnRewardedRow() const { return _drawnRow; }

    void Start() override;

private:
    void ClearButtons();
    // Shrinks the centred group about its middle when it is wider than the banner.
    void FitCentredGroup();
    UIColor& AddButton(engine::Object& parent, float x, bool centred);

    engine::Tween _scrollTween;
    std::vector<engine::Ref<UIColor>> _buttons;
    std::vector<int> _drawnRow;
    glm::vec4 _markColor{1};  // the centred mark's own colour, as laid out
    bool _markTaken = false;
};

}  // namespace tincture
