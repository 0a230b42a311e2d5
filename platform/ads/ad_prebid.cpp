/*
 * Answers bid requests with made-up house bids after a wait in real time. MakeRequest ties a
 * request to its service, and LoadAd settles at once whether there will be a bid, then leaves a
 * routine to call one of the callbacks.
 */
#include "platform/ads/ad_prebid.h"

#include <fmt/format.h>

#include "engine/core/routine.h"

namespace platform {
namespace {

// Takes its arguments by value, so that they live in the coroutine across the wait.
engine::Routine Answer(double seconds, std::function<void()> then) {
    co_await engine::RealtimeSeconds(seconds);
    then();
}

}  // namespace

std::shared_ptr<AdPrebid::Request> AdPrebid::MakeRequest(Kind kind, int width, int height, std::string slotId) {
    auto request = std::make_shared<Request>();
    request->kind = kind;
    request->width = width;
    request->height = height;
    request->slotId = std::move(slotId);
    request->_service = this;
    return request;
}

void AdPrebid::Request::LoadAd() {
    if (!_service) return;
    // Replacing the entity ends an earlier call's wait, so a repeated LoadAd gives one answer.
    _life = std::make_unique<engine::Entity>();
    AdPrebid& service = *_service;
    const bool fill = service._fill && service.IsInitialized();
    const std::string slot = slotId;
    const std::string size = fmt::format("{}x{}", width, height);
    auto success = onSuccess;
    auto failure = onFailure;
    engine::StartRoutine(_life->Token(), Answer(service._answerSeconds, [fill, slot, size, success, failure] {
                             if (fill) {
                                 if (success) success({slot, "house:" + size});
                             } else if (failure) {
                                 failure({204, "No bid for slot " + slot});
                             }
                         }));
}

}  // namespace platform
