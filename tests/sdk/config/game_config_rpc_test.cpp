// The game-config fetch against a real server on loopback over TLS.

#include <ctime>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/game_config_grpc_client.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/constants.h"
#include "sdk/core/log.h"
#include "sdk/core/prefs_storage.h"
#include "tests/sdk/support/sdk_world.h"
#include "tests/sdk/support/test_server.h"

namespace kivra {
namespace {

using testing::TestServer;

// Fetches the game configuration from a TLS server on loopback and checks the request, the values
// applied from the reply and the fallback to defaults. The fixture keeps the server behind a
// pointer so that a test can swap it for one with another certificate. A fetch runs alongside the
// frames, so tests wait for GameConfigInitialized, which is set when a fetch ends, whether it
// succeeded or failed. The counter fed by GameConfigFetched shows that this end is signalled once.
// Reply builds the server's answer from plain key and value pairs.
gameconfig::v6::config::resources::Config Reply(std::map<std::string, std::string> values) {
    gameconfig::v6::config::resources::Config reply;
    for (auto& [key, value] : values) (*reply.mutable_game()->mutable_values())[key] = value;
    return reply;
}

class GameConfigFetch : public testing::SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        _server = std::make_unique<TestServer>();
    }
    void TearDown() override {
        // The SDK shuts down first, while the server its calls point to still exists.
        SdkWorld::TearDown();
        _server.reset();
    }

    void StartAgainst(const std::string& endpoint) {
        _settings["endpoints"]["game_config"] = endpoint;
        Start();
        // The subscription is tied to the running Kivra instance, so it comes after Start(). The
        // end of the fetch is delivered later, while frames run, and is therefore still counted.
        KivraGameConfig::Instance().GameConfigFetched.Subscribe(*Kivra::Instance(), [this] { ++_fetched; });
    }
    // True after a failed fetch as well, so a test must check the values to learn whether the
    // reply was used.
    bool Fetched() {
        return RunUntil([] { return KivraGameConfig::Instance().GameConfigInitialized.load(); });
    }
    // Looks up one setting under two keys, the fetched one and the game's override, and the
    // override wins: 30 by default, 45 from a reply, 50 once the override is set.
    int Interval() {
        return KivraGameConfig::Instance().GetIntValueWithOverride(
            GlobalConfigKeys::InterstitialIntervalSeconds, RemoteConfigOverrideKeys::InterstitialIntervalSeconds);
    }

    std::unique_ptr<TestServer> _server;
    int _fetched = 0;
};

TEST_F(GameConfigFetch, TheRequestCarriesTheClientProfile) {
    // One locale tests two conversions: the language goes out as an English name, and the code
    // "he" goes out as "iw", the older code for Hebrew that Java used.
    _device.locale = "he_IL";
    StartAgainst(_server->Endpoint());
    ASSERT_TRUE(Fetched());
    ASSERT_EQ(_server->ConfigRequests().size(), 1u);
    const auto request = _server->ConfigRequests()[0];
    const auto& user = KivraAnalytics::Instance()->UserData();

    EXPECT_EQ(request.app_bundle_id(), engine::Application::Identifier());
    EXPECT_EQ(request.os(), "android");
    EXPECT_EQ(request.app_bundle_version(), engine::Application::Version());
    EXPECT_EQ(request.build_number(), std::to_string(Device().PackageVersionCode()));
    EXPECT_EQ(request.sdk_version(), "6.0.0");
    EXPECT_EQ(request.device_id(), Device().UniqueIdentifier());
    EXPECT_EQ(request.game_id(), "tincture-test");
    EXPECT_EQ(request.user_id(), *user.UserId);
    EXPECT_EQ(request.user_id().size(), 36u);
    EXPECT_EQ(request.stepback_config_id(), 0);
    EXPECT_TRUE(request.eligible_for_stepback_sampling()) << "the install's first session";
    EXPECT_EQ(request.language(), "Hebrew");
    EXPECT_FALSE(request.is_tablet());
    EXPECT_EQ(request.isp(), "");
    EXPECT_EQ(request.locale(), "iw_IL");
    EXPECT_EQ(request.device_model(), Device().Model());
    EXPECT_EQ(request.device_os_version().rfind("Android ", 0), 0u);
    // The expected offset is worked out from the machine's own time zone, in seconds east of UTC
    // with daylight saving included, so the test holds anywhere. Two hours east gives "7200".
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(request.timezone_offset(), std::to_string(local.tm_gmtoff));
    EXPECT_EQ(request.free_diskpace(), "-1");
    EXPECT_EQ(request.total_diskspace(), "-1");
    EXPECT_EQ(request.att_status(), 0);
    EXPECT_EQ(request.advertising_id(), *_device.advertisingId);
    EXPECT_EQ(user.AdvertisingIdentifier, *_device.advertisingId) << "the id is stored before the request goes";
}

