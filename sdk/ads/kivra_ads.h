#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "sdk/ads/ad_conditions.h"
#include "sdk/ads/ad_info.h"
#include "sdk/ads/ad_objects.h"
#include "sdk/analytics/analytics_types.h"
#include "sdk/core/auto_singleton.h"

namespace kivra {

// The switches and facts of the ad-mediation service that the SDK sets before the service starts.
struct AdMediation {
    static inline bool HasUserConsent = false;
    static inline bool IsAgeRestrictedUser = false;
    static inline bool CreativeDebuggerEnabled = false;
    // The country code of the service's configuration; empty until the service has started.
    static inline std::string CountryCode;
};

// The SDK's ad front end. Once consent is settled the facade starts it; when the mediation service has started it
// makes one ad object per format, each loading at once. The game and the facade ask it for interstitials, rewarded
// videos and the banner. Around each show it records the request, reports the video-ad events, gives way to a due
// rate-us prompt and lets the game show its pre-ad notice. Every completion it is given runs exactly once: when the
// ad closed, or at once when no ad is shown. Main thread only.
class KivraAds final : public AutoSingleton<KivraAds> {
public:
    enum class MediationMode : std::int32_t { Mediated = 0, None = 1 };

    // Raised once the ad objects exist.
    engine::Event<> AdsRequested;
    engine::Event<> OnBeforeInterstitialShown;
    engine::Event<> OnBeforeRewardedShown;

    // The game's pre-ad notice, which runs start after its notice; empty means none, and the ad starts at once.
    static inline std::function<void(std::function<void()> start)> InterstitialNotice;

    void Init(int mediationMode);
    bool Started() const { return _initComplete; }

    void ShowInterstitial(std::function<void()> onComplete, std::string_view placement, bool ignoreConditions,
                          bool isAppOpen);
    // The step after the pre-ad notice: reports the start and shows the ad.
    void StartInterstitial();
    void ShowRewardedVideo(std::function<void(bool rewarded)> onComplete, std::string_view placement);
    void ShowBanner(std::function<void(float height)> callback);
    void HideBanner();
    void DestroyBanner();
    void ShowAO(std::function<void()> onComplete);

    bool IsInterstitialAvailable() const;
    // False with the Info line "Rewarded Video is not loaded yet!" when no rewarded ad waits.
    bool IsRewardedLoaded() const;
    bool IsRewardedShowing() const;

    // From the ad objects when an ad completed: the watch events.
    void OnInterstitialComplete();
    void OnRewardedComplete(bool rewardReceived);
    // Every paid impression of the mediation service.
    void AdRevenuePaidEvent(const std::string& adUnit, const AdInfo& info);

    // Replace a slot's object by a new one for the unit; an empty unit leaves the slot empty.
    void UpdateBannerAdUnit(const std::string& adUnit);
    void UpdateInterstitialUnit(const std::string& adUnit);
    void UpdateRewardedAdUnit(const std::string& adUnit);
    void UpdateAOAdUnit(const std::string& adUnit);
    void SetAdUnit(AdUnitType type, const std::string& adUnit);
    void DestroyIntersitital();
    void DestroyRewarded();
    void DestroyAppOpen();

    InterstitialAd* Interstitial() const { return _interstitialAd.get(); }
    RewardedAd* Rewarded() const { return _rewardedAd.get(); }
    BannerAd* Banner() const { return _bannerAd.get(); }
    AOAd* GetAOAdUnit() const { return _appOpenAd.get(); }
    AdConditions& Conditions() { return *_adConditions; }
    AdConditions& GetAdConditions() { return *_adConditions; }
    bool BannerShown() const { return _bannerShown; }
    bool _isInternet() const;

    static bool IsPrebidEnabled();
    static std::string GetPrebidAppId();
    static std::string GetPrebidBannerSlotId();
    static std::string GetPrebidInterstitialSlotId();
    static std::string GetPrebidRewardedSlotId();
    static bool HasRemoteConfigAdConditionsOverride(std::string_view key);

    // Forgets the ad objects and the start, for tests: the next Init starts again.
    void Reset();

    static constexpr std::int64_t kRewardedCooldownMilliseconds = 5000;
    static constexpr std::string_view kMediationSdkKey =
        "_xBPLPd-TTiZ7QvQalwRd3sqZLLR4OVwH10DqxhV9bXkNa2wn7SiYBoTPe-I2YyrjY_nN-0dVAVu75jnAwpdYE";

private:
    friend class AutoSingleton<KivraAds>;
    KivraAds();

    void OnMediationStarted();
    void MediationSdkInitialized();
    void RequestAds();

    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::unique_ptr<RewardedAd> _rewardedAd;
    std::unique_ptr<BannerAd> _bannerAd;
    std::unique_ptr<AOAd> _appOpenAd;
    std::string _lastInterstitialPlacement;
    std::string _lastRewardedPlacement;
    std::unique_ptr<AdConditions> _adConditions;
    std::string _interstitialAdUnit;
    std::string _bannerAdUnit;
    std::string _rewardedAdUnit;
    std::string _aoAdUnit;
    bool _bannerShouldShow = false;
    bool _bannerShown = false;
    std::function<void(float)> _bannerCallback;
    std::int64_t _lastRewardedCalledFromClient = 0;
    bool _initComplete = false;
    MediationMode _mediationMode = MediationMode::Mediated;
    // Owns the subscriptions to the mediation service; a new start makes a new one.
    std::unique_ptr<engine::Entity> _listener;
};

}  // namespace kivra
