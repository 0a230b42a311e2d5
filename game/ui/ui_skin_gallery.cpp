/*
 * Builds the grid of tool models when the screen opens, lets a tap choose one, and destroys the
 * cells when it closes. The chosen model lives in the player record, not in the screen: a tap
 * writes and saves it there, then has each gallery screen redraw its cells and header from the
 * record. Opening switches dye input off and hides the scene behind; Deactivate undoes both, so
 * the two calls must stay paired.
 */
#include "game/ui/ui_skin_gallery.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/player_data.h"
#include "game/framework/input_manager.h"
#include "game/framework/ui_context.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/haptic_manager.h"
#include "game/tools/tool_models.h"
#include "game/ui/gallery_layout.h"
#include "game/ui/ui_gallery.h"

namespace tincture {
namespace {

using engine::ui::RectOf;

void Click() {
    if (auto* audio = AudioManager::Instance()) audio->OnClick();
}

void SetShown(engine::Object* part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

std::shared_ptr<engine::ui::Sprite> SkinSprite(int id) {
    const std::string skin = fmt::format("Skins/{}.svg", id);
    if (engine::Resources::Exists(skin)) return engine::ui::Sprite::Load(skin);
    const std::string icon = fmt::format("UITool/{}.svg", id);
    if (engine::Resources::Exists(icon)) return engine::ui::Sprite::Load(icon);
    // A null result is allowed: SetData and Refresh hand it on to the image, which then has no
    // picture for that model.
    return nullptr;
}

// ---- a skin ----

void UISkin::SetData(int id, bool isSelected) {
    Id = id;
    IsSelected = isSelected;
    SetShown(RewardedImage.TryGet(), false);
    SetShown(LockedImage.TryGet(), false);
    SetShown(QuestionMark.TryGet(), false);
    if (auto* image = SkinImage.TryGet()) {
        // A picture that was loaded once is kept: setting it again would draw it again.
        if (auto sprite = SkinSprite(id); image->GetSprite() != sprite) image->SetSprite(std::move(sprite));
        image->GetObject().SetActive(true);
    }
    if (auto* name = NameText.TryGet()) name->SetText(ToolModelName(id));
    SetShown(SelectedImage.TryGet(), isSelected);
    SetShown(CompletedImage.TryGet(), !isSelected);
}

void UISkin::OnSelected() {
    Click();
    if (auto* mark = SelectedImage.TryGet()) {
        // Ends a swell still running from an earlier tap, so that two sets of scale tweens do not
        // pull on the same mark.
        engine::Tweens::Kill(*mark, true);
        engine::Scale(*mark, kSelectSwell, kSelectTime).SetEase(engine::Ease::OutQuad);
        // The return waits for the swell to finish: the mark grows to 1.1 in the first 0.2 s and
        // is back at 1 after 0.4 s.
        engine::Scale(*mark, 1, kSelectTime).SetDelay(kSelectTime).SetEase(engine::Ease::InQuad);
    }
    if (auto* haptics = HapticManager::Instance()) haptics->Haptic(HapticPreset::LightImpact, false);
    // The record must change before the refresh below, which reads the chosen model from it to
    // move the mark from the old cell to this one.
    PlayerData::Instance().Model.ModelIndex = Id;
    PlayerData::SaveData();
    for (auto* screen : UIContext::GetElements<UISkinGallery>()) screen->Refresh();
}

// ---- the screen ----

void UISkinGallery::Activate() {
    _activateSeq.Complete();
    ReportOpenWindow("skin");
    if (auto* input = InputManager::Instance()) input->IsInputDisabled = true;
    // Activating twice without closing would otherwise leave the earlier cells under the new ones.
    DestroySkins();

    _yPos = _paddingTop;
    const GalleryMetrics metrics{.levelSize = _levelSize, .spacing = _spacing, .yPaddingItem = _yPaddingItem};
    const int chosen = PlayerData::Instance().Model.ModelIndex;
    // Without a content rectangle or a template no cells are made, but the screen still opens and
    // its header is still filled.
    if (auto* content = Content.TryGet(); content && SkinTemplate) {
        const auto& ids = ToolModelIds();
        for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
            UISkin& skin = SkinTemplate(content->GetObject());
            skin.GetObject().SetName(fmt::format("Skin{}", ids[i]));
            RectOf(skin.GetObject()).SetAnchoredPosition({metrics.CellX(i), -_yPos});
            // Two cells share a row, so the offset grows after the odd index: cells 0 and 1 sit at
            // y -690, cells 2 and 3 one row step lower.
            if (i % 2 == 1) _yPos += metrics.RowStep();
            skin.SetData(ids[i], ids[i] == chosen);
            _skins.emplace_back(&skin);
        }
        content->SetHeight(_yPos + _paddingTop);
    }
    _isOpen = true;
    UIElement::Activate();
    HideSceneBehind(true);
    _isOpenedOnce = true;
    // Fills the header with the chosen model's picture and name, which the loop above does not
    // touch.
    Refresh();
}

void UISkinGallery::Refresh() {
    const int chosen = PlayerData::Instance().Model.ModelIndex;
    for (auto& ref : _skins)
        if (auto* skin = ref.TryGet()) skin->SetData(skin->Id, skin->Id == chosen);
    if (auto* image = ChosenImage.TryGet()) image->SetSprite(SkinSprite(chosen));
    if (auto* name = ChosenName.TryGet()) name->SetText(ToolModelName(chosen));
}

void UISkinGallery::Deactivate() {
    if (auto* input = InputManager::Instance()) input->IsInputDisabled = false;
    _activateSeq.Complete();
    _animSeq.Kill();
    _isOpen = false;
    UIElement::Deactivate();
    HideSceneBehind(false);
    DestroySkins();
}

void UISkinGallery::DestroySkins() {
    for (auto& ref : _skins)
        if (auto* skin = ref.TryGet()) {
            skin->GetObject().SetActive(false);
            engine::Object::Destroy(skin->GetObject());
        }
    _skins.clear();
}

void UISkinGallery::OnGalleryButton() {
    Click();
    // This screen closes first because Deactivate switches input on and shows the scene again; run
    // after the gallery opens, it would override what the gallery had set for either.
    Deactivate();
    if (auto* gallery = UIContext::GetElement<UIGallery>()) gallery->ActivateWithoutAnim();
}

}  // namespace tincture
