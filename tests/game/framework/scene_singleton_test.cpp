/*
 * Checks that a scene singleton finds a manager placed in the scene and does not make one itself.
 * Manager is an empty type that gives the template something to look for, and the tests create,
 * duplicate and destroy objects carrying it between reads. The log is part of the contract, so
 * LogCapture counts messages beside the pointer checks.
 */
#include "game/framework/scene_singleton.h"

#include <gtest/gtest.h>

#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture {
namespace {

using kivra::testing::LogCapture;

struct Manager : SceneSingleton<Manager> {};

class SceneSingletonTest : public engine::testing::Frames {};

TEST_F(SceneSingletonTest, AbsentManagerIsNotMadeAndIsReportedOnEveryRead) {
    LogCapture capture;
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager::Initialize();
    // One message comes from Instance() and one from Initialize(): a failed search is not
    // remembered as reported.
    EXPECT_EQ(capture.CountContaining("[Singleton] An instance of tincture::(anonymous namespace)::Manager is needed "
                                      "in the scene, so was NOT created with DontDestroyOnLoad."),
              2);
    EXPECT_TRUE(engine::FindObjectsOfType<Manager>().empty());
}

TEST_F(SceneSingletonTest, DuplicateIsReportedOnceAndTheFirstIsKept) {
    auto& first = engine::Object::Create("a").AddComponent<Manager>();
    engine::Object::Create("b").AddComponent<Manager>();
    LogCapture capture;
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(Manager::Instance(), &first);
    // Two reads leave one error, so the second read must not report the duplicate again.
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
    EXPECT_EQ(capture.CountContaining("there should never be more than 1 singleton!"), 1);
}

TEST_F(SceneSingletonTest, DestroyedManagerIsFoundAnew) {
    auto& first = engine::Object::Create("a").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    engine::Object::Destroy(first.GetObject());
    // Instance() had already found the first manager, so a reference kept past its destruction
    // would show up in the next check.
    auto& second = engine::Object::Create("b").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &second);
}

TEST_F(SceneSingletonTest, ExistingIsTheFoundManagerWhileItLivesAndNeverLogs) {
    LogCapture capture;
    auto& first = engine::Object::Create("a").AddComponent<Manager>();
    EXPECT_EQ(Manager::Existing(), nullptr) << "it does not look";
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(Manager::Existing(), &first);
    engine::Object::DestroyImmediate(first.GetObject());
    EXPECT_EQ(Manager::Existing(), nullptr);
    EXPECT_EQ(capture.CountContaining("[Singleton]"), 0);
}

}  // namespace
}  // namespace tincture
