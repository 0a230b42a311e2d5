/*
 * Checks the prototype tools in two ways: pure functions of the syringe controller are called
 * directly with worked values, while components are run frame by frame in a test scene. The scene
 * tests feed pointer events through an input object that the fixture lends to InputManager. A
 * press lasts across frames without further events until a release is applied, so hold times are
 * simply counted in frames. The emitter callbacks are replaced by counters, which shows when and
 * how often they fire.
 */
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/framework/input_manager.h"
#include "tests/engine/core/frames.h"
#include "tools/prototypes/injection.h"
#include "tools/prototypes/syringe_controller.h"

namespace tincture {
namespace {

using engine::InputEvent;

// The target is the start plus 2.5 times the pointer's travel since the drag began, held to the
// level's bounds. A travel of 0.1 in x gives 0.25. A travel of 1 would give 2.5 and stops at 0.4,
// while -1.1 stops at -0.8 on both axes. In z, 0.4 gives 1 and stops at 0.8. The height stays at
// 0.16.
TEST(PrototypeSyringe, ADragMovesTheTargetTwoAndAHalfTimesAsFarWithinTheLevel) {
    struct Case {
        glm::vec3 pointer, target;
    };
    const glm::vec3 start{0, 0.16f, 0}, dragStart{0.1f, 0, 0.1f};
    for (auto c : {Case{{0.2f, 0, 0.1f}, {0.25f, 0.16f, 0}}, Case{{1.1f, 0, 0.1f}, {0.4f, 0.16f, 0}},
                   Case{{-1, 0, -1}, {-0.8f, 0.16f, -0.8f}}, Case{{0.1f, 0, 0.5f}, {0, 0.16f, 0.8f}}})
        EXPECT_LT(glm::distance(SyringeController::DragTarget(start, dragStart, c.pointer, 0.16f), c.target), 1e-5f)
            << c.pointer.x << ", " << c.pointer.z;
}

// The ring shows the share of time still left: 0.5 of 1.5 s leaves two thirds, 240 degrees. For
// 0.1 the exact answer is 336, so float error must not turn it into a neighbouring degree.
TEST(PrototypeSyringe, TheRingShowsWholeDegrees) {
    EXPECT_EQ(SyringeController::RingArc(0, 1.5f), 360);
    EXPECT_EQ(SyringeController::RingArc(0.5f, 1.5f), 240);
    EXPECT_EQ(SyringeController::RingArc(0.1f, 1.5f), 336) << "336 and a bit";
}

class Prototype : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        InputManager::UseInput(&_input);
    }
    void TearDown() override {
        // InputManager holds a plain pointer to this fixture's member, so it is taken back before
        // the fixture goes away.
        InputManager::UseInput(nullptr);
        Frames::TearDown();
    }
    // One frame with these pointer events.
    void Step(std::vector<InputEvent> events = {}) {
        // The input frame is opened before the events are applied, so that they belong to the
        // frame that Run then plays.
        _input.BeginFrame();
        for (const auto& event : events) _input.Apply(event);
        Run(1);
    }
    void Hold(double seconds) {
        // Counts frames at 60 a second. Adding 0.5 rounds to the nearest, so 1.9 s gives 114
        // frames even if the product lands just below 114.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Step();
    }
    static InputEvent Down() { return {InputEvent::Type::PointerDown, engine::kInjectedPointer, {100, 100}}; }
    static InputEvent Up() { return {InputEvent::Type::PointerUp, engine::kInjectedPointer, {100, 100}}; }

    engine::Input _input;
};

TEST_F(Prototype, LeavingAnyColliderPullsTheNeedleOutOrEndsTheTouch) {
    engine::Object& syringe = engine::Object::Create("Syringe");
    auto& controller = engine::Object::Create("Controller", &syringe).AddComponent<SyringeController>();
    engine::Object& drop = engine::Object::Create("Drop");
    drop.SetTag("Color");
    auto& collider = drop.AddComponent<engine::SphereCollider>(0.1f, glm::vec3(0));

    controller.touchingObject = true;
    controller.touchTime = 1;
    controller.OnTriggerExit(collider);
    EXPECT_FALSE(controller.touchingObject) << "whatever it leaves";
    EXPECT_EQ(controller.touchTime, 0);
    EXPECT_FALSE(controller.animationActive);

    // With the needle inside, the exit starts the pull-out animation and leaves the touch flag
    // set, unlike the first half, where the touch ends at once.
    controller.isNeedleInside = true;
    controller.touchingObject = true;
    controller.OnTriggerExit(collider);
    EXPECT_TRUE(controller.animationActive) << "pulls out";
    EXPECT_TRUE(controller.touchingObject);
}

class Injection : public Prototype {
protected:
    CyringePoint& Point() {
        auto& point = engine::Object::Create("CyringePoint").AddComponent<CyringePoint>();
        point.ActivateEmitters = [this] { ++_on; };
        point.DeActivateEmitters = [this] { ++_off; };
        return point;
    }
    int _on = 0, _off = 0;
};

// The press itself takes one frame, so the checks fall at about 1.9 and 2.5 s, on either side of
// the two-second threshold. holdTimer is the depth of the push from 0 to 1; it runs back to 0
// after an early release. The second hold leaves about 1.5 s beyond the threshold, enough to reach
// 1.
TEST_F(Injection, AHoldOfMoreThanTwoSecondsPushesInAndOnlyAFullPushSwitchesTheEmittersOn) {
    auto& point = Point();
    Step({Down()});
    Hold(1.9);
    EXPECT_FALSE(point.isActiveCyringe);
    EXPECT_EQ(point.holdTimer, 0);
    Hold(0.6);
    EXPECT_TRUE(point.isActiveCyringe);
    EXPECT_GT(point.holdTimer, 0);
    EXPECT_LT(point.holdTimer, 1);
    Step({Up()});
    Hold(1);
    EXPECT_EQ(_on, 0) << "released before the push was through";
    EXPECT_GT(_off, 0);
    EXPECT_EQ(point.holdTimer, 0);
    EXPECT_TRUE(point.isMovable);

    Step({Down()});
    Hold(3.5);
    EXPECT_EQ(point.holdTimer, 1);
    EXPECT_GT(_on, 10) << "every frame of the hold once fully in";
}

// Directions 1, 2 and 3 turn about x, y and z at 50 degrees a second; the neighbouring values 0
// and 4 leave the object still.
TEST_F(Injection, ARotatorTurnsOnlyAboutAnAxisItNames) {
    struct Case {
        int direction;
        glm::vec3 axis;
    };
    for (auto c :
         {Case{0, glm::vec3(0)}, Case{1, {1, 0, 0}}, Case{2, {0, 1, 0}}, Case{3, {0, 0, 1}}, Case{4, glm::vec3(0)}}) {
        auto& rotator = engine::Object::Create("Rotator").AddComponent<Rotator>();
        rotator.direction = c.direction;
        RunSeconds(1);
        const glm::quat expected =
            c.direction == 0 || c.direction == 4 ? glm::quat(1, 0, 0, 0) : glm::angleAxis(glm::radians(50.0f), c.axis);
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 0.9999 allows about 1.6 degrees, more than the 0.83 degrees turned in one frame.
        EXPECT_GT(std::abs(glm::dot(rotator.GetTransform().Rotation(), expected)), 0.9999f) << c.direction;
    }
}

}  // namespace
}  // namespace tincture
