#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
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

// One colour button of the swatch.
class UIColor : public engine::Component {
public:
    std::shared_ptr<LevelColor> Data;
    engine::ui::Image* ColorImage = nullptr;
    engine::ui::Image* RewardedImage = nullptr;
    engine::ui::Image* LoadingImage = nullptr;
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
    void PickFree();
    engine::Tween _scaleTween;
};

// The strip of colour buttons under the model, rebuilt for each level, and the syringe/dropper toggle.
class UIColorSwatch : public UIElement {
public:
    engine::Object* Content = nullptr;
    engine::ui::RectTransform* ParentBanner = nullptr;
    engine::ui::RectTransform* CenteredBanner = nullptr;
    std::vector<engine::ui::Image*> RecommendedBackgrounds;
    engine::ui::Image* RecommendedBackgroundsCentered = nullptr;
    engine::ui::Image* ToolIcon = nullptr;
    engine::ui::Image* ScrollImage = nullptr;
    engine::ui::ScrollView* Scroll = nullptr;
    // Builds one button under the parent (the template).
    std::function<UIColor&(engine::Object& parent)> UiColorPrefab;
    float UiColorWidth = 150;
    float Spacing = 24;
    float Scaling = 1;
    float Padding = 100;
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

    // The index of the background that serves a level of that many materials (repeats included).
    static int BackgroundIndexFor(int materialCount);

    void OnLevelStart(const std::vector<std::shared_ptr<engine::Material>>& materials,
                      const std::vector<std::shared_ptr<LevelColor>>& extraColors,
                      const std::vector<std::shared_ptr<LevelColor>>& nearerColors,
                      const std::vector<std::shared_ptr<LevelColor>>& nearestColors);
    void OnChangeToolButton();

    // Every button built for this level, in the order built.
    std::vector<UIColor*> Buttons() const;

    void Start() override;

private:
    void ClearButtons();
    UIColor& AddButton(engine::Object& parent, float x, bool centred);

    engine::Tween _scrollTween;
};

}  // namespace tincture