TEST_F(GameConfigFetch, AReplyIsAppliedAndTheGamesOverridesWin) {
    auto reply = Reply({{"interstitial_interval_seconds", "45"}, {"force_log_level", "1"}, {"log_level", "3"}});
    // The id tells the opt-in set of the reply apart from the default one.
    reply.mutable_optin()->set_id("optin-7");
    _server->SetConfigReply(reply);
    StartAgainst(_server->Endpoint());
    // The fetch has been started but not yet waited for, so the default must still be in force.
    EXPECT_EQ(Interval(), 30) << "the default before the reply";
    ASSERT_TRUE(Fetched());
    // Runs on for a second so that a repeated signal would raise the counter above 1.
    RunSeconds(1);

    EXPECT_EQ(_fetched, 1);
    EXPECT_EQ(Interval(), 45);
    SetRemoteValues({{"kivra_interstitial_interval_seconds", std::string("50")}});
    EXPECT_EQ(Interval(), 50);
    EXPECT_EQ(Log::Instance().GetLogLevel(), LogLevel::Debug);
    // The level is also written to the preferences. The fallback of -1 would show up here if it
    // were missing.
    EXPECT_EQ(PrefsStorage::Instance().GetInt(Constants::ConfigLogLevel, -1), 3);
    ASSERT_TRUE(KivraGameConfig::Instance().CachedOptinConfig);
    EXPECT_EQ(KivraGameConfig::Instance().CachedOptinConfig->id(), "optin-7");
    EXPECT_TRUE(RunUntil([] { return Kivra::Instance()->UserCountryCode == "IL"; })) << "the country lookup's answer";
}

// Each failure leaves every value at its default, keeps the default opt-in set and ends the fetch once.
TEST_F(GameConfigFetch, DefaultsAfterARefusalATimeOutGarbageOrAnUntrustedServer) {
    enum class Fault { Refused, ErrorStatus, TimeOut, Garbage, NoGame, Untrusted, WrongHostName };
    const std::pair<Fault, const char*> cases[] = {
        {Fault::NoGame, "a reply without game values"},
        {Fault::Refused, "refused"},
        {Fault::ErrorStatus, "error status"},
        {Fault::TimeOut, "time-out"},
        {Fault::Garbage, "garbage"},
        {Fault::Untrusted, "untrusted"},
        {Fault::WrongHostName, "wrong host name"},
    };
    for (auto [fault, name] : cases) {
        SCOPED_TRACE(name);
        // Picks the certificate the server presents. With an untrusted one, or one for another
        // host, the TLS handshake fails, so the server sees no request.
        const auto& certificate = fault == Fault::Untrusted       ? testing::UntrustedCertificate()
                                  : fault == Fault::WrongHostName ? testing::OtherHostCertificate()
                                                                  : testing::TrustedCertificate();
        _server = std::make_unique<TestServer>(certificate);
        // Apart from the case without game values, the server has 45 ready. An interval of 30 at
        // the end therefore proves that no reply was applied.
        _server->SetConfigReply(fault == Fault::NoGame ? gameconfig::v6::config::resources::Config{}
                                                       : Reply({{"interstitial_interval_seconds", "45"}}));
        std::string endpoint = _server->Endpoint();
        // Points the client at a port where nothing listens, while the server stays up only to
        // show that it received nothing.
        if (fault == Fault::Refused) endpoint = "127.0.0.1:" + std::to_string(testing::ClosedPort());
        if (fault == Fault::ErrorStatus) _server->Script("Get", {TestServer::Fail(grpc::StatusCode::INTERNAL)});
        if (fault == Fault::TimeOut) _server->Script("Get", {TestServer::Hang()});
        if (fault == Fault::Garbage) _server->Script("Get", {TestServer::Garbage()});
        // All cases share one fixture object, so the count of the previous case has to go.
        _fetched = 0;
        testing::LogCapture log;
        StartAgainst(endpoint);
        if (fault == Fault::TimeOut) {
            // The deadline runs from the call, so the clock is moved only after the request has
            // reached the server.
            ASSERT_TRUE(RunUntil([this] { return _server->Calls("Get") == 1; }));
            RunSeconds(GameConfigGRPCClient::kConfigDeadlineSeconds - 0.5);
            EXPECT_FALSE(KivraGameConfig::Instance().GameConfigInitialized) << "before the deadline";
            // Half a second before the deadline plus 0.6 lands a tenth of a second behind it.
            RunSeconds(0.6);
        }
        ASSERT_TRUE(Fetched());
        RunSeconds(1);
        EXPECT_EQ(_fetched, 1);
        EXPECT_EQ(Interval(), 30);
        EXPECT_TRUE(KivraGameConfig::Instance().GetRemoteData().empty());
        const auto& optin = KivraGameConfig::Instance().CachedOptinConfig;
        ASSERT_TRUE(optin);
        EXPECT_EQ(optin->configs_size(), 1);
        EXPECT_EQ(optin->texts_size(), 1);
        EXPECT_EQ(log.CountContaining("[DEBUG]Kivra/RequestGameConfigAsync: GameConfig request failed with"), 1);
        EXPECT_EQ(log.CountContaining("[WARN]Kivra/OnGetGameConfigError: GameConfig fetch failed"), 1);
        if (fault == Fault::Untrusted || fault == Fault::WrongHostName || fault == Fault::Refused) {
            EXPECT_TRUE(_server->ConfigRequests().empty()) << "nothing reached the server";
        }
        // Ends this case's run before the next pass replaces the server, then reopens the store
        // for the next start.
        Quit();
        _store.Reopen();
    }
}

