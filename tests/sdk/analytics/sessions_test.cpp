// Starts of the app on one data folder: the user record, the sessions and what reaches analytics.jsonl.

#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "gameconfig/config/v6/resources/config.pb.h"
#include "platform/analytics/analytics_log.h"
#include "platform/attribution/attribution.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/analytics_types.h"
#include "sdk/analytics/conversion_value_tracker.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/consent/user_consent_manager.h"
#include "sdk/core/constants.h"
#include "sdk/core/game_hooks.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/events/event_manager.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra {
namespace {

using nlohmann::ordered_json;

// Starts and restarts the app on one data folder and checks what stays behind: the user record in
// the preferences and the lines of the analytics log. The helpers read both from storage instead
// of from the running objects, so a test sees what was really written, and a restart adds to the
// same log. Time moves only as far as a test moves it, which lets play time, session length and
// frame rate be checked as exact numbers. Most tests prepare preferences or hooks before Start(),
// since the start itself already reads them.
class Starts : public testing::SdkWorld {
protected:
    // The events of analytics.jsonl in order, each as {"event": ..., "params": {...}}.
    std::vector<ordered_json> Events() {
        // Opened anew on each call, so lines written since the last call are seen. A file that
        // does not exist yields an empty list, while a half-written line makes the parser throw
        // and fails the test.
        std::ifstream in(_store.Folder() / platform::AnalyticsLog::kFileName);
        std::vector<ordered_json> events;
        for (std::string line; std::getline(in, line);) events.push_back(ordered_json::parse(line));
        return events;
    }
    // Returns the parameters as text, so a comparison covers the order of the keys as well as
    // their values. The oldest match comes first, over all starts in the folder.
    std::vector<std::string> Named(const std::string& name) {
        std::vector<std::string> found;
        for (auto& e : Events())
            if (e["event"] == name) found.push_back(e["params"].dump());
        return found;
    }
    // The parser throws if nothing has been stored yet, so call this only after a start has saved
    // the record.
    ordered_json StoredRecord() {
        return ordered_json::parse(PrefsStorage::Instance().GetString(Constants::AnalyticsData));
    }
    KivraAnalytics& Analytics() { return *KivraAnalytics::Instance(); }
    // The advertising id comes from a worker; its arrival saves the record, play time included.
    bool AdvertisingIdKnown() {
        return RunUntil([this] { return Analytics().UserData().AdvertisingIdentifier.has_value(); });
    }
};

TEST_F(Starts, TwoStartsGiveSessionsOneAndTwoOfOneUserAndTheirEventsInOrder) {
    // Read before the start, yet compared for equality with the stored first touch, which works
    // because the test clock does not run by itself.
    const auto startedAt = engine::Time::UnixMilliseconds();
    Start();
    ASSERT_TRUE(AdvertisingIdKnown());
    RunSeconds(2);
    const auto first = StoredRecord();
    EXPECT_EQ(first["amount_session"], 1);
    EXPECT_EQ(first["user_id"].get<std::string>().size(), 36u);
    EXPECT_EQ(first["first_touch_timestamp"], startedAt);
    // The expected order is the order in which the steps were logged, not that of the numbers in
    // their names: step 10 comes before step 5.
    EXPECT_EQ(
        Named("technical"),
        (std::vector<std::string>{
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"1_kivra_init","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"2_unity_storage_inited","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"3_facebook_inited","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"10_gdpr_handled","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"5_kivra_ads_init","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"8_max_sdk_inited","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"9_adjust_inited","first_start":1})",
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"step_name":"11_firebase_inited","first_start":1})",
        }));
    EXPECT_EQ(
        Named("pop_up"),
        (std::vector<std::string>{
            R"({"level_count":0,"level_complete_count":0,"playtime":0,"pop_up_id":"gdpr","show_reason":"first_launch","result":"accept"})"}));
    ASSERT_EQ(Named("tech_data").size(), 1u) << "device data once, in the first session";
    EXPECT_EQ(Named("social.activate_app").size(), 1u);
    EXPECT_EQ(Named("game_services.initialize"), (std::vector<std::string>{R"({"environment":"production"})"}));

    // The log now continues behind the first start's lines, so a count that stays at 1 below
    // proves that the second start added nothing.
    Restart();
    ASSERT_TRUE(AdvertisingIdKnown());
    RunSeconds(3.5);
    const auto second = StoredRecord();
    EXPECT_EQ(second["amount_session"], 2);
    EXPECT_EQ(second["user_id"], first["user_id"]);
    EXPECT_EQ(second["first_touch_timestamp"], first["first_touch_timestamp"]);
    EXPECT_FALSE(Analytics().IsFirstSession);
    EXPECT_EQ(Named("tech_data").size(), 1u);
    EXPECT_EQ(Named("pop_up").size(), 1u) << "consent is reported in the first session only";

    Analytics().IncreaseLevelCount();
    // The level count of 1 comes from IncreaseLevelCount() alone. The win leaves
    // level_complete_count at 0, here and in the fill event after it. The play time of 3 is the
    // 3.5 seconds since the restart cut to whole seconds; with the first start's 2 seconds
    // included it would be 5.
    Analytics().LevelFinish(4, "Level4", "normal", 3, FinishType::win, 61, 93, 1, "syringe", "red,blue");
    EXPECT_EQ(Events().back().dump(),
              R"({"event":"level_finish","params":{"level_count":1,"level_complete_count":0,"playtime":3,)"
              R"("level_number":4,"level_name":"Level4","level_type":"normal","picture_count":3,"result":"win",)"
              R"("time":61,"accuracy":93,"hint_epic":1,"items_ids":"syringe","colors_ids":"red,blue"}})");
    // Arguments and parameters are ordered differently: 3, 5 and 12 are the picture count, the
    // parts and the time, but the event writes the parts first.
    Analytics().FillPart(2, 4, "Level4", "normal", 3, 5, 12, "petal", 1, "red", "pink");
    EXPECT_EQ(Events().back()["params"].dump(),
              R"({"level_count":1,"level_complete_count":0,"playtime":3,"fill_number":2,"level_number":4,)"
              R"("level_name":"Level4","level_type":"normal","parts":5,"picture_count":3,"time":12,"part_id":"petal",)"
              R"("filled_parts_count":1,"color":"red","true_color":"pink"})");
}

