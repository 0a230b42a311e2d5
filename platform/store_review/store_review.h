#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/lifetime.h"
#include "platform/analytics/analytics_log.h"

namespace platform {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };
std::string ReviewErrorName(ReviewErrorCode code);

// What a review-flow request hands out; a launch uses it up.
struct ReviewInfo {
    int id = 0;
};

// The store's in-app review: a request for a review flow, then a launch of it. The store shows its review card at
// most once per install and keeps that between runs in the preference store; a launch writes
// "store_review.launch" with whether the card was shown. Answers come at a coming frame, while their owner lives.
// Main thread only.
class StoreReview {
public:
    explicit StoreReview(AnalyticsLog& log) : _log(log) {}

    void RequestReviewFlow(engine::LifeToken owner,
                           std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> answer);
    void LaunchReviewFlow(const ReviewInfo& info, engine::LifeToken owner, std::function<void(ReviewErrorCode)> answer);

private:
    AnalyticsLog& _log;
    int _issued = 0;
    int _used = 0;
};

}  // namespace platform
