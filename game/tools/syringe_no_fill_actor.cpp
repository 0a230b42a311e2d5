/*
 * Spends one load of layered dye over a whole level: OnLevelStart turns the pieces into layers,
 * and DyeUpdate injects until DyeAmount reaches zero. Before injecting, CheckColorChanged looks
 * one frame ahead; if that frame would cross into another colour, it raises _isColorChanged, which
 * holds injection back until Update's timer runs out or a lift snaps to the next layer. Both ways
 * go through CheckDyeAmountSnap. UpdateDyeAmount has to follow a change of DyeAmount there,
 * because it refreshes the _prevColor that the look-ahead compares with.
 */
#include "game/tools/syringe_no_fill_actor.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/gfx/material.h"
#include "game/data/game_config.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/ui/ui_ingame.h"

namespace tincture {
namespace {

constexpr float kColorEpsilon = 1e-10f;
constexpr float kHighlightPeak = 0.85f;
constexpr float kHighlightIn = 0.1f;
constexpr float kHighlightOut = 0.9f;

bool Differs(glm::vec4 a, glm::vec4 b) {
    // Compares the squared distance, alpha included, so the limit of 1e-10 means colours 1e-5
    // apart; a single channel off by 1/255 already counts as different.
    glm::vec4 d = a - b;
    return glm::dot(d, d) >= kColorEpsilon;
}

glm::vec4 ColorOf(const engine::Material* material) {
    return material ? material->GetVector(ColorData::kMainColor) : glm::vec4(1);
}

void PressNext() {
    if (auto* hud = UIContext::GetElement<UIIngame>()) hud->OnNextButton();
}

}  // namespace

tincture::DyesModel SyringeNoFillActor::BuildLayers(const std::vector<float>& pieceSizes,
                                                    const std::vector<glm::vec4>& distinctColors) {
    tincture::DyesModel model;
    // Sizes {1, 3} give amounts 0.25, 0.75, 0 and 0: the padding layers hold no dye. Negative
    // sizes count as zero, and a total of zero leaves every amount at 0 instead of dividing by it.
    int count = std::max(kLayerCount, static_cast<int>(pieceSizes.size()));
    float total = 0;
    for (float size : pieceSizes) total += std::max(size, 0.0f);
    for (int i = 0; i < count; ++i) {
        DyeModel dye;
        float size = i < static_cast<int>(pieceSizes.size()) ? std::max(pieceSizes[i], 0.0f) : 0.0f;
        dye.Amount = total > 0 ? size / total : 0;
        if (!distinctColors.empty()) dye.Color = distinctColors[i % distinctColors.size()];
        dye.ShadowColor = kShadowTint;
        model.Dyes.push_back(dye);
    }
    return model;
}

void SyringeNoFillActor::OnLevelStart(const std::shared_ptr<engine::Material>& material) {
    SyringeActor::OnLevelStart(material);
    std::vector<float> sizes;
    _syringes = 1;
    std::vector<glm::vec4> distinct;
    std::vector<std::shared_ptr<engine::Material>> distinctMaterials;
    auto* levels = LevelManager::Instance();
    if (auto* level = levels ? levels->Level.TryGet() : nullptr) {
        // Each layer holds what its piece takes, and the tool all of it: one syringe's worth of dye, shared
        // out by footprints, would leave every piece mostly bare.
        const bool measured = level->pieceSyringes.size() == level->pieceSizes.size();
        // Without a measurement for each piece, the footprints set the layers' shares and the tool
        // counts one full syringe per piece.
        sizes = measured ? level->pieceSyringes : level->pieceSizes;
        _syringes = measured ? 0 : static_cast<float>(level->pieceSizes.size());
        if (measured)
            for (float syringes : level->pieceSyringes) _syringes += syringes;
        for (const auto& m : level->materials) {
            // Materials are told apart by pointer, not by colour, so two materials of the same
            // colour remain two entries.
            if (std::find(distinctMaterials.begin(), distinctMaterials.end(), m) != distinctMaterials.end()) continue;
            distinctMaterials.push_back(m);
            distinct.push_back(ColorOf(m.get()));
        }
    }
    DyesModel = BuildLayers(sizes, distinct);
    _layerMaterials.clear();
    for (size_t i = 0; i < DyesModel.Dyes.size() && !distinctMaterials.empty(); ++i)
        _layerMaterials.push_back(distinctMaterials[i % distinctMaterials.size()]);
    // No layer has this index, so ShowLayers writes the new level's colours even when it starts at
    // layer 0 again.
    _shownLayer = -1;
    ShowLayers();
    _currentColor = ColorOf(material.get());
    _prevColor = _currentColor;
    _isColorChanged = false;
}

float SyringeNoFillActor::ContentTime() const {
    // Pieces that take 1.5 and 2.5 syringes make the load last four times FullDyeTime; the floor
    // of 1 covers a level with no pieces.
    return FullDyeTime() * std::max(_syringes, 1.0f);
}

int SyringeNoFillActor::ActiveLayer() const {
    // The subtraction is valid only while GetActiveDye returns a pointer into DyesModel.Dyes
    // itself; null falls back to layer 0.
    const DyeModel* active = DyesModel.GetActiveDye(DyeAmount);
    return active ? static_cast<int>(active - DyesModel.Dyes.data()) : 0;
}

// The dye body shows four layers: the current one (with everything used below it) and the three after it.
void SyringeNoFillActor::ShowLayers() {
    auto* material = DyeMaterial();
    if (!material || DyesModel.Dyes.empty()) return;
    int first = std::max(ActiveLayer(), 0);
    const auto& dyes = DyesModel.Dyes;
    if (static_cast<int>(dyes.size()) <= kLayerCount) first = 0;
    if (first == _shownLayer) return;
    _shownLayer = first;
    float below = 0;
    for (int i = 0; i < first; ++i) below += dyes[i].Amount;
    glm::vec4 shares(0);
    for (int slot = 0; slot < kLayerCount; ++slot) {
        int i = first + slot;
        if (i >= static_cast<int>(dyes.size())) break;
        // With six layers and the third current, slot 0 shows the sum of the first three amounts
        // and slots 1 to 3 show the others. Slots past the last layer keep a share of 0.
        shares[slot] = dyes[i].Amount + (slot == 0 ? below : 0);
        if (slot == 0)
            material->SetColor(ColorData::kMainColor, dyes[i].Color);
        else
            material->SetColor(fmt::format("_Color{}", slot), dyes[i].Color);
        material->SetColor(slot == 0 ? std::string("_SColor") : fmt::format("_SColor{}", slot), kShadowTint);
    }
    material->SetVector("_DyePercentages", shares);
}

void SyringeNoFillActor::Update() {
    SyringeActor::Update();
    if (!_isColorChanged) return;
    _colorChangeSnapTimer += engine::Time::Delta();
    if (_colorChangeSnapTimer > GameConfig::Instance().Model.ColorChangeSnapTime) {
        // Cleared before the snap, which returns early when the layer still has 0.05 or more left
        // and would otherwise leave the injection paused.
        _isColorChanged = false;
        CheckDyeAmountSnap();
    }
}

void SyringeNoFillActor::OnInputDown(glm::vec2 position) {
    SyringeActor::OnInputDown(position);
}

void SyringeNoFillActor::OnInput(glm::vec2 /*position*/) {
    _inputTimer += engine::Time::Delta();
    if (_isMovable) Move();
    HoldOverPiece();
}

void SyringeNoFillActor::OnInputUp(glm::vec2 /*position*/) {
    ReleaseStart();
    CheckDyeAmountSnap();
    ReleaseEnd();
}

void SyringeNoFillActor::CheckFillAgain() {}

void SyringeNoFillActor::DyeUpdate() {
    CheckColorChanged();
    if (_isColorChanged) return;
    InjectionFrame(false);
    if (DyeAmount <= 0) {
        _isAutoFillStarted = false;
        StopDying();
        PressNext();
    }
}

void SyringeNoFillActor::UpdateDyeAmount() {
    SetPistonAndSize();
    if (DyesModel.Dyes.empty()) return;
    _currentColor = DyesModel.GetCurrentColor(DyeAmount);
    // The reports name the layer's own colour.
    if (int layer = ActiveLayer(); layer >= 0 && layer < static_cast<int>(_layerMaterials.size()))
        _currentMaterial = _layerMaterials[layer];
    // Has to come before _prevColor is overwritten. Restarting the timer here gives the next
    // colour change its full pause.
    if (Differs(_currentColor, _prevColor)) _colorChangeSnapTimer = 0;
    _prevColor = _currentColor;
    ShowLayers();
}

void SyringeNoFillActor::CheckColorChanged() {
    if (_isColorChanged) return;
    // The dye one frame would use: at 0.02 s a frame and a content time of 20 s, that is 0.001 of
    // the load. Neighbouring layers of equal colour cause no pause.
    float predicted = std::max(DyeAmount - engine::Time::Delta() / ContentTime(), 0.0f);
    if (!Differs(DyesModel.GetCurrentColor(predicted), _prevColor)) return;
    _isColorChanged = true;
    auto setHighlight = [this](float value) {
        if (auto* material = DyeMaterial()) material->SetFloat("_Highlight", value);
    };
    _highlightIn = engine::Value<float>(Token(), 0.0f, kHighlightPeak, kHighlightIn, setHighlight);
    _highlightOut = engine::Value<float>(Token(), kHighlightPeak, 0.0f, kHighlightOut, setHighlight);
}

void SyringeNoFillActor::CheckDyeAmountSnap() {
    // An empty tool has moved on already: a later lift must not press Next again.
    if (DyeAmount <= 0) return;
    float left = DyesModel.GetDifferenceAmount(DyeAmount);
    if (left >= kSnapThreshold) return;
    // Goes slightly past the boundary so that the next layer becomes current: with 0.52 in the
    // tool and 0.02 left in the layer, the amount drops to 0.49. In the last layer the clamp makes
    // it 0, which ends the level below.
    DyeAmount = std::max(DyeAmount - (left + kSnapInto), 0.0f);
    UpdateDyeAmount();
    _isColorChanged = false;
    if (DyeAmount <= 0) {
        StopDying();
        PressNext();
    }
}

}  // namespace tincture
