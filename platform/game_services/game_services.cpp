/*
 * Checks the environment's name, logs the start and posts the result to the owner.
 */
#include "platform/game_services/game_services.h"

#include <stdexcept>

#include "engine/core/jobs.h"

namespace platform {

void GameServices::Initialize(std::string environment, engine::LifeToken owner,
                              std::function<void(std::exception_ptr)> done) {
    std::exception_ptr failure;
    if (environment.empty())
        failure = std::make_exception_ptr(std::invalid_argument("the environment has no name"));
    else
        _log.Write("game_services.initialize", {{"environment", environment}});
    // Set before the completion is posted, so done already sees it; a later call with an empty
    // name clears it again.
    _initialized = !failure;
    if (done) engine::PostToMainThread(owner, [done = std::move(done), failure] { done(failure); });
}

}  // namespace platform
