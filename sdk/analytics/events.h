#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/analytics/analytics_types.h"

namespace kivra {
struct AdInfo;
}

namespace kivra::analytics {

struct Restorer;

// Texts in the order they were added, keys unique. A none value stays none and is sent as the empty text.
using OrderedTexts = std::vector<std::pair<std::string, std::optional<std::string>>>;

// An extra parameter's value; anything that is not a number is passed as text.
using ExtraValue = std::variant<std::int32_t, float, double, std::int64_t, std::string>;
using ExtraParams = std::vector<std::pair<std::string, ExtraValue>>;

// One parameter as text, written the same under every locale.
struct EventParameter {
    EventParameter(std::string key, std::int32_t value);
    EventParameter(std::string key, float value);
    EventParameter(std::string key, double value);
    EventParameter(std::string key, std::int64_t value);
    EventParameter(std::string key, std::optional<std::string> value);
    EventParameter(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    EventParameter(std::string key, std::string_view value) : EventParameter(std::move(key), std::string(value)) {}
    EventParameter(std::string key, const char* value) : EventParameter(std::move(key), std::string(value)) {}
    EventParameter(std::string key, const ExtraValue& value);

    std::string Key;
    std::optional<std::string> Value;
};

struct DeviceData {
    std::string DeviceModel;
    std::string OperatingSystem;
    std::string OperatingSystemVersion;
    std::string DeviceLanguage;
    std::string DeviceId;
    std::string Carrier;
    std::string Locale;
    std::string IsTablet;

    static DeviceData Collect();
};

struct AppInfo {
    std::string Id;
    std::string AppVersion;
    std::string EngineVersion;
    std::string SdkVersion;
    std::string LumoGameId;

    static AppInfo Collect();
};

// An event for the tracker service: a unique id, a time stamp, the user and the install, the device and app facts,
// a type name and the event's parameters as text. Main thread only.
class EventBase {
public:
    EventBase();
    virtual ~EventBase() = default;

    virtual std::string EventType() const { return "event_base"; }

    // Copies the user and device snapshot from the analytics facade; without a user record nothing changes.
    void SetUserProperties();
    // Adds a parameter; a key that is already present throws std::invalid_argument.
    void AppendData(EventParameter parameter);

    // Made on first use and kept.
    DeviceData& Device();
    AppInfo& App();

    // The event's members as JSON, with its class's type tag and the device and app facts (made now when not yet).
    std::string ToJson();

    std::string Id;
    std::int64_t Time = 0;
    std::string UserId;
    std::int64_t FirstEventTimestamp = 0;
    std::string Platform;
    OrderedTexts EventData;
    OrderedTexts UserProperties;

protected:
    // An event to be filled from the stored buffer.
    struct Blank {};
    explicit EventBase(Blank) {}
    // Generic events take their type name back from the buffer.
    virtual void RestoreType(std::string /*eventType*/) {}

private:
    friend struct Restorer;
    virtual std::string_view TypeTag() const { return "EventBase"; }

