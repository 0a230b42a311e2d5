/*
 * Picks the camera's play pose once at start, then tweens between it and the end pose. Start has
 * to come before OnGameStart, because it records the pose that OnGameStart returns to. A screen
 * above the aspect limit gets fixed poses; otherwise the scene's own pose is kept, shifted along z
 * when accuracy is measured.
 */
#include "game/presentation/camera_manager.h"

#include <cmath>

#include "engine/gfx/camera.h"
#include "game/data/game_config.h"

namespace tincture {
namespace {

// The wide-screen play pose.
constexpr glm::vec3 kWidePosition{0, 12.57f, -5.69f};
constexpr glm::vec3 kWideRotation{66.263f, 0, 0};
constexpr float kWideFieldOfView = 9;
constexpr glm::vec3 kWideEndPosition{0, 11.67f, -4.27f};
// Accuracy mode 2 shows the reference beside the model: the camera stands back and the floor moves over.
constexpr glm::vec3 kWideComparePosition{0, 13.66f, -6.07f};
constexpr glm::vec3 kCompareFloorPosition{0.881f, 2, -1.03f};
constexpr glm::vec3 kCompareFloorScale{1.1f, 1, 1.012f};
// With accuracy measured the model sits a little further up the screen, clear of the results.
constexpr float kWideAccuracyShift = 0.18f;
constexpr float kNarrowAccuracyShift = 0.11f;

// Brings each angle into one turn from 0: 400 becomes 40 and -30 becomes 330. fmod keeps the sign
// of its input, hence the added turn.
glm::vec3 Wrap360(glm::vec3 degrees) {
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0) degrees[i] += 360.0f;
    }
    return degrees;
}

}  // namespace

void CameraManager::Start() {
    _cam = GetComponent<engine::Camera>();
    auto& transform = GetTransform();
    const int accuracyMode = GameConfig::Instance().Model.AccuracyMode;
    // Without a camera the aspect equals the limit, so the strict comparison takes the narrow
    // branch.
    const float aspect = _cam ? _cam->Aspect() : kWideAspect;
    if (aspect > kWideAspect) {
        glm::vec3 position = kWidePosition;
        transform.SetEulerAngles(kWideRotation);
        if (_cam) _cam->fieldOfView = kWideFieldOfView;
        GameEndPosition = kWideEndPosition;
        if (accuracyMode == 1) _accuracyShiftZ = kWideAccuracyShift;
        // Mode 1 ends at z = -5.69 + 0.18 = -5.51; for mode 2 the compare position replaces this
        // result below.
        if (accuracyMode >= 1) position.z += kWideAccuracyShift;
        if (accuracyMode == 2) {
            position = kWideComparePosition;
            if (auto* floor = Floor.TryGet()) {
                floor->GetTransform().SetLocalPosition(kCompareFloorPosition);
                floor->GetTransform().SetLocalScale(kCompareFloorScale);
            }
        }
        transform.SetPosition(position);
    } else if (accuracyMode >= 1) {
        if (accuracyMode == 1) _accuracyShiftZ = kNarrowAccuracyShift;
        transform.SetPosition(transform.Position() + glm::vec3(0, 0, kNarrowAccuracyShift));
    }
    // Read back only after all placement, so the stored pose includes the accuracy shift.
    _initialPos = transform.Position();
    _initialRot = Wrap360(transform.EulerAngles());
}

void CameraManager::OnGameStart() {
    MoveTo(_initialPos, _initialRot);
}

void CameraManager::OnGameEnd() {
    MoveTo(GameEndPosition, GameEndRotation);
}

void CameraManager::MoveTo(glm::vec3 position, glm::vec3 eulerDegrees) {
    // Stops a move still under way, so that two tweens do not write the same transform.
    _anim.Kill();
    auto& object = GetObject();
    auto& transform = GetTransform();
    const glm::quat target = engine::Transform::QuatFromEuler(eulerDegrees);
    _anim = engine::Sequence(*this);
    _anim.Append(engine::Move(object, position, AnimTimer))
        .Join(engine::Value<glm::quat>(
            object.Token(), [&transform] { return transform.Rotation(); },
            [&transform](glm::quat q) { transform.SetRotation(q); }, target, AnimTimer));
}

}  // namespace tincture
