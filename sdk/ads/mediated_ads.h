#pragma once

#include <chrono>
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

// The ad objects bound to the ad-mediation service, one class a format. Each listens to its format's notifications,
// which come for every unit of the format, and passes on those of its own unit. Construction registers and starts
// the first load (after a pre-bid answer when pre-bid is on); the CPM ceilings are set before each load and learn
// from each loaded ad.
class MediatedInterstitial final : public InterstitialAd {
public:
    MediatedInterstitial(std::string adUnit, bool autoFetch);
    ~MediatedInterstitial() override;

    void Request() override;
    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void RequestPrebid();
    void ShowTimeout() {}

private:
    void Load();
    void OnLoaded(const std::string& unit, const platform::AdInfo& info);
    void OnHidden(const std::string& unit, const platform::AdInfo& info);

    bool _shown = false;
    std::chrono::system_clock::time_point _adRequestStartTime;
    std::shared_ptr<platform::AdPrebid::Request> interstitialVideoAdRequest;
    bool isFirstInterstitialRequest = true;
    // Owns the subscriptions to the mediation service.
    engine::Entity _listener;
};

class MediatedRewarded final : public RewardedAd {
public:
    MediatedRewarded(std::string adUnit, bool autoFetch);
    ~MediatedRewarded() override;

    void Request() override;
    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void RequestPrebid();
    bool ReceivedReward() const { return _receivedReward; }

private:
    void Load();
    void OnLoaded(const std::string& unit, const platform::AdInfo& info);
    void OnHidden(const std::string& unit, const platform::AdInfo& info);

    std::chrono::system_clock::time_point _adRequestStartTime;
    bool _receivedReward = false;
    std::shared_ptr<platform::AdPrebid::Request> rewardedVideoAdRequest;
    bool isFirstRewardedVideoRequest = true;
    engine::Entity _listener;
};

class MediatedBanner final : public BannerAd {
public:
    explicit MediatedBanner(std::string adUnit);
    ~MediatedBanner() override;

    void Show() override;
    void Hide() override;
    void Destroy() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

    void CreateBanner(const std::string& adUnit);
    void RequestPrebid();

    static constexpr float kBannerHeight = 50;

private:
    void OnLoaded(const std::string& unit, const platform::AdInfo& info);

    std::chrono::system_clock::time_point _adRequestStartTime;
    std::shared_ptr<platform::AdPrebid::Request> bannerAdRequest;
    engine::Entity _listener;
};

// Nothing in the game makes one; it is the app-open form of the interstitial.
class MediatedAppOpenAd final : public AOAd {
public:
    MediatedAppOpenAd(std::string adUnit, bool autoFetch);
    ~MediatedAppOpenAd() override;

    void Request() override;
    void Show() override;
    bool IsLoaded() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;

private:
    bool _shown = false;
    std::chrono::system_clock::time_point _adRequestStartTime;
    std::shared_ptr<platform::AdPrebid::Request> interstitialVideoAdRequest;
    bool isFirstInterstitialRequest = true;
    engine::Entity _listener;
};

// Ends every subscription of the owner to one format's notifications.
void UnsubscribeAll(platform::AdFormatEvents& events, const engine::Entity& owner);

}  // namespace kivra
