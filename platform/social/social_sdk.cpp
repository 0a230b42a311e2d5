/*
 * Init counts as started at once and posts its completion for later, while ActivateApp logs
 * nothing before Init. The two switches are logged as 0 or 1.
 */
#include "platform/social/social_sdk.h"

#include "engine/core/jobs.h"

namespace platform {

void SocialSdk::Init(engine::LifeToken owner, std::function<void()> done) {
    _initialized = true;
    if (done) engine::PostToMainThread(owner, std::move(done));
}

void SocialSdk::ActivateApp() {
    if (!_initialized) return;
    _log.Write("social.activate_app", {{"limit_event_usage", std::int64_t{_limitEventUsage}},
                                       {"auto_log_app_events", std::int64_t{_autoLogAppEvents}}});
}

}  // namespace platform
