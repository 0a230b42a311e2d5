// CPM ceilings: the same rules for the three formats, each with its keys and words.

#include "sdk/ads/digger.h"

#include <gtest/gtest.h>

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_text.h"
#include "sdk/analytics/kivra_analytics.h"
#include "tests/sdk/ads/ads_world.h"

namespace kivra {
namespace {

using Digger::Ceilings;

// Checks how the CPM ceiling for an ad unit is worked out, remembered and handed to the mediation
// service. A load's CPM goes into preference records, a mode picks the record to use, and that
// record times a step becomes the ceiling. Tests start a run with chosen remote values, fill the
// records, call the banner, interstitial or rewarded entry point, and read the result back from
// the mediation's extra parameters. Loops over cases rebuild the whole world in between, because
// the ceilings keep state for the length of a run.
constexpr const char* kUnit = "unit-7";

class DiggerTest : public testing::AdsWorld {
protected:
    using Values = std::map<std::string, platform::RemoteConfig::Value>;

    // The SDK without ad units, so that only the test calls the ceilings.
    void StartRun(bool firstSession, const Values& values = {}) {
        _settings["sdk"] = nlohmann::json::object();
        Start();
        Run();
        // Set after the start and its frame, so that nothing done during the start can overwrite
        // the session kind the test asks for.
        KivraAnalytics::Instance()->IsFirstSession = firstSession;
        if (!values.empty()) SetRemoteValues(values);
    }
    static void Store(const Ceilings& rules, std::string_view record, float cpm) {
        engine::Preferences().SetFloat(rules.RecordKey(record), cpm);
    }
    static float Stored(const Ceilings& rules, std::string_view record) {
        return engine::Preferences().GetFloat(rules.RecordKey(record));
    }
    // Reads back the text last handed to the mediation for this format and unit. An empty result
    // means that no ceiling was set, or that the test has cleared it.
    std::string Ceiling(const Ceilings& rules) {
        return Mediation().ExtraParameter(rules.Words().format, kUnit, "mCv4b");
    }
    static std::vector<Ceilings*> AllFormats() {
        return {&Digger::Banner::Rules(), &Digger::Interstitial::Rules(), &Digger::Rewarded::Rules()};
    }
    testing::LogCapture _log;
};

TEST_F(DiggerTest, WithTheDefaultsNoCeilingIsSetYetEveryLoadIsRemembered) {
    StartRun(true);
    // A start ceiling comes before any load and leaves no record, so the first CPM remembered
    // below is the 4 of the next call.
    Digger::Banner::SetFirstBannerCeiling(kUnit);
    Digger::Banner::SetBannerCeiling(kUnit, 4);
    Digger::Interstitial::SetInterstitialCeiling(kUnit, 3);
    Digger::Rewarded::SetRewardedCeiling(kUnit, 2);
    Digger::Banner::SetBannerCeiling(kUnit, 5);
    for (Ceilings* rules : AllFormats()) EXPECT_EQ(Ceiling(*rules), "") << rules->Words().word;
    EXPECT_EQ(_log.CountContaining("[DIGGER]: Digger is disabled for banner, returning..."), 1);
    EXPECT_EQ(_log.CountContaining("[DIGGER]: Digger is disabled for banner or has mode: Rescan"), 2);
    EXPECT_EQ(_log.CountContaining("[DIGGER]: Digger is disabled for interstitial or has mode: Rescan"), 1);
    EXPECT_EQ(_log.CountContaining("[DIGGER]: Digger is quitting for rewarded because its mode: Rescan"), 1);

    const Ceilings& banner = Digger::Banner::Rules();
    struct Record {
        const char* name;
        float cpm;
    };
    // Loads of 4 and then 5 leave 4 in the first records and 5 in the last and highest ones. An
    // install run fills both the first_session and the last_session records.
    for (auto r : {Record{"first_session_first", 4}, Record{"first_session_last", 5}, Record{"last_session_first", 4},
                   Record{"last_session_last", 5}, Record{"highest", 5}})
        EXPECT_EQ(Stored(banner, r.name), r.cpm) << r.name;
    EXPECT_EQ(Stored(Digger::Rewarded::Rules(), "highest"), 2);
    EXPECT_EQ(banner.RecordKey("highest"), "digger_highest_banner_cpm");
}

TEST_F(DiggerTest, TheCeilingAfterALoadComesFromTheModesRecordTimesTheStep) {
    struct Case {
        const char* mode;
        float last, highest;
        const char* ceiling;
    };
    // The default step is 2. Mode 2 takes the last CPM, 0.3 * 2 = 0.6, but with a highest of 4 it
    // turns to the highest instead, 4 * 2 = 8. Mode 6 uses the highest directly, 2 * 2 = 4. Empty
    // records give no ceiling.
    for (const Case& c :
         {Case{"2", 0.3f, 4.0f, "8"}, Case{"2", 0.3f, 2.0f, "0.6"}, Case{"6", 0.3f, 2.0f, "4"}, Case{"2", 0, 0, ""}}) {
        SCOPED_TRACE(std::string("mode ") + c.mode + " last " + std::to_string(c.last));
        StartRun(false, {{"digger_interstitial_enabled", std::string("1")},
                         {"digger_interstitial_mode", std::string(c.mode)}});
        const Ceilings& rules = Digger::Interstitial::Rules();
        Store(rules, "last_session_last", c.last);
        Store(rules, "highest", c.highest);
        Digger::Interstitial::SetInterstitialCeiling(kUnit, 0);  // a load without revenue changes no record
        EXPECT_EQ(Ceiling(rules), c.ceiling);
        EXPECT_EQ(Stored(rules, "last_session_last"), c.last);
        TearDown();
        // The capture belongs to the fixture and outlives the rebuilt world, so its lines are
        // dropped for the next case to count from zero.
        _log.Lines.clear();
        SetUp();
    }
}

TEST_F(DiggerTest, TheSwitchTheVersionAndTheModeGateEveryFormat) {
    struct Case {
        const char* enabled;
        const char* version;
        const char* mode;
        bool set;
        const char* line;
    };
    // A switch value of 5 still counts as on, and 1.5 * 2 gives the ceiling 3. In the other rows
    // the switch is on, but version 2 or the unknown mode 7 stops the ceiling.
    for (const Case& c : {Case{"5", "1", "2", true, "Setting CPM ceiling for rewarded to: "},
                          Case{"1", "2", "2", false, "WELCOME TO DIGGER VERSION: 2"},
                          Case{"1", "1", "7", false, "Digger is quitting for rewarded because its mode: Undefined"}}) {
        SCOPED_TRACE(std::string(c.enabled) + " " + c.version + " " + c.mode);
        StartRun(false, {{"digger_rewarded_enabled", std::string(c.enabled)},
                         {"digger_version", std::string(c.version)},
                         {"digger_rewarded_mode", std::string(c.mode)}});
        Digger::Rewarded::SetRewardedCeiling(kUnit, 1.5f);
        EXPECT_EQ(Ceiling(Digger::Rewarded::Rules()), c.set ? "3" : "");
        EXPECT_EQ(_log.CountContaining(c.line), 1);
        TearDown();
        _log.Lines.clear();
        SetUp();
    }
}

TEST_F(DiggerTest, AnUnreadableStepIsLoggedOnceAndTheDefaultKeptForTheRun) {
    StartRun(false, {{"digger_banner_enabled", std::string("1")},
                     {"digger_banner_mode", std::string("2")},
                     {"digger_banner_step", std::string("abc")}});
    Digger::Banner::SetBannerCeiling(kUnit, 1);
    // The second load uses the default step, 1.25 * 2 = 2.5, without parsing the bad text again,
    // which is why one log line is expected for two loads.
    Digger::Banner::SetBannerCeiling(kUnit, 1.25f);
    EXPECT_EQ(Ceiling(Digger::Banner::Rules()), "2.5");
    EXPECT_EQ(_log.CountContaining("failed to parse string (abc) into float:  it is not a decimal number"), 1);
}

TEST_F(DiggerTest, ALaterRunStartsFromTheLastRunsCpmWithoutTheResetRule) {
    StartRun(false, {{"digger_banner_enabled", std::string("1")}, {"digger_banner_start_mode", std::string("2")}});
    const Ceilings& rules = Digger::Banner::Rules();
    Store(rules, "last_session_last", 0.3f);
    // A highest this far above 0.3 would take over in the rule used after a load. The start rule
    // ignores it and triples the last CPM; 0.3 * 3 in single precision prints as 0.90000004.
    Store(rules, "highest", 9);
    Digger::Banner::SetFirstBannerCeiling(kUnit);
    EXPECT_EQ(Ceiling(rules), "0.90000004");
    EXPECT_EQ(_log.CountContaining("[DIGGER]: Ceiling for the first banner impression: 0.90000004 with CPM: 0.3"), 1);

    Digger::Banner::SetBannerCeiling(kUnit, 2);
    EXPECT_EQ(Stored(rules, "last_session_first"), 2) << "the first load of the run is its first CPM";
    EXPECT_EQ(Stored(rules, "first_session_first"), 0) << "not the install run";
    // Wipes the start ceiling set above. Otherwise the old value would still be there, and the
    // empty result below could not prove that the second call wrote nothing.
    Mediation().SetExtraParameter(platform::AdFormat::Banner, kUnit, "mCv4b", "");
    Digger::Banner::SetFirstBannerCeiling(kUnit);
    EXPECT_EQ(Ceiling(rules), "") << "only the first impression gets a start ceiling";
    EXPECT_EQ(_log.CountContaining("Not the first banner impression, returning..."), 1);
}

TEST_F(DiggerTest, TheInstallRunNeverGetsAStartCeiling) {
    // Mode 1 quits as Rescan, while mode 2 gets as far as its own log line; neither sets a
    // ceiling.
    for (const char* mode : {"1", "2"}) {
        SCOPED_TRACE(mode);
        StartRun(true, {{"digger_interstitial_enabled", std::string("1")},
                        {"digger_interstitial_start_mode", std::string("2")},
                        {"digger_interstitial_first_session_mode", std::string(mode)}});
        // Gives the start rule a CPM to work with, so that a missing ceiling is due to the install
        // run and not to an empty record.
        Store(Digger::Interstitial::Rules(), "last_session_last", 1);
        Digger::Interstitial::SetFirstInterstitialCeiling(kUnit);
        EXPECT_EQ(Ceiling(Digger::Interstitial::Rules()), "");
        EXPECT_EQ(_log.CountContaining(mode[0] == '2'
                                           ? "Setting ceiling for first interstitial impression of first session with "
                                             "ad unit: unit-7"
                                           : "Digger is quitting for interstitial because its mode: Rescan"),
                  1);
        TearDown();
        _log.Lines.clear();
        SetUp();
    }
}

TEST_F(DiggerTest, TheCeilingIsWrittenInTheDevicesNumberFormat) {
    _device.locale = "de_DE";
    StartRun(false, {{"digger_banner_enabled", std::string("1")}, {"digger_banner_mode", std::string("2")}});
    Digger::Banner::SetBannerCeiling(kUnit, 0.75f);
    // 0.75 * 2 = 1.5, written with the German decimal comma.
    EXPECT_EQ(Ceiling(Digger::Banner::Rules()), "1,5");
}

TEST(CultureNumbers, TheSeparatorFollowsTheLocale) {
    struct Case {
        const char* locale;
        const char* text;
    };
    // The region counts as well as the language: de_DE writes a comma, de_CH a point. An empty
    // locale falls back to the point.
    for (auto c : {Case{"en_US", "1.5"}, Case{"de_DE", "1,5"}, Case{"pt_BR", "1,5"}, Case{"iw_IL", "1.5"},
                   Case{"de_CH", "1.5"}, Case{"th_TH", "1.5"}, Case{"ru_RU", "1,5"}, Case{"", "1.5"}})
        EXPECT_EQ(CultureNumber(1.5, c.locale), c.text) << c.locale;
    // Outer spaces, a sign and an exponent are accepted. The decimal sign is a point whatever the
    // device's locale, so "1,5" is refused below, as are trailing letters and 1e99, which exceeds
    // the range of a float.
    EXPECT_EQ(ParseInvariantFloat(" -2.5e1 "), -25.0f);
    EXPECT_EQ(ParseInvariantFloat("+0.1"), 0.1f);
    for (const char* bad : {"", "abc", "1,5", "2x", "1e99"}) EXPECT_FALSE(ParseInvariantFloat(bad)) << bad;
}

}  // namespace
}  // namespace kivra
