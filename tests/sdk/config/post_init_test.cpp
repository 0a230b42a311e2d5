// The post-init report: retried every 3 s of the test clock behind the circuit breaker until it succeeds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "tests/sdk/support/sdk_world.h"
#include "tests/sdk/support/test_server.h"

namespace kivra {
namespace {

using testing::TestServer;

class PostInitReport : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        // A failed config fetch keeps the log level of the settings, so the retry warnings are written.
        _server.Script("Get", {TestServer::Fail()});
        _settings["endpoints"]["game_config"] = _server.Endpoint();
    }

    int Tries() const { return _server.Calls("PostInit"); }
    bool Logged(std::string_view text, int times = 1) {
        return RunUntil([&] { return _log.CountContaining(text) == times; });
    }
    // Past the 3 s wait, then until the next try has been answered.
    void NextTry(int tries) {
        RunSeconds(KivraGameConfig::kRetryWaitSeconds + 0.1);
        ASSERT_TRUE(RunUntil([&] { return Tries() == tries; }));
    }

    TestServer _server;
    testing::LogCapture _log;
};

constexpr std::string_view kCallFailed =
    "RPC: Exception: Unavailable - scripted failure - Status(StatusCode=\"Unavailable\", "
    "Detail=\"scripted failure\") - Retrying ";
constexpr std::string_view kRefused = "RPC: Exception: The circuit is open, so the call was not tried";

TEST_F(PostInitReport, FollowsTheRetryAndBreakerSequenceUntilATrialSucceeds) {
    _server.Script("PostInit", {TestServer::Fail(), TestServer::Fail(), TestServer::Fail(), TestServer::Reply()});
    Start();
    ASSERT_TRUE(RunUntil([&] { return Tries() == 1; }));
    EXPECT_TRUE(Logged(std::string(kCallFailed) + "1"));
    NextTry(2);
    EXPECT_TRUE(Logged(std::string(kCallFailed) + "2"));
    NextTry(3);
    EXPECT_TRUE(Logged(std::string(kCallFailed) + "3")) << "the third failure in a row opens the breaker";

    RunSeconds(KivraGameConfig::kRetryWaitSeconds + 0.1);
    EXPECT_TRUE(Logged(kRefused)) << "the open breaker refuses without a call";
    EXPECT_EQ(Tries(), 3);
    EXPECT_EQ(_log.CountContaining("Half-open"), 0);

    NextTry(4);
    EXPECT_EQ(_log.CountContaining("[WARN]Kivra/Init: RPC: Half-open: Next call decides if we continue"), 1);
    EXPECT_TRUE(Logged("[WARN]Kivra/Init: RPC: Closing the circuit"));
    RunSeconds(20);
    EXPECT_EQ(Tries(), 4) << "nothing is retried after a success";

    const auto reports = _server.PostInitRequests();
    // Built once, when the ads start: the advertising id may not have arrived by then.
    EXPECT_THAT(reports.back().advertising_id(),
                ::testing::AnyOf(*_device.advertisingId, std::string(KivraGameConfig::kZeroGuid)));
    EXPECT_EQ(reports.back().user_id(), *KivraAnalytics::Instance()->UserData().UserId);
    EXPECT_EQ(reports.back().first_event_timestamp(), KivraAnalytics::Instance()->UserData().FirstTouchTimestamp);
    EXPECT_EQ(reports.back().session_number(), 0);
}

TEST_F(PostInitReport, QuittingWhileItWaitsEndsTheRetries) {
    _server.Script("PostInit", {TestServer::Fail()});
    Start();
    ASSERT_TRUE(RunUntil([&] { return Tries() == 1; }));
    RunSeconds(1);
    Quit();
    _store.Reopen();
    RunSeconds(10);
    EXPECT_EQ(Tries(), 1);
}

}  // namespace
}  // namespace kivra
