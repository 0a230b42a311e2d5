// The load back-off of the ad objects: a failed load is asked again after ln(failures + 1) seconds.

#include <cmath>

#include <gtest/gtest.h>

#include "sdk/ads/ad_objects.h"
#include "tests/sdk/ads/ads_world.h"

namespace kivra {
namespace {

// Checks how an ad object spaces its load requests: first the wait formula alone, then real ad
// objects on the test clock. The fixture starts the SDK without ad units, so the counted requests
// and log lines come from the ad a test builds itself. Failures raise the retry count and start a
// wait; a load or a completion sets the count back to zero.
TEST(Backoff, WaitsGrowAsTheLogarithmOfTheFailures) {
    struct Case {
        int failures;
        float seconds;
    };
    // Five failures wait ln 6 = 1.792 s; with none, ln 1 = 0 means no wait at all.
    for (auto c : {Case{0, 0}, Case{1, 0.693f}, Case{2, 1.099f}, Case{3, 1.386f}, Case{5, 1.792f}, Case{10, 2.398f},
                   Case{100, 4.615f}})
        EXPECT_NEAR(AdBase::BackoffSeconds(c.failures), c.seconds, 0.001f) << c.failures;
}

// An interstitial object that counts its load requests.
struct CountingAd final : InterstitialAd {
    using InterstitialAd::InterstitialAd;
    int requests = 0;
    void Request() override {
        InterstitialAd::Request();
        ++requests;
    }
};

class BackoffTest : public testing::AdsWorld {
protected:
    void SetUp() override {
        AdsWorld::SetUp();
        _settings["sdk"] = nlohmann::json::object();
        Start(false);
        Run();
    }
    testing::LogCapture _log;
};

TEST_F(BackoffTest, AFailureIsAskedAgainAfterItsWaitAndANewBackoffStopsTheOneBefore) {
    CountingAd ad("inter-9", true);
    ad.OnAdFailedCallback();
    RunSeconds(0.6);
    EXPECT_EQ(ad.requests, 0);
    RunSeconds(0.2);
    EXPECT_EQ(ad.requests, 1) << "ln 2 = 0.69 s after the first failure";
    EXPECT_EQ(_log.CountContaining("Backing off for 0.6931472s: inter-9"), 1);
    EXPECT_EQ(_log.CountContaining("Requesting ad inter-9 after 0.6931472s"), 1);

    ad.OnAdFailedCallback();  // waits 1.10 s
    RunSeconds(0.5);
    ad.OnAdFailedCallback();  // waits 1.39 s, in place of the one before
    // Now 1.7 s have passed since the earlier failure, beyond its 1.10 s, but only 1.2 s of the
    // newer 1.39 s wait, so a surviving first routine would show as an extra request.
    RunSeconds(1.2);
    EXPECT_EQ(ad.requests, 1) << "the first of the two was stopped";
    RunSeconds(0.3);
    EXPECT_EQ(ad.requests, 2);
    EXPECT_EQ(ad.RetryCount(), 3);

    ad.OnAdLoadedCallback();
    EXPECT_EQ(ad.RetryCount(), 0);
    ad.OnAdFailedCallback();
    RunSeconds(0.75);
    EXPECT_EQ(ad.requests, 3) << "after a load the next failure waits 0.69 s again";
}

TEST_F(BackoffTest, WithoutAutoFetchAFailureCountsButNeverReloads) {
    CountingAd ad("inter-9", false);
    ad.OnAdFailedCallback();
    ad.OnAdFailedCallback();
    RunSeconds(3);
    EXPECT_EQ(ad.RetryCount(), 2);
    EXPECT_EQ(ad.requests, 0);
}

TEST_F(BackoffTest, ACompletionRunsEachHookOnceAndLoadsAgainAtOnce) {
    CountingAd ad("inter-9", true);
    int first = 0, second = 0;
    ad.OnComplete.Add([&] {
        ++first;
        ad.OnComplete.Add([&second] { ++second; });  // a caller that asks again from its completion
    });
    // Leaves a 0.69 s wait pending, which the completion has to replace for a request to come
    // within one frame.
    ad.OnAdFailedCallback();
    ad.Complete();
    Run();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a hook added during the completion waits for the next";
    EXPECT_EQ(ad.RetryCount(), 0);
    EXPECT_EQ(ad.requests, 1) << "the count was reset, so the next load starts at once";
    ad.Complete();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(BackoffTest, AnObjectDestroyedWhileBackingOffAsksNothingMore) {
    auto ad = std::make_unique<CountingAd>("inter-9", true);
    ad->OnAdFailedCallback();
    ad->Destroy();
    EXPECT_FALSE(ad->IsBackingOff());
    ad->OnAdFailedCallback();
    ad.reset();
    RunSeconds(2);  // a routine left running would follow a dangling object here
}

TEST_F(BackoffTest, AStandInWithoutFillKeepsRetryingWithGrowingWaits) {
    // The fixture's own start ran without units. The qualified calls rebuild the world with the
    // unit ids, which this class's SetUp would blank again.
    AdsWorld::TearDown();
    AdsWorld::SetUp();
    StartAds({{"fill", false}});
    RunSeconds(6);
    auto* ad = Ads().Interstitial();
    ASSERT_NE(ad, nullptr);
    // The third failure needs only 0.69 + 1.10 = 1.79 s of waiting, which leaves the rest of the 6
    // s for the requests themselves.
    EXPECT_GE(ad->RetryCount(), 3);
    EXPECT_GE(_log.CountContaining("Backing off for 1.0986123s: inter-1"), 1);

    Mediation().MutableOptions().fill = true;
    ASSERT_TRUE(RunFor([this] { return Ads().IsInterstitialAvailable(); }, 5));
    EXPECT_EQ(ad->RetryCount(), 0);
}

}  // namespace
}  // namespace kivra
