/*
 * Decides whether an interstitial may be shown now by passing a row of gates: rewarded grace,
 * minimum interval, lost-level pattern, then replacement by a rewarded ad. The check is more than
 * a query, since it can advance both pattern positions and start a rewarded ad itself. The display
 * and level callbacks supply the times, counts and last result that the gates read, so they have
 * to be called as those events happen.
 */
#include "sdk/ads/ad_conditions.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/log.h"

namespace kivra {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::string_view kTag = "AreConditionsMet";

int Int(std::string_view key, std::string_view overrideKey) {
    return KivraGameConfig::Instance().GetIntValueWithOverride(key, overrideKey);
}
std::string Text(std::string_view key) {
    return KivraGameConfig::Instance().GetStringValueWithOverride(key, key);
}

const char* StatusName(LevelStatus status) {
    switch (status) {
        case LevelStatus::Fail: return "Fail";
        case LevelStatus::Success: return "Success";
        case LevelStatus::Start: return "Start";
        case LevelStatus::Restart: return "Restart";
        case LevelStatus::Continue: return "Continue";
    }
    return "";
}

// A list of integers, or an exception for anything else.
std::vector<int> StrictIntList(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    if (!json.is_array()) throw std::invalid_argument("not a list: " + text);
    std::vector<int> list;
    for (const auto& entry : json) {
        // A fraction is refused even when its value is whole, so [30, 60.0] throws.
        if (!entry.is_number_integer()) throw std::invalid_argument("not a list of integers: " + text);
        list.push_back(entry.get<int>());
    }
    return list;
}

}  // namespace

// Turns a failure of StrictIntList into an empty list, so a malformed pattern acts like an absent
// one and its gate is skipped.
std::vector<int> ParseIntList(const std::string& text) {
    try {
        return text.empty() ? std::vector<int>{} : StrictIntList(text);
    } catch (const std::exception&) {
        return {};
    }
}

// With 3 entries, 1 selects index 1, 5 selects index 2 and -4 selects index 0. For an empty list a
// count of 0 gives -1, which at() in GetCurrentAdInterval turns into an exception.
int AdConditions::IndexFor(int n, int count) {
    return n >= count ? count - 1 : std::max(n, 0);
}

// The mode picks which list to read and which count selects the entry. An unlisted mode, an empty
// text, a malformed list or an empty list leads to the plain interval setting at the end.
int AdConditions::GetCurrentAdInterval() {
    const auto mode = static_cast<AdIntervalConfig>(Int("ad_interval_config_id", "ad_interval_config_id"));
    std::string text;
    switch (mode) {
        case AdIntervalConfig::TimeBased: text = Text("ad_interval_days_config"); break;
        case AdIntervalConfig::SessionBased: text = Text("ad_interval_sessions_config"); break;
        case AdIntervalConfig::AdsBased: text = Text("ad_interval_ads_config"); break;
        case AdIntervalConfig::SessionAdBased: text = Text("ad_interval_session_ads_config"); break;
        default: break;
    }
    if (!text.empty()) {
        try {
            const std::vector<int> list = StrictIntList(text);
            const int count = static_cast<int>(list.size());
            int index = 0;
            const auto& user = KivraAnalytics::Running().UserData();
            if (mode == AdIntervalConfig::TimeBased) {
                const std::int64_t since = engine::Time::UnixMilliseconds() - user.FirstTouchTimestamp;
                // A clock set back before the first touch gives a negative span, which keeps the
                // first entry.
                if (since >= 1) {
                    // The division drops the part of a day: 216,000,000 ms is 2.5 days and gives
                    // 2, the third entry.
                    const auto days = static_cast<int>(since / kMillisecondsPerDay);
                    Log::Instance().Debug(fmt::format("TimeBased: Days since first_open: {}", days), kTag);
                    index = IndexFor(days, count);
                }
            } else if (mode == AdIntervalConfig::SessionBased) {
                // Sessions are counted from 1, so IndexFor does not fit here. With [90, 60, 30],
                // session 1 gives 90, session 2 gives 60 and later ones give 30.
                Log::Instance().Debug(fmt::format("SessionBased: Number of Sessions: {}", user.AmountSession), kTag);
                // The first session takes the first entry.
                index = user.AmountSession >= count ? count - 1 : std::max(user.AmountSession - 1, 0);
            } else if (mode == AdIntervalConfig::AdsBased) {
                const int seen = user.AmountInterstitialImpressions;
                Log::Instance().Debug(fmt::format("AdsBased: Number of inters: {}", seen), kTag);
                index = IndexFor(seen, count);
            } else {
                const int seen = KivraAnalytics::Running().SessionInterCount;
                Log::Instance().Debug(fmt::format("SessionAdBased: Number of inters: {}", seen), kTag);
                index = IndexFor(seen, count);
            }
            return list.at(static_cast<std::size_t>(index));
        } catch (const std::exception& e) {
            Log::Instance().Debug(e.what(), kTag);
        }
    }
    return Int("interstitial_interval_seconds", "kivra_interstitial_interval_seconds");
}

