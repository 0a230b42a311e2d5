#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/retry/circuit_breaker.h"

namespace gameconfig::v6::config::services {
class GetConfigRequest;
}
namespace gameconfig::v6::config::resources {
class Config;
}
namespace gameconfig::v2::postinit::services {
class PostInitRequest;
class GetConversionValueRequest;
class ConversionValue;
}  // namespace gameconfig::v2::postinit::services
namespace gameconfig::v1::country::services {
class FindMeResponse;
}
namespace gameconfig::v1::gdpr::services {
class GiveConsentRequest;
}
namespace gameconfig::v1::exchange::services {
class ConvertRequest;
class ConvertResponse;
}  // namespace gameconfig::v1::exchange::services

namespace kivra {

// The SDK's connection to the game-config endpoint: one TLS channel to the settings' "endpoints.game_config" and a
// stub per service on it. Every result reaches the main thread; quit cancels whatever is in flight. An empty endpoint
// makes no channel, and then every call fails at once.
class GameConfigGRPCClient {
public:
    // A reply, or nullptr with the failure.
    template <class Reply>
    using Done = std::function<void(const Reply* reply, const platform::Failure* failure)>;

    GameConfigGRPCClient();
    ~GameConfigGRPCClient();

    // Makes the channel and the stubs; nothing goes over the network until the first call.
    void Init();

    // The config fetch: 7 s, one try. onResponse gets the reply; a failed call, or an error raised by onResponse,
    // writes a debug line and runs onError.
    void RequestGameConfigAsync(const gameconfig::v6::config::services::GetConfigRequest& request,
                                std::function<void(const gameconfig::v6::config::resources::Config&)> onResponse,
                                std::function<void()> onError);
    // 5 s.
    void FindMe(Done<gameconfig::v1::country::services::FindMeResponse> done);
    // One try with the given deadline (0: none); done gets nothing on success.
    void PostInit(const gameconfig::v2::postinit::services::PostInitRequest& request, double deadlineSeconds,
                  std::function<void(std::optional<platform::Failure>)> done);
    // No deadline.
    void GetConversionValue(const gameconfig::v2::postinit::services::GetConversionValueRequest& request,
                            Done<gameconfig::v2::postinit::services::ConversionValue> done);
    // Fire and forget, no deadline; a failure is a debug line.
    void GiveConsent(const gameconfig::v1::gdpr::services::GiveConsentRequest& request,
                     std::function<void(bool sent)> ended = {});
    // 10 s.
    void ConvertCurrency(const gameconfig::v1::exchange::services::ConvertRequest& request,
                         Done<gameconfig::v1::exchange::services::ConvertResponse> done);
    // Cancels every call in flight, those without a deadline too; no result arrives after it.
    void Quit();

    int CallsInFlight() const;

    static constexpr double kConfigDeadlineSeconds = 7;
    static constexpr double kFindMeDeadlineSeconds = 5;
    static constexpr double kConvertDeadlineSeconds = 10;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace kivra
