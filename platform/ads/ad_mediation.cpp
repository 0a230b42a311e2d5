/*
 * Acts as an ad-mediation service that serves house ads. Each pair of format and id has a Unit
 * whose state goes from Loading to Ready or Failed, and for a full-screen ad on to Showing and
 * back to Idle. Load finishes after a wait, Show opens one card at a time in _card, and the card's
 * events are passed on to the format's own events by posted work. Banners go another way:
 * LoadBanner repeats itself on a timer, and PlaceBanner makes the one banner card match the shown
 * unit.
 */
#include "platform/ads/ad_mediation.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "platform/ads/ad_card_prefabs.h"
#include "platform/ads/ad_cards.h"
#include "platform/settings/settings.h"

namespace platform {
namespace {

constexpr double kInterstitialCloseAfter = 1;
constexpr double kRewardedCountdown = 3;
constexpr int kRewardAmount = 1;

// Each format starts its round of house ads at another one.
int CreativeOf(AdFormat format, int loads) {
    // With loads at 0 the sum can fall below zero, which HouseAdAt wraps round.
    return static_cast<int>(format) + loads - 1;
}

const char* FormatWord(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::MRec: return "MREC";
    }
    return "";
}

// The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
bool ValidSdkKey(const std::string& key) {
    return key.size() == AdMediation::kSdkKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
           });
}

// A wait of real time, which the phone's ad service counts while the game is paused.
engine::Routine After(double seconds, std::function<void()> then) {
    // Both parameters are taken by value, so the coroutine keeps its own copy of then across the
    // wait.
    co_await engine::RealtimeSeconds(seconds);
    then();
}

}  // namespace

AdMediation::Options AdMediation::Options::From(const Settings& settings) {
    Options options;
    // Has is asked first, so a setting that is absent leaves the default of Options in place.
    if (settings.Has("ads.fill")) options.fill = settings.Bool("ads.fill");
    if (settings.Has("ads.fail_display")) options.failDisplay = settings.Bool("ads.fail_display");
    if (settings.Has("ads.revenue")) options.revenue = settings.Number("ads.revenue");
    return options;
}

AdMediation::AdMediation(Options options) : _options(std::move(options)) {}

// The cards' canvases outlive scene changes and their handlers capture this object, so cards still
// up are taken down with it.
AdMediation::~AdMediation() {
    if (auto* card = _card.TryGet()) engine::Object::Destroy(card->GetObject());
    if (auto* banner = _bannerCard.TryGet()) engine::Object::Destroy(*banner);
}

// Lets Load, Show and the card handlers raise events without a branch for each format.
AdFormatEvents& AdMediation::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return Banner;
        case AdFormat::Interstitial: return Interstitial;
        case AdFormat::Rewarded: return Rewarded;
        case AdFormat::MRec: return MRec;
    }
    return MRec;
}

void AdMediation::SetSdkKey(std::string key) {
    _sdkKey = std::move(key);
}

void AdMediation::Initialize(std::vector<std::string> adUnits) {
    // SetSdkKey has to come first. With a key of the wrong form the call ends here: the units are
    // not stored and Initialized is not raised.
    if (!ValidSdkKey(_sdkKey)) {
        engine::LogError("The ad-mediation service needs an SDK key of {} letters, digits, '-' and '_'", kSdkKeyLength);
        return;
    }
    _startUnits = std::move(adUnits);
    auto started = [this] {
        _initialized = true;
        _configuration.CountryCode = _options.countryCode;
        Initialized.Raise(_configuration);
    };
    if (_options.startSeconds > 0)
        engine::StartRoutine(Token(), After(_options.startSeconds, started));
    else
        Post(started);
}

// Finds the unit or makes it, since operator[] inserts a new entry. Even a Show or HideBanner for
// an unknown id therefore leaves a unit behind; FindUnit is the lookup that adds nothing.
AdMediation::Unit& AdMediation::UnitOf(AdFormat format, const std::string& id) {
    Unit& unit = _units[{format, id}];
    unit.format = format;
    unit.id = id;
    return unit;
}

const AdMediation::Unit* AdMediation::FindUnit(AdFormat format, const std::string& id) const {
    auto found = _units.find({format, id});
    return found == _units.end() ? nullptr : &found->second;
}

