/*
 * Checks the template helpers: reading an API level out of a system description, the fixed level
 * order, and the vibration patterns with their on/off switch. The vibration tests replace the
 * haptics and platform hooks with lambdas, so that calls are recorded with their time and any
 * device can be imitated. Patterns play out over frames on a routine host. The hooks and the table
 * of active vibrations are static, so the fixture resets them after each test.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"
#include "tools/routines/routine_host.h"
#include "tools/stage/haptics.h"
#include "tools/template/android_version_helper.h"
#include "tools/template/game_settings.h"
#include "tools/template/vibration_controller.h"

namespace tincture {
namespace {

using Wobbix3D::VibrationController;
using Preset = DevHaptics::Preset;

// The three characters may hold spaces: "33 " gives 33 and " 9 " gives 9. Without a dash the
// reading starts at the first character, so "123 no dash" gives 123. Fewer than three characters,
// or text that is no number, give -1.
TEST(AndroidVersionHelper, ReadsTheThreeCharactersAfterTheFirstDash) {
    struct Case {
        const char* description;
        int level;
    };
    for (auto c : {Case{"Debian GNU/Linux 12 / API-33 (6.1.0-18-amd64)", 33}, Case{"Android OS 8.0 / API-26 (x)", 26},
                   Case{"API- 9 ", 9}, Case{"123 no dash", 123}, Case{"no dash here", -1}, Case{"API-3", -1},
                   Case{"API-abc", -1}, Case{"", -1}})
        EXPECT_EQ(AndroidVersionHelper::ApiLevelOf(c.description), c.level) << c.description;
}

TEST(GameSettings, TheLevelOrderRunsFromTheGivenOpeningToTheLastLevelsInOrder) {
    const auto& order = Data::GameSettings::LevelOrder;
    ASSERT_EQ(order.size(), 103u);
    const std::vector<int> opening{0, 10, 1, 2, 22, 53, 4, 65, 16, 5, 24, 56, 70, 32, 15};
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 15), opening);
    // Levels 70 to 100 fill the tail: with 103 entries, level 70 sits at index 103 - 101 + 70 = 72
    // and level 100 at the last index, 102.
    for (int level = 70; level <= 100; ++level) EXPECT_EQ(order[order.size() - 101 + level], level);
    // 101 distinct values with a minimum of 0 and a maximum of 100 can only be the full range. The
    // other two of the 103 entries are repeats, one of them level 70, which is in the opening as
    // well.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 101u) << "every level from 0 to 100";
    EXPECT_EQ(*std::min_element(order.begin(), order.end()), 0);
    EXPECT_EQ(*std::max_element(order.begin(), order.end()), 100);
    EXPECT_EQ(Data::GameSettings::LevelOrder_Level27_Above21, order);
    EXPECT_EQ(Data::GameSettings::SpecialLevels.front(), 1001);
    EXPECT_EQ(Data::GameSettings::SpecialLevels.size(), 10u);
}

class Vibration : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        // The host has to exist before a vibration starts, since routines scheduled without one
        // are dropped with an error.
        engine::Object::Create("RoutineHost").AddComponent<RoutineHost>();
        // Presets and constants share one list, so their relative order is kept. A preset stores
        // its enum number as the value and no duration.
        DevHaptics::OnPreset = [this](Preset preset) { _played.push_back({Now(), "preset", float(int(preset)), 0}); };
        DevHaptics::OnConstant = [this](float amplitude, float, float duration) {
            _played.push_back({Now(), "constant", amplitude, duration});
        };
        Platform(false, "API-33");
    }
    void TearDown() override {
        // These lambdas capture the fixture, so they must not stay behind in the static hooks once
        // it is destroyed.
        DevHaptics::OnPreset = {};
        DevHaptics::OnConstant = {};
        AndroidVersionHelper::IsAndroidPlatform = {};
        AndroidVersionHelper::OperatingSystemText = {};
        VibrationController::ActiveVibrations().clear();
        Frames::TearDown();
    }
    void Platform(bool android, std::string os) {
        AndroidVersionHelper::IsAndroidPlatform = [android] { return android; };
        AndroidVersionHelper::OperatingSystemText = [os] { return os; };
    }
    float Now() const { return static_cast<float>(engine::Time::Realtime() - _start); }

    struct Played {
        float at;
        std::string what;
        float value;
        float duration;
    };
    std::vector<Played> _played;
    double _start = 0;
    kivra::testing::TemporaryStore _store;
};

TEST_F(Vibration, ASwellOfTwoSecondsPlaysFourQuarterVibrationsAndEndsWithAMediumImpact) {
    _start = engine::Time::Realtime();
    VibrationController::Vibrate(7, 0.9f, 0.5f, 2);
    RunSeconds(2.5);
    ASSERT_EQ(_played.size(), 6u);
    const float starts[] = {0, 0.25f, 0.875f, 1.5f};
    const float amplitudes[] = {0.3f, 0.9f, 0.45f, 0.225f};
    EXPECT_EQ(_played[0].what, "preset");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(_played[i + 1].what, "constant");
        // Each wait ends on a frame, so a step may come up to a frame late for each wait before it.
        EXPECT_GE(_played[i + 1].at, starts[i] - 1e-4f) << i;
        EXPECT_LT(_played[i + 1].at, starts[i] + (i + 1) / 60.0f) << i;
        EXPECT_NEAR(_played[i + 1].value, amplitudes[i], 1e-5f);
        EXPECT_NEAR(_played[i + 1].duration, 0.5f, 1e-5f);
    }
    EXPECT_EQ(_played[5].value, float(int(Preset::MediumImpact)));
    EXPECT_GE(_played[5].at, 2 - 1e-4f);
    EXPECT_LT(_played[5].at, 2 + 5 / 60.0f);
    EXPECT_TRUE(VibrationController::ActiveVibrations().empty()) << "the last step ends the entry";
}

TEST_F(Vibration, TheSwitchIsDecidedOnceFromTheApiLevelAndOnlyVibrateIgnoresIt) {
    struct Case {
        bool android;
        const char* os;
        bool on;
    };
    // Level 26 on Android turns the switch off and 27 leaves it on. An unreadable level counts as
    // on, and so does a low level on another platform.
    for (auto c : {Case{true, "OS / API-26 (k)", false}, Case{true, "OS / API-27 (k)", true},
                   Case{true, "OS / API-?? (k)", true}, Case{false, "OS / API-20 (k)", true}}) {
        // The decision is stored when first made, so the previous case's answer must be deleted
        // for this one to be decided afresh.
        engine::Preferences().Delete(VibrationController::EnabledKey);
        Platform(c.android, c.os);
        kivra::testing::LogCapture log;
        EXPECT_EQ(VibrationController::Enabled(), c.on) << c.os;
        EXPECT_EQ(log.CountContaining("Android Api Level: 26"), c.android && !c.on ? 1 : 0);
        // A level of 40 would be decided as on, so the first case staying off proves that the
        // stored value is read.
        Platform(c.android, "OS / API-40 (k)");
        EXPECT_EQ(VibrationController::Enabled(), c.on) << "kept once stored";
    }
    Platform(false, "API-33");
    VibrationController::SetEnabled(false);
    _played.clear();
    VibrationController::RollVibrate(1, 1, 1, 1);
    VibrationController::UnrollVibrate(2, 1, 1, 1);
    VibrationController::BulbVibrate();
    EXPECT_TRUE(_played.empty());
    VibrationController::Vibrate(3, 1, 1, 1);
    EXPECT_FALSE(_played.empty());
    // No frame has run since Vibrate, so the impact at the end of the list comes from switching
    // on, not from the pattern's last step.
    VibrationController::SetEnabled(true);
    EXPECT_EQ(_played.back().value, float(int(Preset::MediumImpact)));
}

// The first vibration would end at 2 s and the second, started at 0.5 s, ends at 2.5 s. The run
// covers 3.5 s, so a surviving first one would add a second impact. The opening presets are not
// counted, being a different preset.
TEST_F(Vibration, ANewVibrationUnderTheSameIdEndsTheOldOne) {
    VibrationController::Vibrate(4, 1, 1, 2);
    RunSeconds(0.5);
    VibrationController::Vibrate(4, 1, 1, 2);
    RunSeconds(3);
    int impacts = 0;
    for (auto& p : _played) impacts += p.what == "preset" && p.value == float(int(Preset::MediumImpact));
    EXPECT_EQ(impacts, 1) << "only the second reaches its end";
}

}  // namespace
}  // namespace tincture
