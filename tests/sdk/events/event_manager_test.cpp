// The segment-event client against a real segment service on loopback, over plaintext: a met segment is reported
// once, and not again after a restart.

#include "sdk/events/event_manager.h"

#include <chrono>
#include <mutex>
#include <thread>

#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include "event/v1/client.grpc.pb.h"
#include "platform/ads/ad_mediation.h"
#include "sdk/ads/ad_services.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/core/prefs_storage.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra {
namespace {

namespace v1 = event::v1;
using namespace std::chrono_literals;

// The segment service as a test scripts it: the segments it hands out and the reports it was sent.
class SegmentService final : public v1::ClientSegmentService::Service {
public:
    SegmentService() {
        // gRPC honours these variables, and a proxy set on the machine would draw the loopback
        // calls away from this server.
        for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "grpc_proxy", "all_proxy"})
            unsetenv(proxy);
        grpc::ServerBuilder builder;
        // Port 0 lets the system choose a free port, which is stored in _port when the server
        // starts. Endpoint is therefore of use only after the constructor has finished.
        builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &_port);
        builder.RegisterService(this);
        _server = builder.BuildAndStart();
    }
    // Calls still running after two seconds are cancelled, so a held fetch cannot keep the test
    // from ending.
    ~SegmentService() override { _server->Shutdown(std::chrono::system_clock::now() + 2s); }

    grpc::Status GetSegments(grpc::ServerContext*, const v1::GetSegmentsRequest* request,
                             v1::GetSegmentsResponse* response) override {
        // The wait comes before the lock, so a held fetch does not block the test's own calls to
        // Add, Fetches or Reports.
        std::this_thread::sleep_for(_hold);
        std::lock_guard lock(_mutex);
        _fetches.push_back(*request);
        *response->mutable_segments() = {_segments.begin(), _segments.end()};
        return grpc::Status::OK;
    }
    grpc::Status Trigger(grpc::ServerContext*, const v1::TriggerRequest* request, v1::TriggerResponse*) override {
        std::lock_guard lock(_mutex);
        _reports.push_back(*request);
        return grpc::Status::OK;
    }

    std::string Endpoint() const { return "127.0.0.1:" + std::to_string(_port); }
    void Hold(std::chrono::milliseconds hold) { _hold = hold; }
    void Add(v1::Segment segment) {
        std::lock_guard lock(_mutex);
        _segments.push_back(std::move(segment));
    }
    // Returns a copy made under the lock, because the handlers append on the server's threads
    // while the test reads.
    std::vector<v1::GetSegmentsRequest> Fetches() {
        std::lock_guard lock(_mutex);
        return _fetches;
    }
    std::vector<v1::TriggerRequest> Reports() {
        std::lock_guard lock(_mutex);
        return _reports;
    }

private:
    std::mutex _mutex;
    std::vector<v1::Segment> _segments;
    std::vector<v1::GetSegmentsRequest> _fetches;
    std::vector<v1::TriggerRequest> _reports;
    std::chrono::milliseconds _hold{0};
    int _port = 0;
    // Declared last and so destroyed first, before the lists and the mutex that its handlers use.
    std::unique_ptr<grpc::Server> _server;
};

v1::Segment LevelSegment(std::string id, int level) {
    v1::Segment segment;
    segment.set_id(std::move(id));
    segment.set_enabled(true);
    segment.add_receivers()->set_network_type(v1::RECEIVER_NETWORK_TYPE_FIREBASE);
    auto* rule = segment.mutable_event_config_set()->add_events();
    rule->set_name("reached level");
    rule->set_type(v1::EVENT_TYPE_LEVEL);
    rule->set_time_restriction(30);
    rule->mutable_condition()->set_value(std::to_string(level));
    // The rule's value stands on the left of the comparison: with 5 it reads 5 <= level, so level
    // 4 does not meet it and levels 5 and 6 do.
    rule->mutable_condition()->set_operator_(v1::CONDITION_OPERATOR_LESS_THAN_OR_EQUAL_TO);
    return segment;
}

class SegmentEvents : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        // The service is a member and already listening here, so its port is known. The endpoint
        // has to be in the settings before a test calls Start.
        _settings["endpoints"]["segments"] = _service.Endpoint();
    }

    EventManager& Events() { return *KivraAnalytics::Instance()->GetEventManager(); }
    void Win(int level) {
        KivraAnalytics::Instance()->LevelFinish(level, "Level", "normal", 2, FinishType::win, 30, 90, 0, "", "");
    }
    // Reports are sent without waiting; this waits for the service to have had them.
    bool Reported(std::size_t count) {
        // Polls for up to five seconds while frames run, then waits another 100 ms so that a
        // surplus report can still show up, and compares for equality. With a count of 0 the loop
        // is skipped and only that last wait gives an unwanted report its chance.
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (_service.Reports().size() < count && std::chrono::steady_clock::now() < end) {
            Run();
            std::this_thread::sleep_for(5ms);
        }
        std::this_thread::sleep_for(100ms);
        Run(2);
        return _service.Reports().size() == count;
    }

    SegmentService _service;
};

