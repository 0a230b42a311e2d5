#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Animator;
}

namespace tincture {

class SyringeActor;

// The trailer scene: makes the tool from its template and activates one of the level roots placed in the
// scene, each piece with a solver of its own.
class Marketing3DManager : public SceneSingleton<Marketing3DManager> {
public:
    int LEVELID = 0;
    // Makes the tool.
    std::function<SyringeActor&()> Syringe;
    engine::Ref<SyringeActor> ActiveSyringe;
    std::vector<engine::Ref<engine::Object>> Levels;

    void Start() override;
    void ActivateLevel();
    // The root that LEVELID chooses, or nullptr with an error line.
    engine::Object* ChosenLevel() const;
};

// Sways the trailer camera with the tool: sideways and turning toward the side the tool is on, and up with it,
// each in proportion to how far out it is, up to MAX.
class Marketing3DCam : public engine::Component {
public:
    glm::vec3 Offset{0};
    glm::vec3 OffsetRotation{0};
    float MAX = 1;
    glm::vec3 InitPos{0};
    glm::vec3 InitRot{0};

    static constexpr float kFollow = 0.2f;

    void Start() override;
    void LateUpdate() override;

    struct Pose {
        glm::vec3 position;
        glm::vec3 euler;
    };
    // Where the camera heads with the tool at p.
    Pose Target(glm::vec3 p) const;

private:
    bool _missingManagerLogged = false;
};

// A hand that holds the scene's tool; its fingers press as the tool empties.
class MarketingHand : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    glm::vec3 LocalPosition{0.421f, 1.347f, -0.443f};
    glm::vec3 LocalRotation{68.23f, -15.68f, -13.7f};
    engine::Ref<SyringeActor> Syringe;

    void Awake() override;
    void Update() override;
    void BindToHand();
};

}  // namespace tincture
