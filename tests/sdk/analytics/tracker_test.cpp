// The tracker transport against a TLS server on loopback: the offline buffer, retries and quit.

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sdk/analytics/events.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/analytics/kivra_grpc.h"
#include "sdk/core/constants.h"
#include "sdk/core/prefs_storage.h"
#include "tests/sdk/support/sdk_world.h"
#include "tests/sdk/support/test_server.h"

namespace kivra {
namespace {

using analytics::AnalyticsGRPC;
using analytics::events::GenericEvent;
using analytics::events::LevelEvent;
using testing::TestServer;

// Sends events to a TLS server on loopback and follows each one until it is answered, retried or
// stored. The server is scripted to hang, fail or reply, and its call counts show what went over
// the wire, while the preferences show what was kept. Track carries a single event and TrackAll
// the batch of stored ones. Events are matched by Id across quits and restarts, which proves that
// the same event arrives and not a new one like it.
class Tracker : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        // Entered before Start(), which each test calls itself after adding its own device state
        // and scripts.
        _settings["endpoints"]["tracker"] = _server.Endpoint();
    }

    bool Stored() { return PrefsStorage::Instance().HasKey(Constants::EventDatagRPC); }
    // Check Stored() first: the parser throws on a missing buffer.
    nlohmann::json StoredBuffer() {
        return nlohmann::json::parse(PrefsStorage::Instance().GetString(Constants::EventDatagRPC));
    }
    // Each call builds a separate event, so a test that compares Ids keeps the pointer it got.
    std::shared_ptr<analytics::EventBase> Level() {
        return std::make_shared<LevelEvent>(7, 3, static_cast<int>(LevelStatus::Success), 42.5f);
    }

    // Belongs to the fixture, so each test begins with call counts of zero and the server is still
    // there while TearDown() runs.
    TestServer _server;
};

TEST_F(Tracker, TheOfflineBufferSurvivesARestartAndGoesOnlyOnceItsBatchWasAnswered) {
    // Without a network the events go straight to the stored buffer, where "$type" names the class
    // to rebuild.
    _device.network = "none";
    Start();
    AnalyticsGRPC::Send(std::make_shared<GenericEvent>("first_touch"));
    AnalyticsGRPC::Send(Level());
    ASSERT_TRUE(Stored());
    ASSERT_EQ(StoredBuffer().size(), 2u);
    EXPECT_EQ(StoredBuffer()[0]["$type"], "GenericEvent");
    EXPECT_EQ(StoredBuffer()[1]["$type"], "LevelEvent");
    const std::string levelId = StoredBuffer()[1]["Id"];

    _device.network = "wifi";
    testing::LogCapture log;
    Restart();
    EXPECT_EQ(log.CountContaining("Loaded 2 in failed requests from offline buffer"), 1);
    EXPECT_EQ(KivraGRPC::Instance()->FailedEvents().size(), 2u);
    // The batch is received but gets no answer, which holds the transport in the state where the
    // stored copy is still needed.
    _server.Script("TrackAll", {TestServer::Hang()});
    AnalyticsGRPC::Send(std::make_shared<GenericEvent>("after_restart"));
    ASSERT_TRUE(RunUntil([this] { return _server.Calls("TrackAll") == 1; }));
    // Gives a wrong early removal, or a new event overtaking the batch, time to show before the
    // two checks.
    RunSeconds(1);
    EXPECT_TRUE(Stored()) << "the buffer stays until its batch has been answered";
    EXPECT_EQ(_server.Calls("Track"), 0) << "the batch goes ahead of the new event";

    _server.ReleaseHeld();
    ASSERT_TRUE(RunUntil([this] { return _server.Calls("Track") == 1; }));
    EXPECT_FALSE(Stored());
    // Gives the index of the first captured line that contains the text, so comparing two results
    // compares the order in which the lines were logged.
    auto lineOf = [&log](std::string_view text) {
        auto found =
            std::ranges::find_if(log.Lines, [text](auto& line) { return line.second.find(text) != std::string::npos; });
        return found - log.Lines.begin();
    };
    EXPECT_LT(lineOf("ConvertEvent: Sending level_event"), lineOf("SendRoutine: Sending 2 events"))
        << "the batch is converted before it is announced";
    // With no batch received, at() throws and fails the test instead of reading past the end.
    const auto batch = _server.Batches().at(0);
    ASSERT_EQ(batch.events_size(), 2);
    EXPECT_EQ(batch.events(0).type(), "first_touch");
    EXPECT_EQ(batch.events(1).type(), "level_event");
    EXPECT_EQ(batch.events(1).id(), levelId);
    EXPECT_EQ(batch.events(1).eventdata().at("level"), "3");
    EXPECT_EQ(batch.events(1).eventdata().at("duration"), "42.5");
    EXPECT_EQ(batch.events(1).userproperties().at("session_number"), "2") << "the snapshot is taken at send time";

    const auto single = _server.Tracked().at(0);
    const auto& user = KivraAnalytics::Instance()->UserData();
    EXPECT_EQ(single.type(), "after_restart");
    EXPECT_EQ(single.userid(), *user.UserId);
    EXPECT_EQ(single.firsteventtimestamp(), static_cast<std::uint64_t>(user.FirstTouchTimestamp));
    EXPECT_EQ(single.platform(), "android");
    EXPECT_EQ(single.appinfo().sdkversion(), "6.0.0");
    EXPECT_EQ(single.appinfo().gameid(), "tincture-test");
    EXPECT_EQ(single.device().locale(), "en_US");
    EXPECT_EQ(single.device().istablet(), "0");
    EXPECT_EQ(single.userproperties().at("advertising_id"), *_device.advertisingId);
    EXPECT_EQ(single.userproperties().at("is_lat"), "0");
}

