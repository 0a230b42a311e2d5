/*
 * Checks where the game camera stands on wide and narrow screens, what it shows at the end of a
 * level, and how its start and end moves hand over. Camera() builds a scene camera with its
 * manager and runs it, after which the tests read the poses the manager settled on. AccuracyMode
 * is read from the shared configuration, so each test sets it before building the camera.
 * World::Clear() separates the cases of a loop.
 */
#include "engine/gfx/camera.h"

#include <gtest/gtest.h>

#include "engine/gfx/render_target.h"
#include "game/presentation/camera_manager.h"
#include "game/startup/game_scene.h"
#include "tests/game/level/game_scene_support.h"

namespace tincture {
namespace {

class CameraTest : public testing::DrawnSceneTest {
protected:
    static void SetUpTestSuite() { OpenWindow({64, 64}); }

    // The game camera on a screen of that aspect, as the scene sets it for narrow screens.
    CameraManager& Camera(glm::ivec2 screen) {
        auto& object = engine::Object::Create("Main Camera");
        object.GetTransform().SetPosition(kScenePosition);
        object.GetTransform().SetEulerAngles({60, 0, 0});
        auto& camera = object.AddComponent<engine::Camera>();
        camera.fieldOfView = kSceneFieldOfView;
        camera.target = engine::RenderTarget::Create(screen);
        auto& manager = object.AddComponent<CameraManager>();
        manager.Floor = &engine::Object::Create("Floor");
        manager.GameEndPosition = kSceneEnd;
        manager.AnimTimer = 1;
        // The manager's public fields are filled before it runs, since the poses it derives from
        // them are read as soon as this returns.
        Run();
        return manager;
    }

    static constexpr glm::vec3 kScenePosition{0, 12, -5};
    static constexpr glm::vec3 kSceneEnd{0, 11, -4};
    static constexpr float kSceneFieldOfView = 11;
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    // Thousandths are enough for poses given to two or three decimals, and absorb the drift of
    // rotations converted to Euler angles and back.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-3) << "component " << i;
}

TEST_F(CameraTest, WideScreensTakeTheirOwnPoseShiftedForTheAccuracyMode) {
    struct Case {
        int accuracyMode;
        glm::vec3 position;
    };
    for (auto c : {Case{0, {0, 12.57f, -5.69f}}, Case{1, {0, 12.57f, -5.51f}}, Case{2, {0, 13.66f, -6.07f}}}) {
        Config().AccuracyMode = c.accuracyMode;
        // 720 / 1280 = 0.5625 is above one half, so this counts as wide and the scene's own pose
        // and field of view are replaced. Mode 1 stands 0.18 further along z than mode 0, while
        // mode 2 has a position of its own.
        auto& manager = Camera({720, 1280});
        ExpectNear(manager.InitialPosition(), c.position);
        ExpectNear(manager.InitialRotation(), {66.263f, 0, 0});
        EXPECT_FLOAT_EQ(manager.Cam()->fieldOfView, 9);
        ExpectNear(manager.GameEndPosition, {0, 11.67f, -4.27f});
        const bool compare = c.accuracyMode == 2;
        ExpectNear(manager.Floor->GetTransform().LocalScale(), compare ? glm::vec3(1.1f, 1, 1.012f) : glm::vec3(1));
        engine::World::Clear();
    }
}

TEST_F(CameraTest, ScreensOfHalfAnAspectOrNarrowerKeepTheScenePose) {
    // 720 / 1440 is exactly one half and must still count as narrow; 720 / 1560 is about 0.46.
    for (glm::ivec2 screen : {glm::ivec2(720, 1440), glm::ivec2(720, 1560)}) {
        Config().AccuracyMode = 1;
        auto& manager = Camera(screen);
        // Narrow screens keep the scene pose apart from a shift of 0.11 along z in mode 1.
        ExpectNear(manager.InitialPosition(), kScenePosition + glm::vec3(0, 0, 0.11f));
        ExpectNear(manager.InitialRotation(), {60, 0, 0});
        EXPECT_FLOAT_EQ(manager.Cam()->fieldOfView, kSceneFieldOfView);
        ExpectNear(manager.GameEndPosition, kSceneEnd);
        engine::World::Clear();
    }
}

TEST_F(CameraTest, TheSceneEndPoseOfNarrowScreensShowsTheWholeModelBetweenTheEmojiAndTheResults) {
    // The model's bounds on the table, with its height; the free band of a narrow screen, from the top (as the
    // viewport counts): below the win screen's emoji and above the results' Next button.
    constexpr float kHalfWidth = 0.5f, kNear = -0.44f, kFar = 0.56f, kTop = 0.16f;
    constexpr float kSide = 0.05f, kBelowEmoji = 0.34f, kAboveNext = 0.76f;
    for (glm::ivec2 screen : {glm::ivec2(720, 1440), glm::ivec2(720, 1560), glm::ivec2(1080, 2400)}) {
        SCOPED_TRACE(screen.y);
        auto& object = engine::Object::Create("End Camera");
        object.GetTransform().SetPosition(kNarrowEndPosition);
        object.GetTransform().SetEulerAngles(kEndRotation);
        auto& camera = object.AddComponent<engine::Camera>();
        camera.fieldOfView = kNarrowFieldOfView;
        camera.target = engine::RenderTarget::Create(screen);
        // The bounds start inverted, so each corner of the box can tighten them. The loops visit
        // its eight corners: two choices each for x, y and z.
        glm::vec2 low(1), high(0);
        for (float x : {-kHalfWidth, kHalfWidth})
            for (float y : {0.0f, kTop})
                for (float z : {kNear, kFar}) {
                    const glm::vec3 v = camera.WorldToViewportPoint({x, y, z});
                    low = glm::min(low, glm::vec2(v));
                    high = glm::max(high, glm::vec2(v));
                }
        // In viewport shares, the model must keep 0.05 clear at each side, and its height must lie
        // between 0.34 and 0.76, counted from the top.
        EXPECT_GT(low.x, kSide);
        EXPECT_LT(high.x, 1 - kSide);
        EXPECT_GT(low.y, kBelowEmoji) << "the model's back is under the emoji";
        EXPECT_LT(high.y, kAboveNext) << "the model's front is cut off by the results";
        engine::World::Clear();
    }
}

TEST_F(CameraTest, TheEndMoveTakesOverFromWhereTheStartMoveStands) {
    Config().AccuracyMode = 0;
    auto& manager = Camera({720, 1280});
    auto& transform = manager.GetTransform();
    // Moved well away from the start pose, so that the start move has a visible way to go.
    transform.SetPosition({0, 20, -10});
    manager.OnGameStart();
    RunSeconds(0.5);
    const glm::vec3 halfway = transform.Position();
    // Half a second into a one-second move the camera must be strictly between 20 and its goal of
    // 12.57.
    EXPECT_GT(halfway.y, 12.6f);
    EXPECT_LT(halfway.y, 20);
    manager.OnGameEnd();
    // 1.1 seconds outlast the one-second move. A start move still running would pull the camera
    // off the end pose.
    RunSeconds(1.1);
    ExpectNear(transform.Position(), {0, 11.67f, -4.27f});
    ExpectNear(transform.EulerAngles(), {66.263f, 0, 0});
    manager.OnGameStart();
    RunSeconds(1.1);
    ExpectNear(transform.Position(), manager.InitialPosition());
}

}  // namespace
}  // namespace tincture
