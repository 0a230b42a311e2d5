/*
 * Numbers the review requests and accepts a number for one launch, judged by two counters. A valid
 * launch marks the card as shown in the preferences and logs the outcome, while a refused one
 * changes nothing; both post an answer.
 */
#include "platform/store_review/store_review.h"

#include "engine/core/jobs.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"

namespace platform {
namespace {

constexpr std::string_view kShownKey = "platform.store_review_shown";

}  // namespace

std::string ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "InternalError";
}

void StoreReview::RequestReviewFlow(engine::LifeToken owner,
                                    std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> answer) {
    const ReviewInfo info{++_issued};
    engine::PostToMainThread(owner, [answer = std::move(answer), info] { answer(info, ReviewErrorCode::NoError); });
}

void StoreReview::LaunchReviewFlow(const ReviewInfo& info, engine::LifeToken owner,
                                   std::function<void(ReviewErrorCode)> answer) {
    // Each request's information serves one launch.
    ReviewErrorCode code = ReviewErrorCode::NoError;
    // Ids start at 1, so a default ReviewInfo is refused. Launching id 3 also retires 1 and 2.
    if (info.id <= _used || info.id > _issued) {
        code = ReviewErrorCode::InvalidRequest;
    } else {
        _used = info.id;
        const bool store = engine::HasPreferences();
        const bool shown = store && engine::Preferences().GetInt(kShownKey) == 1;
        if (store) engine::Preferences().SetInt(kShownKey, 1);
        // Logs 1 until the key is set and 0 afterwards; without a preference store it logs 1 each
        // time.
        _log.Write("store_review.launch", {{"shown", std::int64_t{!shown}}});
    }
    engine::PostToMainThread(owner, [answer = std::move(answer), code] { answer(code); });
}

}  // namespace platform