TEST_F(Tracker, WhatIsStillUnsentAtQuitIsStoredAndGoesAtTheNextStart) {
    // Makes the call fail with an error status, unlike a missing network, where no call is made at
    // all.
    _server.Script("Track", {TestServer::Fail()});
    testing::LogCapture log;
    Start();
    const auto level = Level();
    AnalyticsGRPC::Send(level);
    ASSERT_TRUE(RunUntil([&log] { return log.CountContaining("[WARN]Kivra/SendAsync:") == 1; }));
    // Steps just past the retry delay, so the second attempt is due.
    RunSeconds(KivraGRPC::RetryWaitTime + 0.1);
    ASSERT_TRUE(RunUntil([this] { return _server.Calls("Track") == 2; })) << "a failed call is retried, not buffered";
    EXPECT_FALSE(Stored());

    Quit();
    // Reads the preferences again after the quit, so the check sees what was saved and not what
    // was in memory.
    _store.Reopen();
    EXPECT_EQ(nlohmann::json::parse(_store.Prefs().GetString(Constants::EventDatagRPC))[0]["Id"], level->Id);

    _server.Script("Track", {TestServer::Reply()});
    Restart();
    AnalyticsGRPC::Send(std::make_shared<GenericEvent>("next"));
    // The stored event travels in the batch. Of the three Track calls two are the failed attempts
    // before the quit, and the third is the new event.
    ASSERT_TRUE(RunUntil([this] { return _server.Calls("TrackAll") == 1 && _server.Calls("Track") == 3; }));
    EXPECT_EQ(_server.Batches().at(0).events(0).id(), level->Id);
}

TEST_F(Tracker, QuitCancelsACallInFlightAtOnceAndKeepsItsEvent) {
    _server.Script("Track", {TestServer::Hang()});
    Start();
    const auto level = Level();
    AnalyticsGRPC::Send(level);
    ASSERT_TRUE(RunUntil([this] { return _server.Calls("Track") == 1; }));

    Quit();
    EXPECT_LT(_quitTook, std::chrono::seconds(1));
    // The server notices the cancellation some time after the client has gone, so this is waited
    // for and not checked at once.
    EXPECT_TRUE(RunUntil([this] { return _server.Cancelled() == 1; }))
        << "a call without an answer does not hang the exit";
    _store.Reopen();
    EXPECT_EQ(nlohmann::json::parse(_store.Prefs().GetString(Constants::EventDatagRPC))[0]["Id"], level->Id);
}

TEST_F(Tracker, AnyReplyCountsAsDeliveredAndAnEventGoesOnce) {
    analyticspb::EventResponse refused;
    // The call itself succeeds and only its content says no. That still counts as delivered, so it
    // causes no retry.
    refused.set_success(false);
    _server.SetTrackReply(refused);
    testing::LogCapture log;
    Start();
    const auto level = Level();
    AnalyticsGRPC::Send(level);
    // The same object a second time, hence the same Id. The 20 seconds below leave room for a
    // duplicate or a retry, and the count stays at 1.
    AnalyticsGRPC::Send(level);
    ASSERT_TRUE(RunUntil([&log] { return log.CountContaining("[DEBUG]Kivra/SendRoutine: Sent level_event") == 1; }));
    RunSeconds(20);
    EXPECT_EQ(_server.Calls("Track"), 1);
    EXPECT_FALSE(Stored());
}

TEST_F(Tracker, SendingWaitsForTheGameConfiguration) {
    _server.Script("Get", {TestServer::Hang()});
    // One server plays both roles, so holding back the configuration reply shows whether the event
    // waits for it.
    _settings["endpoints"]["game_config"] = _server.Endpoint();
    Start();
    AnalyticsGRPC::Send(Level());
    ASSERT_TRUE(RunUntil([this] { return _server.Calls("Get") == 1; }));
    RunSeconds(2);
    EXPECT_EQ(_server.Calls("Track"), 0);
    _server.ReleaseHeld();
    EXPECT_TRUE(RunUntil([this] { return _server.Calls("Track") == 1; }));
}

TEST_F(Tracker, AnUnreadableBufferIsLeftInPlace) {
    // A list that breaks off in the middle. Loading takes no events from it and does not delete
    // the text either.
    _store.Prefs().SetString(Constants::EventDatagRPC, "[{\"$type\":");
    Start();
    EXPECT_TRUE(KivraGRPC::Instance()->FailedEvents().empty());
    EXPECT_EQ(PrefsStorage::Instance().GetString(Constants::EventDatagRPC), "[{\"$type\":");
}

}  // namespace
}  // namespace kivra