TEST_F(SegmentEvents, AMetSegmentIsReportedOnceAndNotAgainAfterARestart) {
    _service.Add(LevelSegment("reached_five", 5));
    _service.Add(LevelSegment("reached_nine", 9));
    Start();
    ASSERT_EQ(_service.Fetches().size(), 1u) << "fetched at creation";
    EXPECT_EQ(_service.Fetches()[0].app_bundle_id(), engine::Application::Identifier());
    EXPECT_EQ(_service.Fetches()[0].platform(), v1::PLATFORM_ANDROID);
    EXPECT_EQ(Events().SegmentCount(), 2u);
    // The report is compared with the advertising identifier further down, so that must have
    // arrived before a segment is met.
    RunUntil([] { return KivraAnalytics::Instance()->UserData().AdvertisingIdentifier.has_value(); });

    testing::LogCapture log;
    Win(4);
    EXPECT_TRUE(Reported(0)) << "level 4 meets neither";
    // The report's time is compared exactly, so this counts on the engine's clock giving the same
    // millisecond here and during the win. Running frames in between could break that.
    const auto reportedAt = engine::Time::UnixMilliseconds();
    Win(5);
    ASSERT_TRUE(Reported(1));
    const auto report = _service.Reports()[0];
    EXPECT_EQ(report.segment_id(), "reached_five");
    EXPECT_EQ(report.app_bundle_id(), engine::Application::Identifier());
    EXPECT_EQ(report.platform(), v1::PLATFORM_ANDROID);
    ASSERT_EQ(report.events_size(), 1);
    EXPECT_EQ(report.events(0).event_config_id(), "reached_five") << "the segment's id, not the rule's";
    EXPECT_EQ(report.customerdata().id().gaid(), *_device.advertisingId);
    EXPECT_FALSE(report.customerdata().id().fbid().empty()) << "the analytics service's installation id";
    EXPECT_EQ(report.event_metadata().created_at(), reportedAt);
    // This stored mark, named after the segment's id, is what keeps the segment from being
    // reported again, also after a restart.
    EXPECT_EQ(_store.Prefs().GetInt("s2s_event_reached_five"), 1);

    // Level 6 meets the rule for 5 again, but the mark turns it into a log line; the rule for 9 is
    // still not met.
    Win(6);
    EXPECT_TRUE(Reported(1));
    EXPECT_EQ(log.CountContaining("reached_five already sent, skipping..."), 1);
    EXPECT_EQ(Events().GetMetadata().Progress, 6);

    Restart();
    // A restart fetches the segments anew, so only the stored mark can hold the first one back.
    EXPECT_EQ(_service.Fetches().size(), 2u);
    EXPECT_EQ(Events().GetMetadata().Progress, 6) << "the record is kept between runs";
    Win(7);
    EXPECT_TRUE(Reported(1));
    EXPECT_EQ(log.CountContaining("reached_five already sent, skipping..."), 2);
    Win(9);
    ASSERT_TRUE(Reported(2));
    EXPECT_EQ(_service.Reports()[1].segment_id(), "reached_nine");
}

