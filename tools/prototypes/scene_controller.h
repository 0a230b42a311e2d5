#pragma once

#include <glm/vec4.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

class ColorPalette;
class LevelPrefabController;
class SyringeController;

// Runs the prototype level scene: builds the level, fills the syringe with the level's first colour, wires
// the level's and the syringe's callbacks to its own operations and starts the level.
class SceneController : public engine::Component {
public:
    engine::Ref<SyringeController> syringeController;
    engine::Ref<LevelPrefabController> levelPrefabController;
    int level = 1;
    engine::Ref<ColorPalette> colorPalette;
    // The settings panel.
    engine::Ref<engine::Object> settings;

    void Start() override;

    void CheckEmitterActive();
    void AutoFill();
    void LevelEnd() {}
    void SyringeColliderDisable();
    void SyringeColliderActive();
    void NextPiece();
    void OpenSettings();
    void CloseSettings();
    glm::vec4 ReturnCurrentColor() const;
};

}  // namespace tincture
