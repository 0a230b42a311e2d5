/*
 * Checks the tools used for trailer shots: the camera's sway after the tool, a helper that
 * replaces single vector components, and the choice of a level by number. The first two are pure
 * calculations compared within a small distance. The level choice needs objects in a scene and is
 * judged by the returned object and the logged errors.
 */
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"
#include "tools/trailer/marketing_3d_manager.h"
#include "tools/trailer/marketing_syringe.h"

namespace tincture {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The tool's distance divided by MAX, capped at 1, scales both offsets. At x 0.25 of 0.5 half is
// applied: x 0.05, height 1 + 0.1, pitch 60 + 5, yaw 10. A tool on the left flips the sideways
// shift and the yaw, while height and pitch still rise, even for a tool below. A MAX of 0 gives
// the start pose instead of dividing by zero.
TEST(Marketing3DCam, SwaysTowardTheToolsSideInProportionUpToMax) {
    struct Case {
        const char* name;
        float max;
        glm::vec3 tool;
        glm::vec3 position, euler;
    };
    // Start pose (0, 1, -5) looking down by 60 degrees; offsets (0.1, 0.2, 0) and (10, 20, 0) degrees.
    for (auto c : {
             Case{"halfway right", 0.5f, {0.25f, 0.25f, 0}, {0.05f, 1.1f, -5}, {65, 10, 0}},
             Case{"halfway left", 0.5f, {-0.25f, 0.25f, 0}, {-0.05f, 1.1f, -5}, {65, -10, 0}},
             Case{"past max, below", 0.5f, {-1, -2, 0}, {-0.1f, 1.2f, -5}, {70, -20, 0}},
             Case{"max 0", 0, {1, 1, 0}, {0, 1, -5}, {60, 0, 0}},
         }) {
        Marketing3DCam cam;
        cam.Offset = {0.1f, 0.2f, 0};
        cam.OffsetRotation = {10, 20, 0};
        cam.MAX = c.max;
        cam.InitPos = {0, 1, -5};
        cam.InitRot = {60, 0, 0};
        const auto target = cam.Target(c.tool);
        ExpectNear(target.position, c.position, c.name);
        ExpectNear(target.euler, c.euler, c.name);
    }
}

TEST(Vector3Extensions, ReplacesOnlyTheGivenComponents) {
    ExpectNear(Vector3Extensions::But({1, 2, 3}, std::nullopt, 5, std::nullopt), {1, 5, 3}, "y");
    ExpectNear(Vector3Extensions::But({1, 2, 3}), {1, 2, 3}, "none");
    // A given 0 is a real replacement; a component is kept only when its argument is nullopt.
    ExpectNear(Vector3Extensions::But({1, 2, 3}, 0, std::nullopt, 0), {0, 2, 0}, "x and z");
}

class TrailerScene : public engine::testing::Frames {};

TEST_F(TrailerScene, LevelIdWrapsRoundTheLevelsAndANegativeOneIsAnError) {
    auto& manager = engine::Object::Create("Marketing3DManager").AddComponent<Marketing3DManager>();
    kivra::testing::LogCapture log;
    EXPECT_EQ(manager.ChosenLevel(), nullptr) << "no levels placed";
    for (const char* name : {"Level0", "Level1", "Level2"}) manager.Levels.emplace_back(engine::Object::Create(name));
    // Three levels are placed, so 7 wraps to 7 % 3 = 1.
    manager.LEVELID = 7;
    ASSERT_NE(manager.ChosenLevel(), nullptr);
    EXPECT_EQ(manager.ChosenLevel()->Name(), "Level1");
    manager.LEVELID = -1;
    EXPECT_EQ(manager.ChosenLevel(), nullptr);
    // One error comes from asking with no levels placed, the other from the negative number; the
    // wrapped choice logs nothing.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_EQ(log.CountContaining("LEVELID is -1"), 1);
}

}  // namespace
}  // namespace tincture