TEST_F(SegmentEvents, TheDailySegmentsAreReportedAtEveryPassAndRevenueRulesAddUp) {
    // In a revenue pass the level rule reads the stored progress, 0 in a fresh record.
    auto daily = LevelSegment("daily_ad_rev", 0);
    auto* revenue = daily.mutable_event_config_set()->add_events();
    revenue->set_type(v1::EVENT_TYPE_REVENUE);
    revenue->set_yield(true);
    revenue->set_time_restriction(1);
    revenue->mutable_condition()->set_value("0.5");
    // Here the summed revenue stands on the left, the other way round from the level rule: 0.3 >=
    // 0.5 fails, and 0.3 + 0.25 = 0.55 passes.
    revenue->mutable_condition()->set_operator_(v1::CONDITION_OPERATOR_GREATER_THAN_OR_EQUAL_TO);
    _service.Add(daily);
    Start();
    Run();
    testing::LogCapture log;
    // Paid impressions come from the ad-mediation service, whatever the format.
    auto paid = [](platform::AdFormatEvents& format, double revenue) {
        // Raising the mediation's own event, not calling the manager, also tests that each of the
        // three formats is connected to it.
        format.RevenuePaid.Raise("unit", platform::AdInfo{.Revenue = revenue});
    };
    auto& mediation = AdServices::Mediation();
    paid(mediation.Interstitial, 0.3);
    EXPECT_TRUE(Reported(0));
    Events().AdPaidEvent("unit", std::nullopt);
    EXPECT_EQ(log.CountContaining("AdInfo or revenue is null"), 1);
    paid(mediation.Banner, 0.25);
    ASSERT_TRUE(Reported(1)) << "0.55 within the day";
    // The sum is now 0.56 and still meets the rule. With no mark stored for this segment, the pass
    // reports it a second time.
    paid(mediation.Rewarded, 0.01);
    ASSERT_TRUE(Reported(2)) << "never marked";
    EXPECT_EQ(_store.Prefs().HasKey("s2s_event_daily_ad_rev"), false);
    // The report lists both rules of the segment, the level one and the revenue one.
    EXPECT_EQ(_service.Reports()[1].events_size(), 2);
}

TEST_F(SegmentEvents, AFetchWaitsOneSecondAtMostAndAnEmptyListIsFetchedAgain) {
    // The answer is held for longer than the client waits. The limit of 1400 ms below leaves room
    // for the rest of the start and still lies under the 1500 ms, so waiting for the full answer
    // would fail.
    _service.Hold(1500ms);
    testing::LogCapture log;
    const auto begin = std::chrono::steady_clock::now();
    Start();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 1400ms);
    EXPECT_EQ(
        log.CountContaining("[MERROW]: Exception while hydrating segments: Status(StatusCode=\"DeadlineExceeded\""), 1);
    EXPECT_EQ(Events().SegmentCount(), 0u);

    _service.Hold(0ms);
    _service.Add(LevelSegment("reached_one", 1));
    Win(1);
    // No frame is run after the win, so the fetch has to be complete when the level finish
    // returns. The same finish then evaluates the new segment, as the report shows.
    EXPECT_EQ(Events().SegmentCount(), 1u) << "a level finish fetches while none are held";
    EXPECT_TRUE(Reported(1));
}

TEST_F(SegmentEvents, AnUnreadableRecordCountsAsMissingAndABadRuleEndsOnlyItsPass) {
    // The text breaks off in the middle of a value, so it cannot be parsed and the record starts
    // from its defaults.
    _store.Prefs().SetString("event_manager_metadata", "{\"Progress\": tw");
    auto broken = LevelSegment("broken", 1);
    // The value is no number, so evaluating this rule fails. The segment is added first, so the
    // failure comes before the one named "after", which level 3 would have met.
    broken.mutable_event_config_set()->mutable_events(0)->mutable_condition()->set_value("one");
    _service.Add(broken);
    _service.Add(LevelSegment("after", 1));
    Start();
    EXPECT_EQ(Events().GetMetadata().Progress, 0);
    testing::LogCapture log;
    KivraAnalytics::Instance()->LevelFinish(3, "Level", "normal", 2, FinishType::lose, 30, 20, 0, "", "");
    EXPECT_EQ(log.CountContaining("[MERROW]: Exception while processing level event: "), 1);
    EXPECT_TRUE(Reported(0)) << "the later segment is not evaluated in that pass";
    // Read from the store and not from the manager, to show that the failed pass did not prevent
    // the write.
    const auto stored = EventManager::Metadata::FromJson(_store.Prefs().GetString("event_manager_metadata"));
    EXPECT_EQ(stored.Progress, 3) << "the record is stored all the same";
    EXPECT_EQ(stored.LevelsFailed, 1);
    EXPECT_FALSE(stored.LastLevelStatus);
}

TEST_F(SegmentEvents, WithoutAnEndpointNothingIsFetchedAndTheGameGoesOn) {
    // Overrides the address that SetUp put in, before the start reads it.
    _settings["endpoints"]["segments"] = "";
    testing::LogCapture log;
    Start();
    EXPECT_EQ(log.CountContaining("[MERROW]: Error connecting to MERROW: no segment endpoint is set"), 1);
    Win(2);
    // One failed fetch at creation and one at the win, which tries again because no segments are
    // held.
    EXPECT_EQ(log.CountContaining("[MERROW]: Exception while hydrating segments"), 2);
    EXPECT_EQ(_service.Fetches().size(), 0u);
    EXPECT_EQ(Events().LastProgress(), 2);
}

}  // namespace
}  // namespace kivra