// The creative comes from the unit's current load count, so the info describes the ad loaded last.
// Code that reports later captures the info beforehand, because another load would change it.
AdInfo AdMediation::InfoOf(const Unit& unit) const {
    return {.AdUnitIdentifier = unit.id,
            .AdFormat = FormatWord(unit.format),
            .NetworkName = std::string(kNetworkName),
            .NetworkPlacement = "house",
            .CreativeIdentifier = HouseAdAt(CreativeOf(unit.format, unit.loads)).id,
            .Revenue = _options.revenue};
}

// Work given to this method captures ids and infos by value, as the caller's references may be
// gone when it runs.
void AdMediation::Post(std::function<void()> work) {
    engine::PostToMainThread(Token(), std::move(work));
}

void AdMediation::Load(AdFormat format, const std::string& id) {
    Unit& unit = UnitOf(format, id);
    // Only an idle or failed unit starts a load, so repeated calls neither stack up waits nor
    // replace an ad that is ready.
    if (unit.state == UnitState::Loading || unit.state == UnitState::Ready || unit.state == UnitState::Showing) return;
    unit.state = UnitState::Loading;
    engine::StartRoutine(Token(), After(_options.loadSeconds, [this, format, id] { FinishLoad(format, id); }));
}

void AdMediation::FinishLoad(AdFormat format, const std::string& id) {
    Unit& unit = UnitOf(format, id);
    // The state can have changed during the wait; the result counts only for a unit that is still
    // loading.
    if (unit.state != UnitState::Loading) return;
    if (!_options.fill) {
        unit.state = UnitState::Failed;
        EventsOf(format).LoadFailed.Raise(id, AdError{kNoFillCode, "No fill"});
        return;
    }
    // State and count are set before the event, so a Loaded handler can call Show straight away,
    // and the info names the ad that Show will open.
    unit.state = UnitState::Ready;
    ++unit.loads;
    EventsOf(format).Loaded.Raise(id, InfoOf(unit));
}

bool AdMediation::IsReady(AdFormat format, const std::string& id) const {
    const Unit* unit = FindUnit(format, id);
    return unit && unit->state == UnitState::Ready;
}

void AdMediation::Show(AdFormat format, const std::string& id) {
    Unit& unit = UnitOf(format, id);
    const AdInfo info = InfoOf(unit);
    // _card is also set while another unit's ad or the debugger is up. The unit then keeps its
    // Ready state and can be shown once that card has closed.
    if (unit.state != UnitState::Ready || _card) {
        Post([this, format, id, info] {
            EventsOf(format).DisplayFailed.Raise(id, AdError{kNotReadyCode, "The ad is not ready"}, info);
        });
        return;
    }
    if (_options.failDisplay) {
        // A failed display uses up the loaded ad: the unit is idle again and needs a new Load.
        unit.state = UnitState::Idle;
        Post([this, format, id, info] {
            EventsOf(format).DisplayFailed.Raise(id, AdError{kDisplayFailedCode, "The ad failed to display"}, info);
        });
        return;
    }
    OpenCard(format, id);
}

void AdMediation::OpenCard(AdFormat format, const std::string& id) {
    Unit& unit = UnitOf(format, id);
    unit.state = UnitState::Showing;
    const AdInfo info = InfoOf(unit);
    // Uses the same load count as InfoOf, so the card shows the creative that the events name.
    const HouseAd& ad = HouseAdAt(CreativeOf(format, unit.loads));
    FullScreenAdCard& card = format == AdFormat::Rewarded ? BuildRewardedCard(ad, kRewardedCountdown)
                                                          : BuildInterstitialCard(ad, kInterstitialCloseAfter);
    _card = card;
    card.Clicked.Subscribe(*this, [this, format, id, info] {
        engine::LogInfo("The house ad {} was tapped", info.CreativeIdentifier);
        Post([this, format, id, info] { EventsOf(format).Clicked.Raise(id, info); });
    });
    card.RewardEarned.Subscribe(*this, [this, format, id, info] {
        Post([this, format, id, info] {
            EventsOf(format).RewardReceived.Raise(id, AdReward{"reward", kRewardAmount}, info);
        });
    });
    // Capturing the card by reference works because Close raises this event before it destroys the
    // object, so Earned() can still be read.
    card.Closed.Subscribe(*this, [this, format, id, &card] { CloseCard(format, id, card.Earned()); });

    // The ad covers the app, which a phone pauses meanwhile.
    engine::Engine::SetPaused(true);
    // Both events go out in one piece of work, which keeps Displayed ahead of RevenuePaid.
    Post([this, format, id, info] {
        EventsOf(format).Displayed.Raise(id, info);
        EventsOf(format).RevenuePaid.Raise(id, info);
    });
}

