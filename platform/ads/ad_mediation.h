#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace platform {

class Settings;
class FullScreenAdCard;
class BannerAdCard;

enum class AdFormat { Banner, Interstitial, Rewarded, MRec };

// What the mediation service tells of one ad: which unit and network, and what one impression earned.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "INTER", "REWARDED", "MREC"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  // US dollars per impression
};

struct AdError {
    int Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int Amount = 0;
};

struct MediationConfiguration {
    std::string CountryCode;
};

// The notifications of one ad format, each with the ad unit it concerns. The mediation service raises those of
// every unit of the format; a listener picks its own.
struct AdFormatEvents {
    engine::Event<const std::string&, const AdInfo&> Loaded;
    engine::Event<const std::string&, const AdError&> LoadFailed;
    engine::Event<const std::string&, const AdInfo&> Displayed;
    engine::Event<const std::string&, const AdError&, const AdInfo&> DisplayFailed;
    engine::Event<const std::string&, const AdInfo&> Hidden;
    engine::Event<const std::string&, const AdInfo&> Clicked;
    engine::Event<const std::string&, const AdReward&, const AdInfo&> RewardReceived;
    engine::Event<const std::string&, const AdInfo&> RevenuePaid;
};

enum class BannerPosition { BottomCenter, TopCenter };

// Our stand-in for the ad-mediation service. It fills every request with our own house ads, after a moment, and
// shows them as cards over the game: a slim banner, an interstitial that can be closed after a second and a
// rewarded one that pays when its countdown has run out. A full-screen card pauses the app while it is up and
// resumes it before its "hidden" notification, as a phone does. The build's "ads" settings make loads fail to
// fill and shows fail to display. Every notification comes at a later frame, on the main thread.
class AdMediation : public engine::Entity {
public:
    struct Options {
        bool fill = true;
        bool failDisplay = false;
        double revenue = 0.004;
        double startSeconds = 0;  // 0: at the next frame
        double loadSeconds = 0.8;
        double bannerRefreshSeconds = 30;
        std::string countryCode = "US";

        // The "ads" member of the build's settings; absent members keep their defaults.
        static Options From(const Settings& settings);
    };

    AdMediation() : AdMediation(Options{}) {}
    explicit AdMediation(Options options);
    ~AdMediation() override;

    AdFormatEvents Banner;
    AdFormatEvents Interstitial;
    AdFormatEvents Rewarded;
    AdFormatEvents MRec;
    AdFormatEvents& EventsOf(AdFormat format);
    engine::Event<const MediationConfiguration&> Initialized;

    // The service refuses to start without a key of 86 letters, digits, '-' and '_'.
    void SetSdkKey(std::string key);
    void SetHasUserConsent(bool consent) { _hasUserConsent = consent; }
    void SetIsAgeRestrictedUser(bool restricted) { _ageRestricted = restricted; }
    void SetCreativeDebuggerEnabled(bool enabled) { _creativeDebugger = enabled; }
    bool HasUserConsent() const { return _hasUserConsent; }
    // Starts the service for these ad units; Initialized follows after a moment.
    void Initialize(std::vector<std::string> adUnits);
    bool IsInitialized() const { return _initialized; }
    const MediationConfiguration& Configuration() const { return _configuration; }

    // Interstitial and rewarded units.
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit);

    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);

    void SetExtraParameter(AdFormat format, const std::string& unit, const std::string& key, std::string value);
    void SetLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key, std::any value);
    // An extra parameter as last set; the empty text when never set.
    std::string ExtraParameter(AdFormat format, const std::string& unit, const std::string& key) const;
    bool HasLocalExtraParameter(AdFormat format, const std::string& unit, const std::string& key) const;

    // The debugger screen: every unit with its state and parameters.
    void ShowMediationDebugger();

    // The full-screen card on screen, or nullptr.
    FullScreenAdCard* ShowingCard() const;
    BannerAdCard* ShowingBanner() const;
    const Options& GetOptions() const { return _options; }
    Options& MutableOptions() { return _options; }

    static constexpr int kNoFillCode = 204;
    static constexpr int kNotReadyCode = -24;
    static constexpr int kDisplayFailedCode = -23;
    static constexpr std::size_t kSdkKeyLength = 86;
    static constexpr std::string_view kNetworkName = "Tincture House Ads";

private:
    enum class UnitState { Idle, Loading, Ready, Showing, Failed };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        UnitState state = UnitState::Idle;
        int loads = 0;
        std::map<std::string, std::string> extras;
        std::map<std::string, std::any> localExtras;
        // Banners only.
        bool created = false;
        bool shown = false;
    };

    Unit& UnitOf(AdFormat format, const std::string& id);
    const Unit* FindUnit(AdFormat format, const std::string& id) const;
    AdInfo InfoOf(const Unit& unit) const;
    void Post(std::function<void()> work);
    void FinishLoad(AdFormat format, const std::string& id);
    void OpenCard(AdFormat format, const std::string& id);
    void CloseCard(AdFormat format, const std::string& id, bool rewarded);
    void LoadBanner(const std::string& id);
    void PlaceBanner();
    std::vector<std::string> DebuggerLines() const;

    Options _options;
    std::string _sdkKey;
    bool _hasUserConsent = false;
    bool _ageRestricted = false;
    bool _creativeDebugger = false;
    bool _initialized = false;
    MediationConfiguration _configuration;
    std::vector<std::string> _startUnits;
    std::map<std::pair<AdFormat, std::string>, Unit> _units;
    engine::Ref<FullScreenAdCard> _card;
    engine::Ref<engine::Object> _bannerCard;
    std::string _bannerUnit;
    // Ends the pending loads and refreshes of a banner unit when it is destroyed.
    std::map<std::string, std::unique_ptr<engine::Entity>> _bannerLife;
};

}  // namespace platform