    std::optional<DeviceData> _device;
    std::optional<AppInfo> _app;
};

using Events = std::vector<std::shared_ptr<EventBase>>;

// The stored buffer: one JSON array of the events with their type tags and their device and app facts. Reading
// restores each event as its class; an entry whose tag names no known event class is dropped. nullopt for a text that
// cannot be read.
std::string EventsToJson(const Events& events);
std::optional<Events> EventsFromJson(std::string_view text);

// Hands an event to the tracker transport.
struct AnalyticsGRPC {
    static void Send(std::shared_ptr<EventBase> ev);
};

}  // namespace kivra::analytics

namespace kivra::analytics::events {

#define KIVRA_EVENT_CLASS(Class)                \
    using EventBase::EventBase;                 \
    std::string_view TypeTag() const override { \
        return #Class;                          \
    }                                           \
    friend struct kivra::analytics::Restorer;

class AdExpiredEvent final : public EventBase {
public:
    explicit AdExpiredEvent(std::string_view adExpiryJson);
    std::string EventType() const override { return "ad_expired"; }

private:
    KIVRA_EVENT_CLASS(AdExpiredEvent)
};

class AdLoadEvent final : public EventBase {
public:
    AdLoadEvent(AdUnitType type, double loadTime, const AdInfo& adInfo);
    std::string EventType() const override { return "ad_load"; }

private:
    KIVRA_EVENT_CLASS(AdLoadEvent)
};

class AdRequestEvent final : public EventBase {
public:
    explicit AdRequestEvent(AdUnitType type);
    std::string EventType() const override { return "ad_request"; }

private:
    KIVRA_EVENT_CLASS(AdRequestEvent)
};

class AppUpdateEvent final : public EventBase {
public:
    AppUpdateEvent(std::string_view from, std::string_view to);
    std::string EventType() const override { return "app_update"; }

private:
    KIVRA_EVENT_CLASS(AppUpdateEvent)
};

class CrossPromoClickEvent final : public EventBase {
public:
    CrossPromoClickEvent(std::string_view gameId, std::string_view gameName, std::string_view creative);
    std::string EventType() const override { return "cross_promo_click"; }

private:
    KIVRA_EVENT_CLASS(CrossPromoClickEvent)
};

class CrossPromoImpressionEvent final : public EventBase {
public:
    CrossPromoImpressionEvent(std::string_view gameId, std::string_view gameName, std::string_view creative);
    std::string EventType() const override { return "cross_promo_impression"; }

private:
    KIVRA_EVENT_CLASS(CrossPromoImpressionEvent)
};

class FirstOpenEvent final : public EventBase {
public:
    explicit FirstOpenEvent(std::int64_t timestamp);
    std::string EventType() const override { return "first_open"; }

private:
    KIVRA_EVENT_CLASS(FirstOpenEvent)
};

class GDPRGaveConsentEvent final : public EventBase {
public:
    explicit GDPRGaveConsentEvent(std::int32_t consent);
    std::string EventType() const override { return "gdpr_gave_consent"; }

private:
    KIVRA_EVENT_CLASS(GDPRGaveConsentEvent)
};

class GenericEvent : public EventBase {
public:
    explicit GenericEvent(std::string eventName) : _name(std::move(eventName)) {}
    std::string EventType() const override { return _name; }

protected:
    explicit GenericEvent(Blank blank) : EventBase(blank) {}
    void RestoreType(std::string eventType) override { _name = std::move(eventType); }

private:
    std::string_view TypeTag() const override { return "GenericEvent"; }
    friend struct kivra::analytics::Restorer;
    std::string _name;
};

class GenericEventWithParams final : public GenericEvent {
public:
    GenericEventWithParams(std::string eventName, const ExtraParams* parameters);

private:
    explicit GenericEventWithParams(Blank blank) : GenericEvent(blank) {}
    std::string_view TypeTag() const override { return "GenericEventWithParams"; }
    friend struct kivra::analytics::Restorer;
};

class ImpressionEvent final : public EventBase {
public:
    ImpressionEvent(AdUnitType type, std::optional<std::string> network, std::optional<std::string> placement,
                    double revenue, std::optional<std::string> creativeId, bool unused = false);
    std::string EventType() const override { return _type + "_impression"; }

protected:
    void RestoreType(std::string eventType) override;

private:
    KIVRA_EVENT_CLASS(ImpressionEvent)
    std::string _type;
};

class LevelEvent final : public EventBase {
public:
    LevelEvent(std::int32_t progress, std::int32_t level, std::int32_t status, float duration,
               const ExtraParams* extra = nullptr);
    LevelEvent(std::int32_t progress, std::string level, std::int32_t status, float duration,
               const ExtraParams* extra = nullptr);
    std::string EventType() const override { return "level_event"; }

private:
    KIVRA_EVENT_CLASS(LevelEvent)
};

class LowPerformanceEvent final : public EventBase {
public:
    LowPerformanceEvent(std::int32_t level, float fps, std::int32_t threshold);
    LowPerformanceEvent(std::string level, float fps, std::int32_t threshold);
    std::string EventType() const override { return "low_performance"; }

private:
    KIVRA_EVENT_CLASS(LowPerformanceEvent)
};

class MarketEvent final : public EventBase {
public:
    MarketEvent(std::string_view type, std::int32_t id, double cost);
    MarketEvent(std::string_view type, std::string id, double cost);
    std::string EventType() const override { return "market_purchase"; }

private:
    KIVRA_EVENT_CLASS(MarketEvent)
};

class MissedOpportunityEvent final : public EventBase {
public:
    explicit MissedOpportunityEvent(AdUnitType type);
    std::string EventType() const override { return "missed_opportunity"; }

private:
    KIVRA_EVENT_CLASS(MissedOpportunityEvent)
};

class RateUsChoiceEvent final : public EventBase {
public:
    RateUsChoiceEvent(std::int32_t shownSession, std::int32_t shownLevel, bool choice, std::int32_t configSession,
                      std::int32_t configLevel, std::int32_t configType);
    std::string EventType() const override { return "rate_us_choice"; }

private:
    KIVRA_EVENT_CLASS(RateUsChoiceEvent)
};

class RateUsImpressionEvent final : public EventBase {
public:
    RateUsImpressionEvent();
    std::string EventType() const override { return "rate_us_impression"; }

private:
    KIVRA_EVENT_CLASS(RateUsImpressionEvent)
};

class SessionDisruptEvent final : public EventBase {
public:
    explicit SessionDisruptEvent(float timeSpent);
    std::string EventType() const override { return "session_disrupt"; }

private:
    KIVRA_EVENT_CLASS(SessionDisruptEvent)
};

class SessionStartEvent final : public EventBase {
public:
    SessionStartEvent(std::int64_t sessionId, std::int32_t sessionNumber);
    std::string EventType() const override { return "session_start"; }

private:
    KIVRA_EVENT_CLASS(SessionStartEvent)
};

// What the ad front end records of one price-floor step.
struct StepbackFillRecord {
    std::string AdType;
    std::int32_t Stepback = 0;
    std::int32_t FillIndex = 0;
    std::int32_t PreviousFillIndex = 0;
    bool IsLat = false;
    std::string Network;
    std::string LineItemName;
    std::string CurrentFloor;
    std::string PreviousFloor;
    std::int64_t Duration = 0;
};

class StepbackFill final : public EventBase {
public:
    StepbackFill(AdUnitType type, const StepbackFillRecord& fill, bool success);
    std::string EventType() const override { return "line_item_request"; }

private:
    KIVRA_EVENT_CLASS(StepbackFill)
};

class UserEngagement final : public EventBase {
public:
    UserEngagement(double engagementTime, std::string_view origin);
    std::string EventType() const override { return "engagement"; }

private:
    KIVRA_EVENT_CLASS(UserEngagement)
};

#undef KIVRA_EVENT_CLASS

}  // namespace kivra::analytics::events
