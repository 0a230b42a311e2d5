/*
 * Drives one Animator through successive Run() calls, checking how float parameters pose two child
 * parts, first within the range, then past its ends, then after one part is destroyed.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "tests/engine/core/frames.h"

namespace engine {
namespace {

class AnimatorTest : public testing::Frames {};

TEST_F(AnimatorTest, AFloatPosesItsPartsBetweenTheirTwoPosesAndNoOthers) {
    Object& model = Object::Create("hand");
    Object& thumb = Object::Create("thumb", &model);
    Object& finger = Object::Create("finger", &model);
    auto& animator = model.AddComponent<Animator>();
    animator.AddMotion({.parameter = "_animTimer", .part = &thumb, .toPosition = {0, -1, 0}, .toEuler = {0, 0, 90}});
    animator.AddMotion({.parameter = "grip", .part = &finger, .fromPosition = {1, 0, 0}, .toPosition = {2, 0, 0}});

    // Naming a parameter in a motion does not create it; until SetFloat it reads as 0.
    EXPECT_FALSE(animator.HasParameter("_animTimer"));
    EXPECT_EQ(animator.GetFloat("_animTimer"), 0);
    animator.SetFloat("_animTimer", 0.5f);
    Run();
    EXPECT_EQ(animator.GetFloat("_animTimer"), 0.5f);
    EXPECT_NEAR(thumb.GetTransform().LocalPosition().y, -0.5f, 1e-5f);
    glm::vec3 euler = glm::degrees(glm::eulerAngles(thumb.GetTransform().LocalRotation()));
    // Halfway from the default 0 to 90 degrees is 45.
    EXPECT_NEAR(euler.z, 45, 1e-3f);
    EXPECT_NEAR(finger.GetTransform().LocalPosition().x, 1, 1e-5f) << "grip was never set";

    // Beyond the ends the poses hold.
    animator.SetFloat("_animTimer", 3);
    // Unclamped, 3 would put the thumb at y = -3 and -1 would put the finger at x = 0.
    animator.SetFloat("grip", -1);
    Run();
    EXPECT_NEAR(thumb.GetTransform().LocalPosition().y, -1, 1e-5f);
    EXPECT_NEAR(finger.GetTransform().LocalPosition().x, 1, 1e-5f);

    // A part that is gone is skipped.
    Object::Destroy(finger);
    Run();
    // The destroyed finger's motion stays in the list, so the count is still 2.
    EXPECT_EQ(animator.Motions().size(), 2u);
}

}  // namespace
}  // namespace engine