TEST_F(Starts, AnUnreadableRecordGivesWayToAFreshUser) {
    // Put in place before the start, so the first read of the record meets text that does not
    // parse.
    _store.Prefs().SetString(Constants::AnalyticsData, "{not json");
    // Announced ahead of Start(), because the failed read happens during it.
    ExpectExceptions(1);
    Start();
    const auto record = StoredRecord();
    EXPECT_EQ(record["user_id"].get<std::string>().size(), 36u);
    EXPECT_EQ(record["first_touch_timestamp"], engine::Time::UnixMilliseconds());
    EXPECT_EQ(record["amount_session"], 1);
    // The flag depends on whether a record existed, not on whether it could be read. So a fresh
    // user with session number 1 is still not in a first session.
    EXPECT_FALSE(Analytics().IsFirstSession) << "a record was there";
}

TEST_F(Starts, ARecordWithUnknownMembersIsReadAndThoseAreDroppedAtTheNextSave) {
    // The session number goes from 4 to 5 and PlayCount is carried over as it is. Saving writes
    // only the members the record knows, which is how "extra" disappears.
    _store.Prefs().SetString(
        Constants::AnalyticsData,
        R"({"user_id":"u-1","first_touch_timestamp":7,"amount_session":4,"PlayCount":2,"extra":1})");
    Start();
    // The arrival of the identifier triggers a save; the checks on the stored text below need it
    // to have happened.
    ASSERT_TRUE(AdvertisingIdKnown());
    EXPECT_EQ(Analytics().UserData().UserId, "u-1");
    const auto record = StoredRecord();
    EXPECT_EQ(record["amount_session"], 5);
    EXPECT_EQ(record["PlayCount"], 2);
    EXPECT_FALSE(record.contains("extra"));
    EXPECT_TRUE(record["advertising_id"].is_string()) << "stored once the advertising id was known";
}