void AdMediation::CloseCard(AdFormat format, const std::string& id, bool /*rewarded*/) {
    Unit& unit = UnitOf(format, id);
    // The ad has been used, so the unit needs another Load before it can be shown again.
    unit.state = UnitState::Idle;
    const AdInfo info = InfoOf(unit);
    // The card destroys itself after raising Closed. Until this is cleared, Show reports a failure
    // and the debugger does not open.
    _card = nullptr;
    // As on a phone, the app hears that it is back before it hears that the ad is gone.
    engine::Engine::SetPaused(false);
    Post([this, format, id, info] { EventsOf(format).Hidden.Raise(id, info); });
}

void AdMediation::CreateBanner(const std::string& id, BannerPosition /*position*/) {
    Unit& unit = UnitOf(AdFormat::Banner, id);
    // A second call for a banner that exists changes nothing and starts no second timer.
    if (unit.created) return;
    unit.created = true;
    unit.state = UnitState::Loading;
    auto& life = _bannerLife[id];
    // The banner's timers run under the token of this entity, so DestroyBanner can end them by
    // erasing it, apart from the timers of other units.
    life = std::make_unique<engine::Entity>();
    engine::StartRoutine(life->Token(), After(_options.loadSeconds, [this, id] { LoadBanner(id); }));
}

// Loads the banner's next ad and, as a banner refreshes by itself, the one after it a while later.
void AdMediation::LoadBanner(const std::string& id) {
    Unit& unit = UnitOf(AdFormat::Banner, id);
    if (!unit.created) return;
    if (_options.fill) {
        unit.state = UnitState::Ready;
        ++unit.loads;
        const AdInfo info = InfoOf(unit);
        Banner.Loaded.Raise(id, info);
        // An ad that arrives while the banner is shown is paid for at once and put on the card.
        // For one that arrives while it is hidden, ShowBanner reports the revenue.
        if (unit.shown) {
            Banner.RevenuePaid.Raise(id, info);
            PlaceBanner();
        }
    } else {
        // The load count stays as it was. PlaceBanner goes by that count and not by the state, so
        // a shown banner keeps its last ad through a failed refresh.
        unit.state = UnitState::Failed;
        Banner.LoadFailed.Raise(id, AdError{kNoFillCode, "No fill"});
    }
    // Looked up only now because a handler above may have called DestroyBanner, which removes the
    // entry; then no refresh follows.
    auto found = _bannerLife.find(id);
    if (found != _bannerLife.end())
        engine::StartRoutine(found->second->Token(),
                             After(_options.bannerRefreshSeconds, [this, id] { LoadBanner(id); }));
}

void AdMediation::ShowBanner(const std::string& id) {
    Unit& unit = UnitOf(AdFormat::Banner, id);
    if (!unit.created || unit.shown) return;
    unit.shown = true;
    // There is one banner card, and this names the unit whose ad it carries.
    _bannerUnit = id;
    // If no ad has loaded yet, LoadBanner reports the revenue when the first one arrives.
    if (unit.loads > 0) {
        const AdInfo info = InfoOf(unit);
        Post([this, id, info] { Banner.RevenuePaid.Raise(id, info); });
    }
    PlaceBanner();
}

void AdMediation::HideBanner(const std::string& id) {
    Unit& unit = UnitOf(AdFormat::Banner, id);
    // Only the showing ends. Loads and refreshes go on, so the next ShowBanner can have an ad at
    // hand.
    unit.shown = false;
    PlaceBanner();
}

void AdMediation::DestroyBanner(const std::string& id) {
    Unit& unit = UnitOf(AdFormat::Banner, id);
    // The load count is not reset, so a banner created again under this id goes on in the round of
    // house ads.
    unit.created = false;
    unit.shown = false;
    unit.state = UnitState::Idle;
    _bannerLife.erase(id);
    PlaceBanner();
}

