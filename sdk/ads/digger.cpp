/*
 * Works out a price ceiling from remembered CPMs and passes it to the mediation service as a
 * parameter of the ad unit. SetFirstCeiling acts only until the first impression is used up and
 * takes the start mode and start step; SetCeiling stores the new CPM, then applies the regular
 * mode and step. Both catch exceptions, so a bad setting or a failing store ends in a log line and
 * not in the ad code that called. Each format has one Ceilings object that lives as long as the
 * process, and its caches have no lock.
 */
#include "sdk/ads/digger.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "sdk/ads/ad_services.h"
#include "sdk/ads/ad_text.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"

namespace kivra::Digger {
namespace {

// The three formats: everything that differs between them.
constexpr FormatWords kBannerWords{
    platform::AdFormat::Banner, "banner", "Trying to set ceiling for banner CPM for Ad Unit: ",
    "Digger is disabled for banner or has mode: ", "Ceiling for the first banner impression: "};
constexpr FormatWords kInterstitialWords{
    platform::AdFormat::Interstitial, "interstitial", "Trying to set ceiling for interstitial Ad Unit: ",
    "Digger is disabled for interstitial or has mode: ", "Ceiling for first interstitial: "};
constexpr FormatWords kRewardedWords{
    platform::AdFormat::Rewarded, "rewarded", "Trying to set ceiling for rewarded Ad Unit: ",
    "Digger is quitting for rewarded because its mode: ", "Ceiling for the first rewarded is: "};

// The CPM records.
constexpr std::string_view kFirstSessionFirst = "first_session_first";
constexpr std::string_view kFirstSessionLast = "first_session_last";
constexpr std::string_view kLastSessionFirst = "last_session_first";
constexpr std::string_view kLastSessionLast = "last_session_last";
constexpr std::string_view kHighest = "highest";

// The reason the parse line gives for a step that is not a number.
constexpr std::string_view kParseError = "it is not a decimal number";

// May throw when an override is not a number; apart from the logging switch, which has its own
// guard, the ceiling entry points catch it.
int ReadInt(const std::string& key) {
    return KivraGameConfig::Instance().GetIntValueWithOverride(key, key);
}

bool IsFirstSession() {
    return KivraAnalytics::Running().IsFirstSession;
}

engine::Prefs& Store() {
    return engine::Preferences();
}

std::string Number(float value) {
    return CultureNumber(value);
}

}  // namespace

// ---- shared ----

bool Digger::VersionMatched() {
    // Zero means "not read yet", so a configured 0 is read and announced again at each check.
    // Another value is kept until Forget, and 1 alone lets the ceilings run.
    if (_version == 0) {
        _version = ReadInt("digger_version");
        Log("WELCOME TO DIGGER VERSION: " + std::to_string(_version));
    }
    return _version == 1;
}

Mode Digger::ChooseMode(int value) {
    // The range is checked before the cast, so 0, 7 or -1 become Undefined. The numeric order of
    // the modes matters too: callers test for LastImpression or above, which leaves out Undefined
    // and Rescan.
    return value >= 1 && value <= 6 ? static_cast<Mode>(value) : Mode::Undefined;
}

FirstSessionMode Digger::ChooseFirstSessionMode(int value) {
    return value == 1 || value == 2 ? static_cast<FirstSessionMode>(value) : FirstSessionMode::Undefined;
}

bool Digger::LogsEnabled() {
    if (!_logConfigFetched) {
        // Set before the read, so that a read that throws is not tried again for every log line.
        _logConfigFetched = true;
        // An override that is not a number counts as logging switched off; the ads go on.
        try {
            _logsEnabled = ReadInt("digger_logs_enabled") == 1;
        } catch (const std::exception&) {
            _logsEnabled = false;
        }
    }
    return _logsEnabled;
}

void Digger::Log(std::string_view text) {
    if (LogsEnabled()) engine::LogInfo(std::string("[DIGGER]: ") + std::string(text));
}

void Digger::LogError(std::string_view text) {
    if (LogsEnabled()) engine::LogError(std::string("[DIGGER]: ") + std::string(text));
}

std::string Digger::ModeString(Mode mode) {
    switch (mode) {
        case Mode::Undefined: return "Undefined";
        case Mode::Rescan: return "Rescan";
        case Mode::LastImpression: return "Last Impression";
        case Mode::FirstSessionFirstImpression: return "First Session - First Impression";
        case Mode::FirstSessionLastImpression: return "First Session - Last Impression";
        case Mode::LastSessionFirstImpression: return "Last Session - First Impression";
        case Mode::Highest: return "Highest";
    }
    // Reached only by a value that is not one of the enumerators.
    return "Unknown";
}

std::string Digger::FirstSessionModeString(FirstSessionMode mode) {
    switch (mode) {
        case FirstSessionMode::Undefined: return "Undefined";
        case FirstSessionMode::Rescan: return "Rescan";
        case FirstSessionMode::Smart: return "Smart";
    }
    return "Unknown";
}

// Clears what is cached in memory only; the CPM records in the preference store stay.
void Digger::Forget() {
    _logConfigFetched = false;
    _logsEnabled = false;
    _version = 0;
    Banner::Rules().Forget();
    Interstitial::Rules().Forget();
    Rewarded::Rules().Forget();
}

// The object keeps a reference to its words, which works because the constants have static storage
// and outlive each call.
Ceilings& Banner::Rules() {
    static Ceilings rules(kBannerWords);
    return rules;
}

Ceilings& Interstitial::Rules() {
    static Ceilings rules(kInterstitialWords);
    return rules;
}

Ceilings& Rewarded::Rules() {
    static Ceilings rules(kRewardedWords);
    return rules;
}

// ---- one format ----

std::string Ceilings::RecordKey(std::string_view record) const {
    return "digger_" + std::string(record) + "_" + _words.word + "_cpm";
}

// The format's word comes before the setting here, as in "digger_banner_step", while in a record
// key it comes after the record's name. Changing either layout cuts the code off from existing
// settings or stored records.
std::string Ceilings::SettingKey(std::string_view setting) const {
    return std::string("digger_") + _words.word + "_" + std::string(setting);
}

void Ceilings::Forget() {
    _firstImpression = true;
    _firstSessionMode = FirstSessionMode::Undefined;
    _startMode = _mode = Mode::Undefined;
    _startStep = _step = _resetStep = 0;
}

bool Ceilings::Enabled() const {
    // The version is read, and its welcome line logged, only for a format whose own switch is on.
    return ReadInt(SettingKey("enabled")) != 0 && Digger::VersionMatched();
}

Mode Ceilings::ReadMode(Mode& cache, std::string_view setting) {
    if (cache == Mode::Undefined) cache = Digger::ChooseMode(ReadInt(SettingKey(setting)));
    return cache;
}

Mode Ceilings::GetMode() {
    return ReadMode(_mode, "mode");
}

Mode Ceilings::StartMode() {
    return ReadMode(_startMode, "start_mode");
}

FirstSessionMode Ceilings::GetFirstSessionMode() {
    if (_firstSessionMode == FirstSessionMode::Undefined)
        _firstSessionMode = Digger::ChooseFirstSessionMode(ReadInt(SettingKey("first_session_mode")));
    return _firstSessionMode;
}

// Text that does not parse, such as "1,5", puts the fallback in the cache, so a corrected setting
// is not seen until Forget. A setting of "0" does parse and is returned as 0, which makes the
// ceiling 0 and keeps it from being sent.
float Ceilings::ReadStep(float& cache, std::string_view setting, float fallback) {
    if (cache != 0.0f) return cache;
    const std::string key = SettingKey(setting);
    const std::string text = KivraGameConfig::Instance().GetStringValueWithOverride(key, key);
    const auto parsed = ParseInvariantFloat(text);
    if (!parsed) Digger::Log("failed to parse string (" + text + ") into float:  " + std::string(kParseError));
    cache = parsed.value_or(fallback);
    return cache;
}

float Ceilings::Step() {
    return ReadStep(_step, "step", Digger::DefaultStep);
}

float Ceilings::StartStep() {
    return ReadStep(_startStep, "start_step", Digger::DefaultStartStep);
}

float Ceilings::ResetStep() {
    return ReadStep(_resetStep, "reset_step", Digger::DefaultResetStep);
}

// Updates up to five records from one load. Loads of 1.5, 3 and 2 in a first session, starting
// from an empty store, leave 1.5 as both "first" records, 2 as both "last" records and 3 as the
// highest.
void Ceilings::SetCpm(float cpm) {
    Digger::Log(std::string("Saving current ") + _words.word + " CPM: " + Number(cpm));
    auto& store = Store();
    if (IsFirstSession()) {
        // Zero stands for "no record yet", so the first value is written once and later loads
        // leave it alone.
        if (store.GetFloat(RecordKey(kFirstSessionFirst)) == 0) store.SetFloat(RecordKey(kFirstSessionFirst), cpm);
        store.SetFloat(RecordKey(kFirstSessionLast), cpm);
    }
    // Relies on the caller clearing _firstImpression only after this method returns.
    if (_firstImpression) store.SetFloat(RecordKey(kLastSessionFirst), cpm);
    store.SetFloat(RecordKey(kLastSessionLast), cpm);
    if (cpm > store.GetFloat(RecordKey(kHighest))) store.SetFloat(RecordKey(kHighest), cpm);
}

float Ceilings::GetCpm(Mode mode) const {
    std::string_view record;
    switch (mode) {
        case Mode::LastImpression: record = kLastSessionLast; break;
        case Mode::FirstSessionFirstImpression: record = kFirstSessionFirst; break;
        case Mode::FirstSessionLastImpression: record = kFirstSessionLast; break;
        case Mode::LastSessionFirstImpression: record = kLastSessionFirst; break;
        case Mode::Highest: record = kHighest; break;
        // Undefined and Rescan have no record; the 0 they give turns into a ceiling that is not
        // sent.
        default: return 0;
    }
    return Store().GetFloat(RecordKey(record));
}

// A remembered CPM that has fallen far below the best one is replaced by the best one.
float Ceilings::ValidateCpm(float cpm) {
    const float highest = Store().GetFloat(RecordKey(kHighest));
    // With a best CPM of 10 and the default reset step of 0.1 the limit is 1: a CPM of 0.5 becomes
    // 10, while 1.5 stays. A missing record, read as 0, is also replaced once a best one exists.
    // Without a best one the value passes through unchanged.
    return cpm < highest * ResetStep() && highest > 0 ? highest : cpm;
}

void Ceilings::SetParameter(const std::string& adUnit, float ceiling) {
    AdServices::Mediation().SetExtraParameter(_words.format, adUnit, std::string(Digger::kCeilingParameter),
                                              Number(ceiling));
    Digger::Log(std::string("Setting CPM ceiling for ") + _words.word + " to: " + Number(ceiling));
}

void Ceilings::SetCeiling(const std::string& adUnit, float cpm) {
    Digger::Log(_words.afterLoadLine + adUnit);
    // A load without a positive price leaves the records alone but still uses up the first
    // impression.
    if (cpm > 0) {
        try {
            SetCpm(cpm);
            // Must follow SetCpm, which needs the flag to fill the last session's first record. If
            // saving throws, the flag stays set and the next load still counts as the first.
            _firstImpression = false;
        } catch (const std::exception& e) {
            Digger::LogError(std::string("failed to set current ") + _words.word + " cpm to environment: " + e.what());
        }
    } else {
        _firstImpression = false;
    }
    // Guarded apart from the saving above, so a failed save does not stop the ceiling from being
    // worked out from the records already stored.
    try {
        const bool enabled = Enabled();
        // Read even when the format is disabled, because the line logged in that case names the
        // mode.
        const Mode mode = GetMode();
        if (mode >= Mode::LastImpression && enabled) {
            const float cpmFrom = ValidateCpm(GetCpm(mode));
            // With the default step of 2, a validated CPM of 1.5 gives a ceiling of 3.
            const float ceiling = cpmFrom * Step();
            Digger::Log(std::string("Ceiling for ") + _words.word + " is: " + Number(ceiling) +
                        " with CPM: " + Number(cpmFrom));
            // When the ceiling is 0 nothing is sent, and a parameter set for the unit earlier is
            // not cleared.
            if (ceiling > 0) SetParameter(adUnit, ceiling);
        } else {
            Digger::Log(_words.afterLoadOffLine + Digger::ModeString(mode));
        }
    } catch (const std::exception& e) {
        Digger::LogError(std::string("failed to set ") + _words.word + " extra parameter: " + e.what());
    }
}

void Ceilings::SetFirstSessionFirstImpressionCeiling(const std::string& adUnit) {
    Digger::Log(std::string("Setting ceiling for first ") + _words.word +
                " impression of first session with ad unit: " + adUnit);
}

void Ceilings::SetFirstCeiling(const std::string& adUnit) {
    const std::string word = _words.word;
    Digger::Log("Trying to set ceiling for first " + word + " Ad Unit: " + adUnit);
    try {
        const bool enabled = Enabled();
        const Mode startMode = StartMode();
        // The order of these tests decides which reason is logged. The settings above are read
        // first, so a bad one is reported even after the first impression.
        if (!_firstImpression) {
            Digger::Log("Not the first " + word + " impression, returning...");
        } else if (!enabled) {
            Digger::Log("Digger is disabled for " + word + ", returning...");
        } else if (IsFirstSession()) {
            const FirstSessionMode mode = GetFirstSessionMode();
            if (mode == FirstSessionMode::Smart)
                SetFirstSessionFirstImpressionCeiling(adUnit);
            else
                Digger::Log("Digger is quitting for " + word +
                            " because its mode: " + Digger::FirstSessionModeString(mode));
        } else if (startMode >= Mode::LastImpression) {
            // The record is used as it stands, without the ValidateCpm step that later loads go
            // through: 1.5 with the default start step of 3 gives 4.5.
            const float cpm = GetCpm(startMode);
            const float ceiling = cpm * StartStep();
            Digger::Log(_words.firstCeilingLine + Number(ceiling) + " with CPM: " + Number(cpm));
            if (ceiling > 0) SetParameter(adUnit, ceiling);
        } else {
            Digger::Log("Digger is quitting for " + word + " because its mode: " + Digger::ModeString(startMode));
        }
    } catch (const std::exception& e) {
        Digger::LogError("failed to set first " + word + " extra parameter: " + e.what());
    }
}

}  // namespace kivra::Digger