TEST_F(Starts, AWinAndTheOtherFinishesCountApart) {
    int selected = 17;
    // The hook holds a reference to the local variable, so it must not be called once that
    // variable is gone.
    GameHooks::SelectedLevelIndex = [&selected] { return std::optional(selected); };
    Start();
    auto& analytics = Analytics();
    auto* events = analytics.GetEventManager();
    ASSERT_NE(events, nullptr);
    // A loss and a restart both count as failed levels: the session's counter and the event
    // manager's own counter reach 2, while PlayCount stays at 0.
    for (auto result : {FinishType::lose, FinishType::restart})
        analytics.LevelFinish(3, "Level3", "normal", 2, result, 10, 50, 0, "", "");
    EXPECT_EQ(analytics.SessionCurrentFailedLevelCount, 2);
    EXPECT_EQ(analytics.UserData().PlayCount, 0);
    EXPECT_EQ(events->FailedLevelCount(), 2);
    EXPECT_EQ(Named("level_finish").size(), 2u);

    analytics.LevelFinish(3, "Level3", "normal", 2, FinishType::win, 10, 90, 0, "", "");
    // A win sets the session's failed count back to 0 and raises the completed count. Play count,
    // progress and successful levels go up in the stored record at once, without waiting for a
    // later save.
    EXPECT_EQ(analytics.SessionCurrentFailedLevelCount, 0);
    EXPECT_EQ(analytics.SessionCompletedLevelCount, 1);
    EXPECT_EQ(StoredRecord()["PlayCount"], 1);
    EXPECT_EQ(StoredRecord()["Progress"], 1);
    EXPECT_EQ(StoredRecord()["SuccessfulLevels"], 1);
    EXPECT_EQ(events->LastLevel(), 17);
    // The conversion tracker counts each finish whatever its result: two failures and one win give
    // 3 levels, of which 1 succeeded.
    EXPECT_EQ(PrefsStorage::Instance().GetInt(ConversionValueTracker::kLevelEventsKey), 3);
    EXPECT_EQ(PrefsStorage::Instance().GetInt(ConversionValueTracker::kSuccessfulLevelEventsKey), 1);

    // Clears the hook, which ends its hold on the local variable and lets the next finish run
    // without a level index.
    GameHooks::SelectedLevelIndex = nullptr;
    analytics.LevelFinish(4, "Level4", "normal", 2, FinishType::game_close, 10, 0, 0, "", "");
    EXPECT_EQ(events->LastLevel(), -1) << "no level manager";
    EXPECT_EQ(Named("level_finish").back().find(R"("result":"game_close")") != std::string::npos, true);

    Restart();
    ConversionValueTracker::Instance().OnLevel(LevelStatus::Success);
    // The counters live in the preferences and go on after the restart: 3 finishes, the closed
    // game and this success make 5, and the successes go from 1 to 2.
    EXPECT_EQ(PrefsStorage::Instance().GetInt(ConversionValueTracker::kLevelEventsKey), 5);
    EXPECT_EQ(PrefsStorage::Instance().GetInt(ConversionValueTracker::kSuccessfulLevelEventsKey), 2);
}

// A session is 1800 s of foreground time; a pause restarts the count and time away never starts one by itself.
TEST_F(Starts, SessionsRollOverAfterHalfAnHourInTheForeground) {
    Start();
    auto sessions = [this] { return StoredRecord()["amount_session"].get<int>(); };
    const auto firstId = Analytics().GetSessionId();
    // Five seconds short of the limit, so the session must still be the first. The next 10 seconds
    // bring the total to 1805 and cross it.
    RunSeconds(1795);
    EXPECT_EQ(sessions(), 1);
    RunSeconds(10);
    EXPECT_EQ(sessions(), 2);
    EXPECT_NE(Analytics().GetSessionId(), firstId);

    RunSeconds(1700);
    engine::Engine::SetPaused(true);
    // Moves the clock without running frames, as for an app that sits in the background.
    _clock->Advance(3600);
    engine::Engine::SetPaused(false);
    // Without the restart of the count, the 1700 seconds before the pause and these 1795 would far
    // exceed 1800 and open a third session. Counted from the resume, only the 10 seconds after
    // them do.
    RunSeconds(1795);
    EXPECT_EQ(sessions(), 2) << "the pause at 1700 s restarted the count, and the hour away does not count";
    RunSeconds(10);
    EXPECT_EQ(sessions(), 3);
}

