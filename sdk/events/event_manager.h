#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "sdk/core/kivra_behaviour.h"

namespace event::v1 {
class Segment;
}

namespace kivra {

// The client of the publisher's segment-event service, on the SDK's root object. It fetches the app's segments when
// it is created, evaluates their rules at every level finish and every paid ad impression, and reports a segment
// whose rules all pass with one Trigger call. A reported segment is marked on the device first and never reported
// again, except the two daily ones. Its lines go straight to the engine's log. Main thread only.
class EventManager final : public KivraBehaviour {
public:
    // The ad-revenue history of this run; only the totals are kept between runs.
    struct AdManager {
        struct Ad {
            double revenue = 0;
            std::int64_t CreatedAt = 0;  // Unix milliseconds
        };
        static constexpr std::int64_t day = 86'400'000;
        std::int32_t _total_revenue = 0, _total_ads_shown = 0, _total_ads_clicked = 0;

        void Add(double revenue, std::int64_t now) { _ads.push_back({revenue, now}); }
        // The revenue of the impressions recorded less than days ago (now read for each).
        double GetRevenueLastXDays(std::int64_t days, const std::function<std::int64_t()>& now) const;
        std::int64_t GetDayMiliseconds(std::int64_t days) const { return days * day; }
        const std::vector<Ad>& Ads() const { return _ads; }

    private:
        std::vector<Ad> _ads;
    };
    struct IapManager {
        std::int32_t _total_iap = 0;
    };
    // The stored record, one JSON object under "event_manager_metadata".
    struct Metadata {
        std::int32_t Progress = 0;
        std::int32_t CurrentLevelId = 0;
        EventManager::AdManager AdManager;
        EventManager::IapManager IapManager;
        std::int32_t LevelsFailed = 0;
        std::int32_t LevelsCompleted = 0;
        bool LastLevelStatus = false;

        // Compact, the public fields in order.
        std::string ToJson() const;
        // Absent keys keep a fresh record's values; throws on a text that is not such a record.
        static Metadata FromJson(std::string_view text);
    };

    EventManager();
    ~EventManager() override;

    void Awake() override;
    // Subscribes to the ad-mediation service's paid impressions of interstitial, banner and rewarded ads.
    void Start() override;
    void OnDestroy() override;

    // A reported level finish: the level number, the game's selected level and whether it was won. Returns after
    // any segment fetch that it starts.
    void OnLevelFinished(int progress, int level, bool isSuccessful);
    // A paid impression; no revenue stands for an impression without ad information.
    void AdPaidEvent(const std::string& adUnitId, std::optional<double> revenue);
    void Init(const std::vector<event::v1::Segment>& segments);

    const Metadata& GetMetadata() const;
    int LastProgress() const { return GetMetadata().Progress; }
    int LastLevel() const { return GetMetadata().CurrentLevelId; }
    int FailedLevelCount() const { return GetMetadata().LevelsFailed; }
    std::size_t SegmentCount() const;
    // Report calls still without their answer.
    int TriggersInFlight() const;

    static constexpr std::string_view kMetadataKey = "event_manager_metadata";
    static constexpr std::string_view kSentPrefix = "s2s_event_";
    static constexpr double kFetchDeadlineSeconds = 1;
    static constexpr std::string_view kDefaultPort = "80";

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace kivra
