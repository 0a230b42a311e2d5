#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "sdk/ads/ad_event.h"
#include "sdk/ads/ad_info.h"

namespace kivra {

// One ad unit: its id, whether it reloads by itself, whether an ad waits to be shown, and the load back-off. A failed
// load is asked again after ln(failures + 1) seconds of game time; a load that succeeds starts the count again.
class AdBase {
public:
    AdBase(std::string adUnit, bool autoFetch) : _autoFetch(autoFetch), _adUnit(std::move(adUnit)) {}
    virtual ~AdBase();
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<> OnAdFailed;
    // The record of the last notification for this unit.
    kivra::AdInfo AdInfo;

    virtual void Request() {}

    const std::string& AdUnit() const { return _adUnit; }
    bool AutoFetch() const { return _autoFetch; }
    int RetryCount() const { return _retryCount; }
    bool IsBackingOff() const;

    // The wait before the next load after this many failures in a row.
    static float BackoffSeconds(int retryCount);

protected:
    // A new back-off stops the one before it.
    void StartBackoff();
    void ResetBackoff();
    engine::Routine Backoff(float wait);

    bool _autoFetch;
    std::string _adUnit;
    bool _isLoaded = false;
    int _retryCount = 0;
    engine::RoutineHandle _runner;
};

// An interstitial unit. Its completion hooks run once, when the ad closed or when the ad that was to be shown failed
// to display.
class InterstitialAd : public AdBase {
public:
    using AdBase::AdBase;

    AdEvent<> OnAdClicked;
    AdEvent<> OnComplete;
    AdEvent<> OnShowing;
    bool IsClicked = false;

    void Request() override;
    virtual void AutoRequest();
    virtual void Show();
    virtual bool IsLoaded() { return _isLoaded; }
    virtual bool IsShowing() { return false; }
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents();

    void Complete();
    void Destroy();
    void OnAdLoadedCallback();
    void OnAdClickedCallback();
    void OnAdClosedCallback();
    void OnAdExpiredCallback();
    // A failed load: one more failure, and the next load after the back-off.
    void OnAdFailedCallback();
    // The ad that was to be shown did not display: its completion hooks run once, with no watch event, and the unit
    // loads again as after a failed load.
    void OnAdDisplayFailedCallback();
    void DebugLog(std::string_view) {}

protected:
    // The watch event of a completed ad.
    virtual void ReportWatched();
};

// An app-open unit: an interstitial that reports no watch event.
class AOAd : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;

    void Show() override;

protected:
    void ReportWatched() override {}
};

// A rewarded unit. Its completion hooks run once, with whether the reward was earned, when the ad closed or failed
// to play.
class RewardedAd : public AdBase {
public:
    using AdBase::AdBase;

    AdEvent<bool> OnComplete;
    bool IsFetching = false;
    bool IsClicked = false;
    // Raised whenever a rewarded ad of any unit has loaded.
    static inline AdEvent<> OnRewardedLoaded;

    void Request() override;
    virtual void AutoRequest();
    virtual void Show();
    virtual bool IsShowing() { return _isShowing; }
    virtual bool IsLoaded() { return _isLoaded; }
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents();

    void Complete(bool rewarded);
    void Destroy();
    void OnAdLoadedCallback();
    void OnAdFailedCallback(std::string_view error);
    void OnAdFailedToPlayCallback(std::string_view error);
    void OnAdExpiredCallback();
    void OnAdHidden();
    void OnAdClickedCallback();
    void DebugLog(std::string_view) {}

protected:
    bool _isShowing = false;
};

// A banner unit. The mediation service refreshes a created banner by itself, so the banner never reloads; its shown
// callback is called once, at the first load after a show was asked for.
class BannerAd : public AdBase {
public:
    using AdBase::AdBase;

    std::function<void(float height)> OnAdShown;
    AdEvent<> OnAdClicked;
    static inline AdEvent<> OnBannerShowing;
    static inline AdEvent<> OnBannerHiding;

    virtual void Show();
    virtual void Hide();
    virtual void Destroy();
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents();
    bool IsShowing() const { return _isShowing; }

    void OnAdFailedCallback(std::string_view error);
    void OnAdLoadedCallback(float height);
    void OnAdClickedCallback();
    void DebugLog(std::string_view) {}

protected:
    bool _isShowing = false;
};

}  // namespace kivra
