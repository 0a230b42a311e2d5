#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "sdk/config/game_config_keys.h"
#include "sdk/config/stepback_config.h"
#include "sdk/core/auto_singleton.h"

namespace gameconfig::v3::config::resources {
class Optin;
class ConsentResponse;
}  // namespace gameconfig::v3::config::resources
namespace gameconfig::v6::config::resources {
class Config;
}
namespace gameconfig::v2::postinit::services {
class PostInitRequest;
}
namespace platform {
class CircuitBreaker;
}

namespace kivra {

class GameConfigGRPCClient;

// A revenue threshold of the config reply, as received.
struct KavashThreshold {
    std::string Percentile;
    std::string Value;
};

// The SDK's remote game configuration: a built-in default for every key and the values that the game-config service
// returns once per start, served by key as text or typed, most of them overridable at the moment of reading by the
// game's own remote configuration. It also drives every other call to the game-config endpoint. Main thread only.
class KivraGameConfig final : public AutoSingleton<KivraGameConfig> {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // Raised once when the config fetch has ended, with success or failure.
    engine::Event<> GameConfigFetched;
    // False until the fetch has ended; set right before GameConfigFetched is raised. Read by the tracker's routines.
    std::atomic<bool> GameConfigInitialized = false;

    std::optional<StepbackConfig> CachedStepbackConfig;
    std::vector<KavashThreshold> CachedKavashThresholds;
    // The opt-in set of the reply, or the default set after a failed fetch; nullptr until either.
    std::shared_ptr<const gameconfig::v3::config::resources::Optin> CachedOptinConfig;
    std::shared_ptr<const gameconfig::v3::config::resources::ConsentResponse> CachedGDPRConsentResponse;

    // Lookup and typed reads; none touches the network.
    std::string GetValue(std::string_view key);
    std::string GetStringValue(std::string_view key) { return GetValue(key); }
    // The empty text and an unparsable text give -1 (the latter logged).
    int GetIntValue(std::string_view key);
    // True exactly when the text is the integer 1.
    bool GetBoolValue(std::string_view key);
    double GetDoubleValue(std::string_view key);
    float GetFloatValue(std::string_view key);
    // The text as JSON; null for the empty text and for a text that does not parse (logged).
    nlohmann::json GetJsonObject(std::string_view key);
    // The game's remote configuration holds a non-empty text under the override key.
    bool HasOverride(std::string_view overrideKey);
    std::string GetStringValueWithOverride(std::string_view key, std::string_view overrideKey);
    // An override that does not parse as an integer throws std::invalid_argument or std::out_of_range to the caller.
    int GetIntValueWithOverride(std::string_view key, std::string_view overrideKey);
    bool HasStepbackRemoteConfigOverride();
    const Values& GetRemoteData() const;

    // Once per start, from the facade: the maps, the client, the defaults, the breaker of the post-init report.
    void Init();
    // Builds the config request, asks for the advertising id, then sends it.
    void Fetch();
    void FindMe();
    // The post-init report, retried every 3 s behind the breaker until it succeeds or the app quits.
    void PostInit();
    void PostInitWithRetry(const gameconfig::v2::postinit::services::PostInitRequest& request);
    // A conversion-value request when "enable_cvt" reads 1.
    void GetAndSetConversionValue();
    // The consent report; sent tells, when the call has ended, whether the service took it.
    void GDPRSetConsent(bool consent, std::function<void(bool sent)> ended = {});
    void ConvertCurrency(std::string currency, double revenue, std::function<void(double)> callback);
    // At quit: cancels every call in flight and the post-init retries. No result is handled after it.
    void Shutdown();

    void OnGetGameConfigSuccess(const gameconfig::v6::config::resources::Config& reply);
    void OnGetGameConfigError();
    static StepbackConfig GetDefaultStepbackConfig();

    GameConfigGRPCClient& Client() { return *_grpcClient; }

    static constexpr std::string_view kZeroGuid = "00000000-0000-0000-0000-000000000000";
    static constexpr int kStepbackSampledConfigId = 99;
    static constexpr double kPostInitDeadlineSeconds = 10;
    static constexpr double kRetryWaitSeconds = 3;
    static constexpr int kBreakerFailures = 3;
    static constexpr double kBreakerSeconds = 5;

private:
    friend class AutoSingleton<KivraGameConfig>;
    KivraGameConfig();
    ~KivraGameConfig();

    void ApplyStepback(const gameconfig::v6::config::resources::Config& reply, bool force);

    std::optional<Values> _defaults;
    std::optional<Values> _remoteData;
    std::unique_ptr<GameConfigGRPCClient> _grpcClient;
    std::shared_ptr<platform::CircuitBreaker> _circuitBreaker;
    // Owns the results and the retries of this start; its end cancels them.
    std::unique_ptr<engine::Entity> _cancellation;
};

}  // namespace kivra
