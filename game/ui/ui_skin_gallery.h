#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine::ui {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine::ui

namespace tincture {

// One tool model in the skin gallery. Every model can be picked; the rewarded badge, the lock and the question
// mark stay hidden.
class UISkin : public engine::Component {
public:
    int Id = 0;
    bool IsSelected = false;

    engine::Ref<engine::ui::Image> SkinImage;
    engine::Ref<engine::Object> SelectedImage;
    engine::Ref<engine::Object> CompletedImage;
    engine::Ref<engine::Object> RewardedImage;
    engine::Ref<engine::Object> LockedImage;
    engine::Ref<engine::Object> QuestionMark;
    engine::Ref<engine::ui::Text> NameText;

    static constexpr float kSelectSwell = 1.1f;
    static constexpr float kSelectTime = 0.2f;

    void SetData(int id, bool isSelected);
    void OnSelected();
};

// The skin gallery: every tool model, the one in use marked. Opened from the gallery's skin button; its gallery
// button goes back.
class UISkinGallery : public UIElement {
public:
    engine::Ref<engine::ui::RectTransform> Content;
    std::function<UISkin&(engine::Object& under)> SkinTemplate;
    // The model in use, large, in the screen's header.
    engine::Ref<engine::ui::Image> ChosenImage;
    engine::Ref<engine::ui::Text> ChosenName;

    float _levelSize = 420;
    float _spacing = 1.0f / 7;
    float _paddingTop = 690;
    float _yPaddingItem = 1;

    void Activate() override;
    void Deactivate() override;
    void OnGalleryButton();

    bool IsOpen() const { return _isOpen; }
    const std::vector<engine::Ref<UISkin>>& Skins() const { return _skins; }
    // Every cell shows whether it is the model in use.
    void Refresh();

private:
    void DestroySkins();

    float _yPos = 0;
    bool _isOpenedOnce = false;
    bool _isOpen = false;
    engine::Tween _activateSeq;
    engine::Tween _animSeq;
    std::vector<engine::Ref<UISkin>> _skins;
};

// A tool model's picture for the skin gallery ("Skins/{id}"), or its icon where there is none.
std::shared_ptr<engine::ui::Sprite> SkinSprite(int id);

}  // namespace tincture