// The banner card is up exactly while the shown unit has an ad.
void AdMediation::PlaceBanner() {
    const Unit* unit = FindUnit(AdFormat::Banner, _bannerUnit);
    const bool visible = unit && unit->shown && unit->loads > 0;
    auto* card = _bannerCard.TryGet();
    if (!visible) {
        if (card) engine::Object::Destroy(*card);
        _bannerCard = nullptr;
        return;
    }
    const HouseAd& ad = HouseAdAt(CreativeOf(AdFormat::Banner, unit->loads));
    // A refresh puts the new ad on the card that is up, which keeps its click subscription and
    // avoids adding a second.
    if (card) {
        card->GetComponent<BannerAdCard>()->Present(ad);
        return;
    }
    BannerAdCard& banner = BuildBannerCard(ad);
    _bannerCard = banner.GetObject();
    const std::string id = _bannerUnit;
    banner.Clicked.Subscribe(*this, [this, id] {
        // The unit is looked up at the moment of the tap, so after refreshes the info names the ad
        // now on the card and not the one it was built with.
        const Unit* shown = FindUnit(AdFormat::Banner, id);
        if (!shown) return;
        const AdInfo info = InfoOf(*shown);
        engine::LogInfo("The house ad {} was tapped", info.CreativeIdentifier);
        Post([this, id, info] { Banner.Clicked.Raise(id, info); });
    });
}

// May be called before the first Load, as UnitOf makes the unit. A key set twice keeps the later
// value.
void AdMediation::SetExtraParameter(AdFormat format, const std::string& id, const std::string& key, std::string value) {
    UnitOf(format, id).extras[key] = std::move(value);
}

void AdMediation::SetLocalExtraParameter(AdFormat format, const std::string& id, const std::string& key,
                                         std::any value) {
    UnitOf(format, id).localExtras[key] = std::move(value);
}

std::string AdMediation::ExtraParameter(AdFormat format, const std::string& id, const std::string& key) const {
    const Unit* unit = FindUnit(format, id);
    // An unknown unit and an unknown key both give an empty string, the same as a value that was
    // set empty.
    if (!unit) return {};
    auto found = unit->extras.find(key);
    return found == unit->extras.end() ? std::string() : found->second;
}

bool AdMediation::HasLocalExtraParameter(AdFormat format, const std::string& id, const std::string& key) const {
    const Unit* unit = FindUnit(format, id);
    return unit && unit->localExtras.contains(key);
}

std::vector<std::string> AdMediation::DebuggerLines() const {
    auto stateWord = [](UnitState state) {
        switch (state) {
            case UnitState::Idle: return "idle";
            case UnitState::Loading: return "loading";
            case UnitState::Ready: return "ready";
            case UnitState::Showing: return "showing";
            case UnitState::Failed: return "no fill";
        }
        return "";
    };
    std::vector<std::string> lines;
    lines.push_back(_initialized ? "Started" : "Not started");
    for (const std::string& id : _startUnits) {
        // The ids given to Initialize carry no format, so three formats are tried. If an id is in
        // use under more than one, the last match is listed: Rewarded before Interstitial,
        // Interstitial before Banner.
        const Unit* found = nullptr;
        for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
            if (const Unit* unit = FindUnit(format, id)) found = unit;
        if (!found) {
            lines.push_back(fmt::format("{}: not requested", id));
            continue;
        }
        std::string line =
            fmt::format("{} {}: {}, {} loaded", FormatWord(found->format), id, stateWord(found->state), found->loads);
        // A finished line reads like "INTER abc: ready, 2 loaded, key value". Local extras are
        // std::any values, which have no text form of their own, and are not listed.
        for (const auto& [key, value] : found->extras) line += fmt::format(", {} {}", key, value);
        lines.push_back(std::move(line));
    }
    lines.push_back(fmt::format("Fill {}, display failures {}, revenue {} USD", _options.fill ? "on" : "off",
                                _options.failDisplay ? "on" : "off", _options.revenue));
    lines.push_back(fmt::format("Consent {}, age restricted {}", _hasUserConsent ? "given" : "not given",
                                _ageRestricted ? "yes" : "no"));
    return lines;
}

void AdMediation::ShowMediationDebugger() {
    // The debugger shares _card with the ads, so the two cannot be up together. Unlike OpenCard,
    // this does not pause the engine, and closing it only clears _card.
    if (_card) return;
    FullScreenAdCard& card = BuildDebuggerCard(DebuggerLines());
    _card = card;
    card.Closed.Subscribe(*this, [this] { _card = nullptr; });
}

FullScreenAdCard* AdMediation::ShowingCard() const {
    return _card.TryGet();
}

// _bannerCard refers to the card's root object, so the component is fetched from it; the result is
// null while no banner is up.
BannerAdCard* AdMediation::ShowingBanner() const {
    auto* object = _bannerCard.TryGet();
    return object ? object->GetComponent<BannerAdCard>() : nullptr;
}

}  // namespace platform