// False can also mean that a rewarded ad was started in the interstitial's place. A call that gets
// past the two time gates may use up a pattern entry, so calling again without a new event can
// give another answer.
bool AdConditions::AreConditionsMet() {
    auto& log = Log::Instance();
    const auto now = static_cast<float>(engine::Time::UnscaledNow());
    const int interval = GetCurrentAdInterval();
    const int grace = Int("rewarded_grace_seconds", "kivra_rewarded_grace");
    const std::vector<int> loseList = ParseIntList(Text("lose_inter_config"));
    const std::vector<int> replacements = ParseIntList(Text("rewarded_inter_config"));
    const int rewardedLose = Int("rewarded_lose_config", "rewarded_lose_config");

    log.Debug(
        fmt::format("Checking Ad Conditions: Interval: {} Now: {} Last Interstitial Time: {} Last Rewarded Time: {}",
                    interval, now, _lastInterstitialShownTime, _lastRewardedShownTime),
        kTag);
    // With a reward at 100 and a grace of 30, 129 is refused and 130 passes. The stored time
    // starts at 0, so the grace also holds from the clock's zero before any reward.
    if (now < _lastRewardedShownTime + static_cast<float>(grace)) {
        log.Debug(fmt::format("Rewarded Grace: {}/{} seconds left", _lastRewardedShownTime + grace - now, grace), kTag);
        return false;
    }
    // Here the limit itself is still refused: after an interstitial at 100 with an interval of 60,
    // 160 fails and anything later passes. The first interstitial also waits out the interval,
    // counted from 0.
    if (now <= _lastInterstitialShownTime + static_cast<float>(interval)) {
        log.Debug(
            fmt::format("Inter Interval: {}/{} seconds left", _lastInterstitialShownTime + interval - now, interval),
            kTag);
        return false;
    }

    // Set only after a failed level, where it also blocks the replacement below, so a skip always
    // ends in false.
    bool skip = false;
    if (!loseList.empty() && _lastLevelStatus == LevelStatus::Fail) {
        // Zero means skip and any other entry means show; the modulo repeats the list. With [1, 0]
        // and an interstitial available, checks after failed levels alternate between show and
        // skip.
        const int entry = loseList[static_cast<std::size_t>(_lastLoseLevelIndex) % loseList.size()];
        if (KivraAds::Instance().IsInterstitialAvailable()) {
            ++_lastLoseLevelIndex;
            if (entry != 0)
                log.Debug("Lose Config: SHOW", kTag);
            else
                skip = true;
        } else if (entry != 0) {
            // With no interstitial available, a show entry keeps its place for a later check,
            // whereas a skip entry is used up.
            log.Debug("Lose Config: SHOW", kTag);
        } else {
            ++_lastLoseLevelIndex;
            skip = true;
        }
    }

    if (!replacements.empty()) {
        // An entry is the number of interstitials to display before a rewarded ad may take a turn.
        // With [2, 3] the first replacement needs 2 and the next one 3; entries below 1 act as 1.
        const int entry = replacements[static_cast<std::size_t>(_currentInterRewardedIndex) % replacements.size()];
        const int watched = _interImpressionsInRewardedInterval;
        auto line = [&](const char* head) {
            return fmt::format(
                "{}Inters Watched since last interval rewarded: {} Current inter config: {} index: {} "
                "LastLevelStatus: {}",
                head, watched, entry, _currentInterRewardedIndex, StatusName(_lastLevelStatus));
        };
        if (watched < 1 || watched < entry || !KivraAds::Instance().IsRewardedLoaded()) {
            // After a success the replacement needs no further setting; after any other level
            // status it needs rewarded_lose_config at 1 and no skip.
            log.Debug(line("InterRewarded: : "), kTag);
        } else if ((rewardedLose == 1 && !skip) || _lastLevelStatus == LevelStatus::Success) {
            // Advanced before the log line is built, so that line shows the entry just used beside
            // the index of the next one.
            _currentInterRewardedIndex = (_currentInterRewardedIndex + 1) % static_cast<int>(replacements.size());
            log.Debug(line("Showing Rewarded instead of Interstitial: "), kTag);
            KivraAds::Instance().ShowRewardedVideo([](bool) {}, "sdk_interstitial");
            _interImpressionsInRewardedInterval = 0;
            return false;
        } else {
            log.Debug(line("InterRewarded: "), kTag);
        }
    }

    if (skip) {
        log.Debug("Lose Config: DON'T SHOW", kTag);
        return false;
    }
    log.Debug("Ad conditions pass", kTag);
    return true;
}

// Feeds two gates: the time restarts the interval, and the count brings the next rewarded
// replacement closer.
void AdConditions::InterstitialDisplayed() {
    _lastInterstitialShownTime = static_cast<float>(engine::Time::UnscaledNow());
    ++_interImpressionsInRewardedInterval;
}

void AdConditions::RewardedVideoDisplayed(bool completed) {
    // A rewarded ad that was not completed starts no grace time.
    if (completed) _lastRewardedShownTime = static_cast<float>(engine::Time::UnscaledNow());
}

void AdConditions::OnLevelSuccess() {
    _lastLevelStatus = LevelStatus::Success;
    // The next run of failures begins at the first entry again; OnLevelFailed leaves the position
    // alone so that a run can move through the list.
    _lastLoseLevelIndex = 0;
}

void AdConditions::OnLevelFailed() {
    _lastLevelStatus = LevelStatus::Fail;
}

}  // namespace kivra
