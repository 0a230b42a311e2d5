#pragma once

#include <string>
#include <string_view>

#include "platform/ads/ad_mediation.h"

// CPM ceilings. For each format the SDK remembers the CPM of the ads it loaded and hands the mediation service a
// ceiling for the next load of the same unit: the unit's extra parameter "mCv4b", a remembered CPM times a step.
// Banner, interstitial and rewarded follow one set of rules, each with its own row of keys and words.
namespace kivra::Digger {

// Which remembered CPM a ceiling comes from.
enum class Mode : int {
    Undefined = 0,
    Rescan = 1,
    LastImpression = 2,
    FirstSessionFirstImpression = 3,
    FirstSessionLastImpression = 4,
    LastSessionFirstImpression = 5,
    Highest = 6,
};
enum class FirstSessionMode : int { Undefined = 0, Rescan = 1, Smart = 2 };

// The words and keys of one format.
struct FormatWords {
    platform::AdFormat format;
    const char* word;  // in the keys and most lines: "banner"
    const char* afterLoadLine;
    const char* afterLoadOffLine;
    const char* firstCeilingLine;
};

// The version gate, the logging switch and the texts of the modes, shared by the three formats.
class Digger {
public:
    static constexpr float DefaultStep = 2.0f;
    static constexpr float DefaultStartStep = 3.0f;
    static constexpr float DefaultResetStep = 0.1f;
    static constexpr std::string_view kCeilingParameter = "mCv4b";

    static bool VersionMatched();
    static Mode ChooseMode(int value);
    static FirstSessionMode ChooseFirstSessionMode(int value);
    // "[DIGGER]: " lines in the engine's log, when "digger_logs_enabled" was 1 at the first of them.
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    static std::string ModeString(Mode mode);
    static std::string FirstSessionModeString(FirstSessionMode mode);

    // Forgets what the process has read, for tests.
    static void Forget();

private:
    static bool LogsEnabled();

    static inline bool _logConfigFetched = false;
    static inline bool _logsEnabled = false;
    static inline int _version = 0;
};

// The rules of one format. Settings are read at first use and kept for the process (a mode of Undefined and a step
// of 0 are read again at the next use); the five CPM records live in the preference store.
class Ceilings {
public:
    explicit Ceilings(const FormatWords& words) : _words(words) {}

    // Before a load request: the ceiling of a later run's first load.
    void SetFirstCeiling(const std::string& adUnit);
    // From every load: remembers the CPM, then sets the ceiling of the next load.
    void SetCeiling(const std::string& adUnit, float cpm);

    void SetCpm(float cpm);
    float GetCpm(Mode mode) const;
    float ValidateCpm(float cpm);
    bool Enabled() const;
    Mode GetMode();
    Mode StartMode();
    FirstSessionMode GetFirstSessionMode();
    float Step();
    float StartStep();
    float ResetStep();
    void SetFirstSessionFirstImpressionCeiling(const std::string& adUnit);

    bool FirstImpression() const { return _firstImpression; }
    // The preference key of a record ("digger_highest_banner_cpm").
    std::string RecordKey(std::string_view record) const;
    std::string SettingKey(std::string_view setting) const;
    const FormatWords& Words() const { return _words; }
    // Back to the start of a process, for tests.
    void Forget();

private:
    Mode ReadMode(Mode& cache, std::string_view setting);
    float ReadStep(float& cache, std::string_view setting, float fallback);
    void SetParameter(const std::string& adUnit, float ceiling);

    const FormatWords& _words;
    bool _firstImpression = true;
    FirstSessionMode _firstSessionMode = FirstSessionMode::Undefined;
    Mode _startMode = Mode::Undefined;
    Mode _mode = Mode::Undefined;
    float _startStep = 0;
    float _step = 0;
    float _resetStep = 0;
};

// The entry points of the three formats.
class Banner {
public:
    static void SetFirstBannerCeiling(const std::string& adUnit) { Rules().SetFirstCeiling(adUnit); }
    static void SetBannerCeiling(const std::string& adUnit, float cpm) { Rules().SetCeiling(adUnit, cpm); }
    static Ceilings& Rules();
};

class Interstitial {
public:
    static void SetFirstInterstitialCeiling(const std::string& adUnit) { Rules().SetFirstCeiling(adUnit); }
    static void SetInterstitialCeiling(const std::string& adUnit, float cpm) { Rules().SetCeiling(adUnit, cpm); }
    static Ceilings& Rules();
};

class Rewarded {
public:
    static void SetFirstRewardedCeiling(const std::string& adUnit) { Rules().SetFirstCeiling(adUnit); }
    static void SetRewardedCeiling(const std::string& adUnit, float cpm) { Rules().SetCeiling(adUnit, cpm); }
    static Ceilings& Rules();
};

}  // namespace kivra::Digger
