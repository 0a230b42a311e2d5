/*
 * Checks the path from remote configuration values to the fields of the configuration model.
 * RegisterDefaults first gives the service the binding's defaults; a test may then serve values of
 * its own, and SetDataToConfigModel merges the result into a local model. A key without a served
 * value takes its registered default, and a field without a key keeps what the model held. Text
 * that doesn't parse as its field's type ends the merge with RemoteValueError.
 */
#include "game/data/remote_config_binding.h"

#include <set>

#include <gtest/gtest.h>

#include "game/data/level_packs.h"
#include "tests/game/data/data_fixture.h"
#include "tests/game/data/remote_service.h"

namespace tincture {
namespace {

using Value = platform::RemoteConfig::Value;

// The two platform switches differ, so that a mix-up between them would show in the defaults.
constexpr InterstitialNotifySettings kNotice{
    .AndroidInterstitialNotifyShow = true, .IOSInterstitialNotifyShow = false, .InterstitialNotifyShowTime = 2.5f};

class Binding : public testing::DataTest {
protected:
    // The registration reports its end through the service's queue, so the helper has to run that
    // queue before the defaults can be relied on. A failed assertion here returns from the helper
    // only and does not end the calling test.
    void RegisterDefaults() {
        bool done = false;
        RemoteConfigBinding::SetDefaultValuesAsync(_remote.Service(), kNotice, [&done] { done = true; });
        ASSERT_TRUE(_remote.RunUntil([&done] { return done; }));
    }

