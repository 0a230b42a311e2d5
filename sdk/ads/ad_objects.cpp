/*
 * Keeps the load, show and completion state of the ad units and schedules the reloads of
 * interstitial and rewarded ones. The notification callbacks drive it: a load clears the failure
 * count and any wait, while a failed load raises the count and, with auto-fetch on, starts a new
 * wait. The waits are routines on the shared runner, with one handle per unit. Banners only pass
 * their events on and track whether they are showing.
 */
#include "sdk/ads/ad_objects.h"

#include <cmath>

#include "sdk/ads/ad_text.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/core/log.h"
#include "sdk/core/routine_runner.h"

namespace kivra {

// Ends a pending wait, whose routine would otherwise resume on a destroyed object.
AdBase::~AdBase() {
    ResetBackoff();
}

float AdBase::BackoffSeconds(int retryCount) {
    // The added 1 makes no failures give no wait; 1 failure gives about 0.69 seconds and 9 give
    // about 2.3.
    return std::log(static_cast<float>(retryCount) + 1.0f);
}

bool AdBase::IsBackingOff() const {
    return engine::IsRunning(_runner);
}

// Unlike ResetBackoff it keeps _retryCount, from which the new wait is worked out.
void AdBase::StartBackoff() {
    if (_runner)
        if (auto* runner = RoutineRunner::Instance()) runner->End(_runner);
    _runner = {};
    auto* runner = RoutineRunner::Instance();
    if (!runner) {
        Log::Instance().Warn("No routine runner: the ad of " + _adUnit + " is asked for at once", "StartBackoff");
        Request();
        return;
    }
    _runner = runner->Begin(Backoff(BackoffSeconds(_retryCount)));
}

void AdBase::ResetBackoff() {
    if (_runner)
        if (auto* runner = RoutineRunner::Instance()) runner->End(_runner);
    _runner = {};
    _retryCount = 0;
}

engine::Routine AdBase::Backoff(float wait) {
    if (!(wait <= 0)) {
        Log::Instance().Debug("Backing off for " + InvariantNumber(wait) + "s: " + _adUnit, "Backoff");
        co_await engine::Seconds(wait);
        Log::Instance().Debug("Requesting ad " + _adUnit + " after " + InvariantNumber(wait) + "s", "Backoff");
    }
    // Cleared before the request, so that a failure reported from inside Request does not make
    // StartBackoff end the routine that is still running.
    _runner = {};
    Request();
}

// ---- interstitial ----

void InterstitialAd::Request() {
    _isLoaded = false;
}

void InterstitialAd::AutoRequest() {
    if (_autoFetch) StartBackoff();
}

void InterstitialAd::Show() {
    IsClicked = false;
    OnShowing.Raise();
}

void InterstitialAd::UnregisterEvents() {
    OnComplete.Clear();
    OnAdClicked.Clear();
    OnAdFailed.Clear();
    OnAdLoaded.Clear();
    OnShowing.Clear();
}

void InterstitialAd::ReportWatched() {
    KivraAds::Instance().OnInterstitialComplete();
}

void InterstitialAd::Complete() {
    _isLoaded = false;
    ReportWatched();
    OnComplete.RaiseOnce();
    // Comes before AutoRequest, so the next load is asked for with a count of 0 and therefore no
    // wait.
    ResetBackoff();
    AutoRequest();
}

void InterstitialAd::Destroy() {
    ResetBackoff();
    UnregisterEvents();
}

void InterstitialAd::OnAdLoadedCallback() {
    ResetBackoff();
    _isLoaded = true;
    OnAdLoaded.Raise();
}

void InterstitialAd::OnAdClickedCallback() {
    IsClicked = true;
    OnAdClicked.Raise();
}

void InterstitialAd::OnAdClosedCallback() {
    Complete();
}

void InterstitialAd::OnAdExpiredCallback() {
    AutoRequest();
}

void InterstitialAd::OnAdFailedCallback() {
    // Counted before AutoRequest, which derives the wait from it; the first failure waits ln(2)
    // seconds and not 0.
    ++_retryCount;
    AutoRequest();
    OnAdFailed.Raise();
}

void InterstitialAd::OnAdDisplayFailedCallback() {
    _isLoaded = false;
    // Taken before the failure handlers run, so a completion handler that one of them adds is kept
    // for the next ad.
    auto pending = OnComplete.Take();
    OnAdFailedCallback();
    AdEvent<>::Run(pending);
}

void AOAd::Show() {
    OnShowing.Raise();
}

// ---- rewarded ----

void RewardedAd::Request() {
    _isLoaded = false;
    IsFetching = true;
    _isShowing = false;
}

void RewardedAd::AutoRequest() {
    if (_autoFetch) StartBackoff();
}

void RewardedAd::Show() {
    // Lowered as soon as the ad is shown, whereas an interstitial stays loaded until it completes
    // or fails to display.
    _isLoaded = false;
    _isShowing = true;
    IsClicked = false;
}

void RewardedAd::UnregisterEvents() {
    OnComplete.Clear();
    OnAdLoaded.Clear();
    OnAdFailed.Clear();
}

// Starts no reload itself; OnAdHidden and OnAdFailedToPlayCallback do that.
void RewardedAd::Complete(bool rewarded) {
    _isLoaded = false;
    _isShowing = false;
    KivraAds::Instance().OnRewardedComplete(rewarded);
    OnComplete.RaiseOnce(rewarded);
}

void RewardedAd::Destroy() {
    ResetBackoff();
    UnregisterEvents();
}

void RewardedAd::OnAdLoadedCallback() {
    _isLoaded = true;
    ResetBackoff();
    IsFetching = false;
    OnRewardedLoaded.Raise();
    OnAdLoaded.Raise();
}

void RewardedAd::OnAdFailedCallback(std::string_view error) {
    DebugLog(error);
    IsFetching = false;
    ++_retryCount;
    AutoRequest();
    OnAdFailed.Raise();
}

void RewardedAd::OnAdFailedToPlayCallback(std::string_view error) {
    DebugLog(error);
    Complete(false);
    AutoRequest();
}

void RewardedAd::OnAdExpiredCallback() {
    AutoRequest();
}

void RewardedAd::OnAdHidden() {
    AutoRequest();
}

void RewardedAd::OnAdClickedCallback() {
    IsClicked = true;
}

// ---- banner ----

void BannerAd::Show() {
    _isShowing = true;
}

void BannerAd::Hide() {
    _isShowing = false;
    OnBannerHiding.Raise();
}

void BannerAd::Destroy() {
    _isShowing = false;
    UnregisterEvents();
    // This event is shared by all banners and is not cleared by UnregisterEvents, so its handlers
    // still hear of the removal.
    OnBannerHiding.Raise();
}

void BannerAd::UnregisterEvents() {
    OnAdShown = nullptr;
    OnAdClicked.Clear();
    OnAdFailed.Clear();
}

void BannerAd::OnAdFailedCallback(std::string_view error) {
    DebugLog(error);
    OnAdFailed.Raise();
    // _isShowing stays as it was, so a later load of a banner meant to be visible raises
    // OnBannerShowing again.
    OnBannerHiding.Raise();
}

void BannerAd::OnAdLoadedCallback(float height) {
    // Emptied before the call, so a refresh does not repeat it and a callback set from inside it
    // waits for the next load.
    if (auto shown = std::exchange(OnAdShown, nullptr)) shown(height);
    if (_isShowing) OnBannerShowing.Raise();
}

void BannerAd::OnAdClickedCallback() {
    OnAdClicked.Raise();
}

}  // namespace kivra
