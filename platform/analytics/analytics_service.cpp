/*
 * Hands out an installation id and a push token, both random hex texts kept per install. Each is
 * fetched during the call but delivered through PostToMainThread under the owner's token, so the
 * callback doesn't run inside the caller's own call.
 */
#include "platform/analytics/analytics_service.h"

#include "engine/core/jobs.h"
#include "platform/device/install_ids.h"

namespace platform {
namespace {

constexpr std::string_view kInstallationIdKey = "platform.installation_id";
constexpr std::string_view kPushTokenKey = "platform.push_token";
constexpr int kInstallationIdDigits = 32;
constexpr int kPushTokenDigits = 64;

}  // namespace

void AnalyticsService::GetAppInstanceId(engine::LifeToken owner,
                                        std::function<void(std::optional<std::string>)> answer) {
    auto id = KeptPerInstall(kInstallationIdKey, [] { return RandomHexText(kInstallationIdDigits); });
    engine::PostToMainThread(owner, [answer = std::move(answer), id = std::move(id)] { answer(id); });
}

void AnalyticsService::SubscribeTokenReceived(engine::LifeToken owner, std::function<void(std::string)> handler) {
    auto token = KeptPerInstall(kPushTokenKey, [] { return RandomHexText(kPushTokenDigits); });
    engine::PostToMainThread(owner, [handler = std::move(handler), token = std::move(token)] { handler(token); });
}

// Neither argument is kept, so the handler is dropped here and the owner's life doesn't matter.
void AnalyticsService::SubscribeMessageReceived(engine::LifeToken /*owner*/, std::function<void()> /*handler*/) {}

}  // namespace platform