// The stepback settings asked for: sampling is offered once, a sampled user asks for 99, the game's "sb" wins.
TEST_F(GameConfigFetch, TheStepbackRequestFollowsSamplingAndTheGamesOverride) {
    // The value itself does not matter, but a reply without game values would count as a failed
    // fetch, and the sampling answer has to come with a successful one.
    auto reply = Reply({{"log_level", "0"}});
    reply.mutable_stepback()->set_sampled(true);
    _server->SetConfigReply(reply);
    // Looks at the newest request, so it must follow a finished fetch; on an empty list back() is
    // undefined.
    auto asked = [this] {
        const auto request = _server->ConfigRequests().back();
        return std::pair(request.stepback_config_id(), request.eligible_for_stepback_sampling());
    };
    StartAgainst(_server->Endpoint());
    ASSERT_TRUE(Fetched());
    EXPECT_EQ(asked(), std::pair(std::int64_t{0}, true));

    struct Case {
        const char* sb;
        std::int64_t id;
    };
    // The third session's fetch ends the sampling ("stepback_sampling_reset_in_sessions" is 3), but "sb" still counts.
    for (auto c : {Case{"", 99}, Case{"-1", 99}, Case{"12", 12}}) {
        SCOPED_TRACE(c.sb);
        // Starting without initializing leaves a gap in which the override can be set. Init() then
        // begins the fetch, which must already find it.
        Restart(/*init=*/false);
        SetRemoteValues({{"sb", std::string(c.sb)}});
        Kivra::Instance()->Init();
        ASSERT_TRUE(Fetched());
        EXPECT_EQ(asked(), std::pair(c.id, false));
    }
}

TEST_F(GameConfigFetch, AConversionValueIsAskedForOnlyWhenSwitchedOn) {
    // The line awaited at the end is a debug message, so the reply has to raise the log level.
    _server->SetConfigReply(Reply({{"force_log_level", "1"}, {"log_level", "3"}}));
    testing::LogCapture log;
    StartAgainst(_server->Endpoint());
    ASSERT_TRUE(Fetched());
    auto& analytics = *KivraAnalytics::Instance();
    analytics.LevelFinish(1, "Level1", "normal", 1, FinishType::win, 5, 80, 0, "", "");
    RunUntil([] { return true; });
    EXPECT_EQ(_server->Calls("GetConversionValue"), 0) << "\"enable_cvt\" is 0 by default";

    SetRemoteValues({{"enable_cvt", std::string("1")}});
    // This finish is a loss, so the request does not depend on winning; only the switch has
    // changed in its favour.
    analytics.LevelFinish(2, "Level2", "normal", 1, FinishType::lose, 5, 10, 0, "", "");
    EXPECT_TRUE(RunUntil([&log] {
        return log.CountContaining("[DEBUG]Kivra/GetAndSetConversionValue: Updating Conversion Value to 5") == 1;
    }));
}

TEST_F(GameConfigFetch, QuitCancelsEveryCallInFlightAtOnceAndNoResultArrivesAfterIt) {
    // Two different calls are held open, so the quit has to end both and not just the fetch.
    _server->Script("Get", {TestServer::Hang()});
    _server->Script("GiveConsent", {TestServer::Hang()});
    StartAgainst(_server->Endpoint());
    KivraGameConfig::Instance().GDPRSetConsent(true);
    ASSERT_TRUE(RunUntil([this] { return _server->Calls("Get") == 1 && _server->Calls("GiveConsent") == 1; }));

    Quit();
    EXPECT_LT(_quitTook, std::chrono::seconds(1));
    // Checked right after the quit with no waiting: the client has let go of its calls by the time
    // Quit() returns.
    EXPECT_EQ(KivraGameConfig::Instance().Client().CallsInFlight(), 0);
    EXPECT_TRUE(RunUntil([this] { return _server->Cancelled() == 2; })) << "the calls without a deadline too";
    // One more frame would deliver a result still queued for the main thread.
    engine::Engine::Frame();
    EXPECT_EQ(_fetched, 0);
    // A failed fetch normally sets this flag too, so false means that the cancelled call did not
    // even report an error.
    EXPECT_FALSE(KivraGameConfig::Instance().GameConfigInitialized);
}

}  // namespace
}  // namespace kivra
