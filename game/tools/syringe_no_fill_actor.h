#pragma once

#include "game/tools/dyes_model.h"
#include "game/tools/syringe_actor.h"

namespace tincture {

// The syringe of accuracy mode: loaded once per level with all of the level's colours, stacked as layers in
// the order of the pieces and sized by the dye each piece takes (a level of more than four pieces gets more layers,
// of which the dye body shows the current one and the three after it). It pauses briefly with a highlight at each
// change of colour, never refills, and when empty moves the level on as the Next button would.
class SyringeNoFillActor : public SyringeActor {
public:
    tincture::DyesModel DyesModel;

    static constexpr int kLayerCount = 4;
    // A layer with less than this left snaps into the next one at a colour change.
    static constexpr float kSnapThreshold = 0.05f;
    static constexpr float kSnapInto = 0.01f;

    void Update() override;
    void OnInputDown(glm::vec2 position) override;
    void OnInput(glm::vec2 position) override;
    void OnInputUp(glm::vec2 position) override;
    void CheckFillAgain() override;
    void DyeUpdate() override;
    void UpdateDyeAmount() override;
    void OnLevelStart(const std::shared_ptr<engine::Material>& material) override;

    // The level's pieces take several syringes of dye, and this one tool holds them all.
    float ContentTime() const override;

    void CheckColorChanged();
    void CheckDyeAmountSnap();
    bool IsColorChanged() const { return _isColorChanged; }

    // The layers for the piece sizes, one per piece and at least four, in the level's distinct colours, repeated
    // when there are fewer colours than pieces.
    static tincture::DyesModel BuildLayers(const std::vector<float>& pieceSizes,
                                           const std::vector<glm::vec4>& distinctColors);

private:
    int ActiveLayer() const;
    void ShowLayers();

    glm::vec4 _prevColor{0};
    int _shownLayer = -1;
    // Full syringes of dye the tool holds: what the level's pieces take together.
    float _syringes = 1;
    // The material of each layer.
    std::vector<std::shared_ptr<engine::Material>> _layerMaterials;
    bool _isColorChanged = false;
    float _colorChangeSnapTimer = 0;
    engine::Tween _highlightIn, _highlightOut;
};

}  // namespace tincture