    testing::RemoteService _remote;
};

TEST_F(Binding, RegistersADefaultForEveryBoundKey) {
    auto defaults = RemoteConfigBinding::DefaultValues(kNotice);
    // As sets, the two lists compare without regard to order, and the test fails on a missing key
    // as well as on an extra one. A newly bound field needs its key added below.
    std::set<std::string> keys;
    for (auto& [key, value] : defaults) keys.insert(key);
    std::set<std::string> expected = {"LevelOrder",
                                      "NewModelLevels",
                                      "LevelPacks",
                                      "NewToolOrder",
                                      "RefMode",
                                      "SyringeAutoRefill",
                                      "FirstLevelNoExtraColors",
                                      "GalleryMode",
                                      "NextButtonLocation",
                                      "FillMode",
                                      "StickWithButton",
                                      "ActivePiecesMode",
                                      "PlayMode",
                                      "ColorPickMode",
                                      "SyringeAnimMode",
                                      "NoBorderMode",
                                      "MoveSpeed",
                                      "HoldTimerToDye",
                                      "DyeRotateSpeed",
                                      "DyeForceStart",
                                      "DyeForceEnd",
                                      "FullDyeTime",
                                      "SyringeStickMovement",
                                      "AutoFillStartPercent",
                                      "HapticIntensityMax",
                                      "HapticIntensityMin",
                                      "HapticSharpnessMax",
                                      "HapticSharpnessMin",
                                      "InterPickColorTimer",
                                      "InterStopDyeTimer",
                                      "InterNextButtonTimer",
                                      "InterLevelEndTimer",
                                      "FirstLevelNoInterTimer",
                                      "SessionNoInterTimer",
                                      "DropperLerpTimer",
                                      "OnboardedSessionNoInterTimer",
                                      "OnboardedInterProgress",
                                      "OnboardedInterNextButtonTimer",
                                      "OnboardedInterStopDyeTimer",
                                      "OnboardedInterPickColorTimer",
                                      "OnboardedInterLevelEndTimer",
                                      "ColorSwatchRewardedList",
                                      "AccuracyMode",
                                      "ColorChangeSnapTime",
                                      "ProgressAmountForNewSyringe",
                                      "AccuracyRewardedMultiplier",
                                      "NoThanksTime",
                                      "DyeRadius",
                                      "SyringeForceRewarded",
                                      "NewColorsMode",
                                      "FirstColorIsRight",
                                      "AccuracyWithoutProgress",
                                      "EpicFillMode",
                                      "PerformanceBadFrameCount",
                                      "PerformanceSimulationEnabled",
                                      "AudioEnabled",
                                      "MinimalAudioMode",
                                      "interstitial_ads_notice_show_android",
                                      "interstitial_ads_notice_show_ios",
                                      "interstitial_ads_notice_show_time"};
    EXPECT_EQ(keys, expected);

    // The notice settings are registered as a boolean and a number, taken from the argument. The
    // tuning values checked after them are text, even where the field is a float.
    EXPECT_EQ(defaults.at("interstitial_ads_notice_show_android"), Value(true));
    EXPECT_EQ(defaults.at("interstitial_ads_notice_show_ios"), Value(false));
    EXPECT_EQ(defaults.at("interstitial_ads_notice_show_time"), Value(2.5));
    // Registered defaults are not the built-in ones: this field is 0.3 in a model that nothing was
    // merged into.
    EXPECT_EQ(defaults.at("HoldTimerToDye"), Value(std::string("0.8")));
    // Lists travel as JSON text inside a string value. This one has 90 levels, where the built-in
    // order has 76.
    auto order = nlohmann::json::parse(std::get<std::string>(defaults.at("LevelOrder"))).get<std::vector<int>>();
    ASSERT_EQ(order.size(), 90u);
    EXPECT_EQ(order.front(), 22);
    EXPECT_EQ(order.back(), 93);
    EXPECT_EQ(LevelPacks::Parse(std::get<std::string>(defaults.at("LevelPacks"))).at(0).Levels.size(), 90u);
}

TEST_F(Binding, WithoutRemoteValuesTheRegisteredDefaultsAreSetAndUnboundFieldsKept) {
    RegisterDefaults();
    GameConfigModel model;
    // None of the seven fields set here is among the bound keys, so the merge has to leave them as
    // they are.
    model.IsFluidDirectionConstant = true;
    model.RotateSyringeMode = 3;
    model.SyringeVelocityDissipation = 9;
    model.DropperVelocityDissipation = 8;
    model.DyeUpdateOld = true;
    model.NoDripAnim = true;
    model.DropperRadiusMinMax = {1, 2};
    RemoteConfigBinding::SetDataToConfigModel(_remote.Service(), model);

    EXPECT_EQ(model.LevelOrder.size(), 90u);
    EXPECT_EQ(model.NewModelLevels, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(model.ColorSwatchRewardedList, (std::vector<std::vector<int>>{{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}}));
    // Built in, GalleryMode is 0 and AccuracyMode 1, so 1 and 2 here show that the registered
    // defaults replaced the model's own values.
    EXPECT_EQ(model.GalleryMode, 1);
    EXPECT_EQ(model.AccuracyMode, 2);
    EXPECT_FLOAT_EQ(model.HoldTimerToDye, 0.8f);
    EXPECT_FLOAT_EQ(model.DyeRadius, 0.4f);
    EXPECT_TRUE(model.AndroidInterstitialNotifyShow);
    EXPECT_FLOAT_EQ(model.InterstitialNotifyShowTime, 2.5f);

    EXPECT_TRUE(model.IsFluidDirectionConstant);
    EXPECT_EQ(model.RotateSyringeMode, 3);
    EXPECT_EQ(model.SyringeVelocityDissipation, 9);
    EXPECT_EQ(model.DropperVelocityDissipation, 8);
    EXPECT_TRUE(model.DyeUpdateOld);
    EXPECT_TRUE(model.NoDripAnim);
    EXPECT_EQ(model.DropperRadiusMinMax, glm::vec2(1, 2));
}

TEST_F(Binding, RemoteValuesParseAsTheirFieldsOrFailTheMerge) {
    RegisterDefaults();
    struct Case {
        const char* key;
        const char* value;
        bool parses;
        // Left empty in the cases that fail. Calling an empty std::function throws, so it is
        // called only where the value parses.
        std::function<bool(const GameConfigModel&)> holds;
    };
    // Integers may have a sign and spaces around them, but no decimal point, and must fit their
    // field: 99999999999 is beyond 2147483647. Floats take an exponent but no decimal comma, and
    // must be finite: 1e39 would overflow to infinity. List elements are checked in the same way,
    // so 4294967297 fails instead of wrapping to 1.
    std::vector<Case> cases = {
        {"GalleryMode", "1.0", false, {}},
        {"GalleryMode", " -3 ", true, [](auto& m) { return m.GalleryMode == -3; }},
        {"GalleryMode", "+4", true, [](auto& m) { return m.GalleryMode == 4; }},
        {"GalleryMode", "99999999999", false, {}},
        {"MoveSpeed", "2", true, [](auto& m) { return m.MoveSpeed == 2; }},
        {"MoveSpeed", "1e-1", true, [](auto& m) { return m.MoveSpeed == 0.1f; }},
        {"MoveSpeed", "1,5", false, {}},
        {"MoveSpeed", "fast", false, {}},
        // Stored, these would turn into nulls that no later start could read.
        {"MoveSpeed", "inf", false, {}},
        {"AccuracyRewardedMultiplier", "nan", false, {}},
        {"MoveSpeed", "1e39", false, {}},
        {"LevelOrder", "[5,6]", true,
         [](auto& m) {
             // The served list replaces the whole default order of 90 levels; nothing is appended
             // to it.
             return m.LevelOrder == std::vector<int>{5, 6};
         }},
        {"LevelOrder", "[1,", false, {}},
        {"LevelOrder", "[4294967297]", false, {}},
        {"ColorSwatchRewardedList", "[[1],[0,1]]", true,
         [](auto& m) {
             // The field is optional and unset in a new model, so reading through it relies on the
             // merge having filled it.
             return m.ColorSwatchRewardedList->at(1) == std::vector<int>{0, 1};
         }},
        {"ColorSwatchRewardedList", "[1,0]", false, {}},
        {"interstitial_ads_notice_show_ios", "TRUE", true, [](auto& m) { return m.IOSInterstitialNotifyShow; }},
        {"interstitial_ads_notice_show_time", "0.75", true,
         [](auto& m) { return m.InterstitialNotifyShowTime == 0.75f; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Each case serves its one key as a string. The registered defaults merge without an error
        // in the test above, so a failure here comes from that key.
        _remote.Serve({{c.key, c.value}});
        // A new model for each case, so that no value of an earlier one can satisfy the check.
        GameConfigModel model;
        if (c.parses) {
            RemoteConfigBinding::SetDataToConfigModel(_remote.Service(), model);
            EXPECT_TRUE(c.holds(model));
        } else {
            EXPECT_THROW(RemoteConfigBinding::SetDataToConfigModel(_remote.Service(), model), RemoteValueError);
        }
    }
}

TEST_F(Binding, FieldsBeforeTheFailingValueStaySet) {
    RegisterDefaults();
    // One good value and one that fails, as an integer field does not take "1.0".
    _remote.Serve({{"LevelOrder", "[5]"}, {"GalleryMode", "1.0"}});
    GameConfigModel model;
    EXPECT_THROW(RemoteConfigBinding::SetDataToConfigModel(_remote.Service(), model), RemoteValueError);
    // The merge writes straight into the model and does not roll back. A caller that wants all or
    // nothing has to merge into a copy and take it over on success.
    EXPECT_EQ(model.LevelOrder, std::vector<int>{5});
    EXPECT_EQ(model.FirstLevelNoExtraColors, 0);
    // Still the built-in value. The registered default is 2, so the merge stopped before it
    // reached this field.
    EXPECT_EQ(model.AccuracyMode, 1);
}

}  // namespace
}  // namespace tincture