// A paid impression reaches the analytics service twice and then the attribution service, each with its parameters
// in their order.
TEST_F(Starts, APaidImpressionIsAPurchaseAnImpressionAndAttributedRevenue) {
    // Consent is stored before the start, ahead of the wait for the attribution service, whose
    // event is expected below.
    _store.Prefs().SetInt(UserConsentManager::kConsentKey, 1);
    // A static value that outlives this test, hence the clear() further down. It supplies
    // "location" in the analytics events and "country" in the attribution event.
    AdMediation::CountryCode = "IL";
    Start();
    ASSERT_TRUE(RunUntil([] { return Platform::Attribution().Started(); }));
    Analytics().LogAdRevenue({.AdUnitIdentifier = "unit-7",
                              .AdFormat = "INTER",
                              .NetworkName = "Cards",
                              .Placement = "level_end",
                              .Revenue = 0.004});
    AdMediation::CountryCode.clear();

    const auto events = Events();
    // Guards the negative indexes on the next line, which would reach in front of a shorter list.
    ASSERT_GE(events.size(), 3u);
    const std::vector<std::string> last{events.end()[-3].dump(), events.end()[-2].dump(), events.end()[-1].dump()};
    // The tail that both analytics events share. Its last brace closes the parameters; the one
    // appended in the comparisons closes the event.
    const std::string revenue = R"("adUnitIdentifier":"unit-7","currency":"USD","networkName":"Cards",)"
                                R"("value":0.004,"location":"IL"})";
    EXPECT_EQ(last[0], R"({"event":"purchase","params":{"level_count":0,"level_complete_count":0,"playtime":0,)" +
                           revenue + "}");
    EXPECT_EQ(last[1], R"({"event":"ad_impression","params":{"level_count":0,"level_complete_count":0,"playtime":0,)" +
                           revenue + "}");
    // The impression passed in names no currency, so USD is added on the way. The ad format
    // appears only here, as "ad_type".
    EXPECT_EQ(last[2], R"({"event":"attribution.ad_revenue","params":{"network":"Cards","mediation_network":)"
                       R"("ad_mediation","revenue":0.004,"currency":"USD","ad_unit":"unit-7","ad_type":"INTER",)"
                       R"("placement":"level_end","country":"IL"}})");
}

// Low performance is a frame rate under "low_fps_threshold"; a frame that took no game time is not slow.
TEST_F(Starts, LowPerformanceIsAFrameRateUnderTheThreshold) {
    Start();
    // The start makes its own configuration fetch. Waiting for its end keeps that result from
    // replacing the values applied by hand below.
    ASSERT_TRUE(RunUntil([] { return KivraGameConfig::Instance().GameConfigInitialized.load(); }));
    gameconfig::v6::config::resources::Config reply;
    auto& values = *reply.mutable_game()->mutable_values();
    values["low_fps_threshold"] = "30";
    // Forces debug logging. The message counted below is a debug line, so at a quieter level the
    // slow case would find none.
    values["force_log_level"] = "1";
    values["log_level"] = "3";
    KivraGameConfig::Instance().OnGetGameConfigSuccess(reply);

    struct Case {
        const char* name;
        double frameSeconds;
        float timeScale;
        bool low;
    };
    // At 0.05 seconds a frame the rate is 20, under the threshold of 30; at a sixtieth of a second
    // it is 60. With a time scale of 0 the same slow frame takes no game time and is not judged.
    for (auto c : {Case{"20 fps", 0.05, 1, true}, Case{"60 fps", 1.0 / 60, 1, false},
                   Case{"a frame of no game time", 0.05, 0, false}}) {
        SCOPED_TRACE(c.name);
        engine::Time::SetScale(c.timeScale);
        // Scale and clock are set before the frame runs, because the frame turns the elapsed time
        // into the frame time that the indicator looks at.
        _clock->Advance(c.frameSeconds);
        engine::Engine::Frame();
        testing::LogCapture log;
        // A new indicator for each case, so the level remembered from a slow frame cannot show up
        // in the next case.
        LowPerformanceIndicator indicator;
        indicator.SetLevel(4);
        indicator.Tick();
        EXPECT_EQ(log.CountContaining("[DEBUG]Kivra/Tick: Detected low performance indication"), c.low ? 1 : 0);
        EXPECT_EQ(indicator.LastLowPerformanceLevel(), c.low ? "4" : "");
    }
    // The last case leaves the scale at 0, and the setting is global, so later tests would run
    // with game time standing still.
    engine::Time::SetScale(1);
}

}  // namespace
}  // namespace kivra
