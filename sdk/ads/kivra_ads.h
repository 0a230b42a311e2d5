#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "sdk/core/auto_singleton.h"

namespace kivra {

// What the ad-mediation service tells of one paid impression.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;
};

// The switches and facts of the ad-mediation service that the SDK sets and reads.
struct AdMediation {
    static inline bool HasUserConsent = false;
    static inline bool IsAgeRestrictedUser = false;
    static inline bool CreativeDebuggerEnabled = false;
    // The country code of the service's configuration; empty until the service has one.
    static inline std::string CountryCode;
};

// The pacing state of the ad front end.
class AdConditions {
public:
    enum class LastLevel { None, Success, Fail };

    void OnLevelSuccess() {
        _lastLevel = LastLevel::Success;
        _lostLevelCount = 0;
    }
    void OnLevelFailed() {
        _lastLevel = LastLevel::Fail;
        ++_lostLevelCount;
    }
    LastLevel LastLevelStatus() const { return _lastLevel; }
    int LostLevelCount() const { return _lostLevelCount; }

private:
    LastLevel _lastLevel = LastLevel::None;
    int _lostLevelCount = 0;
};

// An ad object of one format.
class AdObject {
public:
    virtual ~AdObject() = default;
    virtual bool IsLoaded() const = 0;
    virtual bool IsShowing() const = 0;
};

// The ad front end: it starts the ad-mediation service once consent is settled and shows banners, interstitials and
// rewarded videos on the game's request. Without ad units nothing is shown, and every request ends at once.
class KivraAds final : public AutoSingleton<KivraAds> {
public:
    // Raised once the ad-mediation service has started and the ad objects exist.
    engine::Event<> AdsRequested;
    engine::Event<> OnBeforeInterstitialShown;
    engine::Event<> OnBeforeRewardedShown;

    // Starts the ad-mediation service (mode 0 is the only one); its start goes on at a coming frame.
    void Init(int mediationMode);
    bool Started() const { return _started; }

    void ShowBanner(std::function<void(float)> displayed);
    void HideBanner();
    void DestroyBanner();
    bool IsInterstitialAvailable() const;
    void ShowInterstitial(std::function<void()> completion, std::string_view placement, bool ignoreConditions,
                          bool isAppOpen);
    bool IsRewardedLoaded() const;
    void ShowRewardedVideo(std::function<void(bool)> completion, std::string_view placement);

    // The ad objects; nullptr while none exists.
    AdObject* Interstitial() const { return _interstitial.get(); }
    AdObject* Rewarded() const { return _rewarded.get(); }
    AdObject* Banner() const { return _banner.get(); }
    AdConditions& Conditions() { return *_conditions; }

private:
    friend class AutoSingleton<KivraAds>;
    KivraAds();

    void OnMediationStarted();

    std::unique_ptr<AdConditions> _conditions;
    std::unique_ptr<AdObject> _interstitial;
    std::unique_ptr<AdObject> _rewarded;
    std::unique_ptr<AdObject> _banner;
    std::unique_ptr<engine::Entity> _run;
    std::function<void(float)> _pendingBanner;
    bool _bannerPending = false;
    bool _started = false;
};

}  // namespace kivra
