#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "platform/ads/ad_prebid.h"
#include "sdk/ads/ad_objects.h"

namespace platform {
struct AdInfo;
struct AdFormatEvents;
}  // namespace platform

namespace kivra {

namespace detail {
struct MediatedFormat;
}

// What the wrappers below share, for one ad unit: its subscriptions to its format's notifications (which end with
// it), the clock of its loads, the CPM ceilings, and what a loaded ad writes. The format's table row says how the
// formats differ.
class MediatedUnit {
public:
    MediatedUnit(const detail::MediatedFormat& format, std::string adUnit);
    ~MediatedUnit();
    MediatedUnit(const MediatedUnit&) = delete;
    MediatedUnit& operator=(const MediatedUnit&) = delete;

    const std::string& AdUnit() const { return _adUnit; }
    const engine::Entity& Listener() const { return _listener; }
    platform::AdFormatEvents& Events() const;
    void Unsubscribe();

    // The first-load ceiling (for the formats that have one), the clock, and the load.
    void Load();
    bool IsReady() const;
    void StartClock();
    // A loaded ad: its revenue logged, the ceiling it teaches, and the time its load took.
    void Loaded(const platform::AdInfo& info);
    // Asks for a bid for the first load; the answer, bid or error, goes to the mediation service, then `then` runs.
    std::shared_ptr<platform::AdPrebid::Request> RequestPrebid(std::function<void()> then);

private:
    const detail::MediatedFormat& _format;
    std::string _adUnit;
    std::chrono::system_clock::time_point _adRequestStartTime;
    engine::Entity _listener;
};

// The ad objects bound to the ad-mediation service, one class a format. Each listens to its format's notifications,
// which come for every unit of the format, and passes on those of its own unit. Construction registers and starts
// the first load (after a pre-bid answer when pre-bid is on); the CPM ceilings are set before each load and learn
// from each loaded ad.
class MediatedInterstitial final : public InterstitialAd {
public:
    MediatedInterstitial(std::string adUnit, bool autoFetch);

    void Request() override;
    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void RequestPrebid();
    void ShowTimeout() {}

private:
    bool _shown = false;
    std::shared_ptr<platform::AdPrebid::Request> interstitialVideoAdRequest;
    bool isFirstInterstitialRequest = true;
    MediatedUnit _unit;
};

class MediatedRewarded final : public RewardedAd {
public:
    MediatedRewarded(std::string adUnit, bool autoFetch);

    void Request() override;
    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void RequestPrebid();
    bool ReceivedReward() const { return _receivedReward; }

private:
    bool _receivedReward = false;
    std::shared_ptr<platform::AdPrebid::Request> rewardedVideoAdRequest;
    bool isFirstRewardedVideoRequest = true;
    MediatedUnit _unit;
};

class MediatedBanner final : public BannerAd {
public:
    explicit MediatedBanner(std::string adUnit);

    void Show() override;
    void Hide() override;
    void Destroy() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void CreateBanner(const std::string& adUnit);
    void RequestPrebid();

    static constexpr float kBannerHeight = 50;

private:
    std::shared_ptr<platform::AdPrebid::Request> bannerAdRequest;
    MediatedUnit _unit;
};

// Nothing in the game makes one; it is the app-open form of the interstitial, with no ceilings and no pre-bid.
class MediatedAppOpenAd final : public AOAd {
public:
    MediatedAppOpenAd(std::string adUnit, bool autoFetch);

    void Request() override;
    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    bool _shown = false;
    MediatedUnit _unit;
};

}  // namespace kivra
