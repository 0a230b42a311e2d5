/*
 * Builds a level at the start and connects it to the syringe already in the scene. After that,
 * control passes through callbacks: the level can switch the syringe's collider off, and the
 * syringe can ask for an automatic fill or for its emitter to be checked. The later operations
 * test their references first and do nothing when the target is gone.
 */
#include "tools/prototypes/scene_controller.h"

#include "engine/core/scene.h"
#include "game/level/color_palette.h"
#include "game/level/level_prefab_controller.h"
#include "tools/prototypes/syringe_controller.h"
#include "tools/stage/dev_stage.h"

namespace tincture {

void SceneController::Start() {
    // 1.
    engine::Object* built = stage::InstantiateLevel(level);
    if (!built) return;
    // 2.
    syringeController = engine::FindObjectOfType<SyringeController>();
    levelPrefabController = built->GetComponent<LevelPrefabController>();
    auto* syringe = syringeController.TryGet();
    auto* levelController = levelPrefabController.TryGet();
    if (!syringe || !levelController) {
        engine::LogError("SceneController: the scene needs a SyringeController and a level");
        return;
    }
    if (auto* palette = colorPalette.TryGet()) palette->SetData(levelController->materials);
    // The level's first material fills the syringe; a level without materials leaves it as it was.
    if (!levelController->materials.empty()) syringe->FillColor(levelController->materials.front());
    // 3.
    levelController->SyringeColliderDisable = [this] { SyringeColliderDisable(); };
    levelController->LevelEnd = [this] { LevelEnd(); };
    syringe->AutoFill = [this] { AutoFill(); };
    syringe->CheckEmitterActive = [this] { CheckEmitterActive(); };
    // 4.
    levelController->StartLevel();
}

void SceneController::CheckEmitterActive() {
    auto* syringe = syringeController.TryGet();
    if (!syringe) return;
    // The emitter needs both fluid left and the needle inside. Once it runs, the collider goes
    // off, and the other branch does not turn it back on; SyringeColliderActive does.
    if (syringe->ReturnIsFluidRemain() && syringe->IsNeedleInside()) {
        syringe->ActivateEmitter();
        syringe->SyringeColliderDisable();
    } else {
        syringe->DeActivateEmitter();
    }
}

void SceneController::AutoFill() {
    if (auto* levelController = levelPrefabController.TryGet()) levelController->AutoFill();
}

void SceneController::SyringeColliderDisable() {
    if (auto* syringe = syringeController.TryGet()) syringe->SyringeColliderDisable();
}

void SceneController::SyringeColliderActive() {
    if (auto* syringe = syringeController.TryGet()) syringe->SyringeColliderActive();
}

void SceneController::NextPiece() {
    if (auto* levelController = levelPrefabController.TryGet()) levelController->PressQ();
}

void SceneController::OpenSettings() {
    if (auto* panel = settings.TryGet()) panel->SetActive(true);
}

void SceneController::CloseSettings() {
    if (auto* panel = settings.TryGet()) panel->SetActive(false);
}

glm::vec4 SceneController::ReturnCurrentColor() const {
    auto* syringe = syringeController.TryGet();
    // White stands in when there is no syringe.
    return syringe ? syringe->ReturnCurrentColor() : glm::vec4(1);
}

}  // namespace tincture
