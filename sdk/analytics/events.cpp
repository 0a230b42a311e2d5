/*
 * Builds analytics events, turns them into JSON and back, and passes them to the transport. The
 * base constructor stamps an event with its id, time and user properties; the derived constructor
 * then adds its own parameters through AppendData, which refuses a repeated name. Device and app
 * facts are collected on first need, at the latest when the event is written. Restorer stores a
 * class tag with the event and uses it on reading to make an object of the same class, so a stored
 * event comes back with the values it was written with.
 */
#include "sdk/analytics/events.h"

#include <ctime>
#include <functional>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "platform/device/install_ids.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/analytics_parameters.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/analytics/kivra_grpc.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/settings.h"
#include "sdk/core/static_game_event_parameters.h"
#include "sdk/core/string_utils.h"
#include "sdk/core/version.h"

namespace kivra::analytics {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr std::string_view kTypeTag = "$type";

std::string Flag(bool value) {
    return value ? "1" : "0";
}

// Depends on the numbers of AdUnitType, where Interstitial is 1. AdType numbers interstitial 0, so
// its values must not be cast into this call.
std::string AdTypeName(AdUnitType type) {
    return StringUtils::GetAdType(static_cast<int>(type));
}

// Seconds east of UTC now.
double TimezoneOffsetSeconds() {
    // localtime_r fills the caller's own struct, so no buffer is shared between threads. The
    // offset includes daylight saving and is negative to the west: UTC+2 gives 7200, UTC-5 gives
    // -18000.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<double>(local.tm_gmtoff);
}

ordered_json TextsToJson(const OrderedTexts& texts) {
    ordered_json out = ordered_json::object();
    // A missing value becomes JSON null, which keeps it apart from an empty text.
    for (auto& [key, value] : texts) out[key] = value ? ordered_json(*value) : ordered_json(nullptr);
    return out;
}

// The reverse of TextsToJson: null gives nullopt again. A value that is neither null nor a string
// makes get throw a JSON exception, which EventsFromJson catches.
OrderedTexts TextsFromJson(const ordered_json& object) {
    OrderedTexts texts;
    for (auto& [key, value] : object.items())
        texts.emplace_back(key, value.is_null() ? std::nullopt : std::optional(value.get<std::string>()));
    return texts;
}

// A null pointer means no extras. An extra with the name of a parameter already in the event makes
// AppendData throw.
void AppendExtras(EventBase& event, const ExtraParams* extras) {
    if (!extras) return;
    for (auto& [key, value] : *extras) event.AppendData({key, value});
}

}  // namespace

// The C++ type of the value picks the overload and with it the text format, so changing an
// argument from float to double can change what is sent.
EventParameter::EventParameter(std::string key, std::int32_t value)
    : Key(std::move(key)), Value(fmt::format("{}", value)) {}
// Seven significant digits suit a float: 0.1f is written as "0.1", where the fifteen digits used
// for a double would show 0.100000001490116. Longer values are rounded, so 12345678 becomes
// "1.234568e+07".
EventParameter::EventParameter(std::string key, float value)
    : Key(std::move(key)), Value(fmt::format("{:.7g}", value)) {}
EventParameter::EventParameter(std::string key, double value)
    : Key(std::move(key)), Value(fmt::format("{:.15g}", value)) {}
EventParameter::EventParameter(std::string key, std::int64_t value)
    : Key(std::move(key)), Value(fmt::format("{}", value)) {}
EventParameter::EventParameter(std::string key, std::optional<std::string> value)
    : Key(std::move(key)), Value(std::move(value)) {}
EventParameter::EventParameter(std::string key, const ExtraValue& value)
    : EventParameter(std::visit([&key](auto& v) { return EventParameter(key, v); }, value)) {}

DeviceData DeviceData::Collect() {
    return {.DeviceModel = DeviceDataUtil::DeviceModel(),
            .OperatingSystem = DeviceDataUtil::OperatingSystem(),
            .OperatingSystemVersion = DeviceDataUtil::OsVersion(),
            .DeviceLanguage = DeviceDataUtil::SystemLanguage(),
            .DeviceId = DeviceDataUtil::DeviceId(),
            .Carrier = DeviceUtils::GetCarrier(),
            .Locale = DeviceUtils::GetLocale(),
            .IsTablet = Flag(DeviceUtils::IsTablet())};
}

AppInfo AppInfo::Collect() {
    return {.Id = DeviceDataUtil::BundleId(),
            .AppVersion = DeviceDataUtil::AppVersion(),
            .EngineVersion = DeviceDataUtil::EngineVersion(),
            .SdkVersion = std::string(Version::Number),
            .LumoGameId = Settings::Instance().LumoGameId};
}

// Time is the moment of creation, not of sending. The user properties are taken here too, before
// the body of a derived constructor runs.
EventBase::EventBase()
    : Id(platform::RandomGuidText()), Time(engine::Time::UnixMilliseconds()), Platform(DeviceDataUtil::Platform()) {
    SetUserProperties();
}

// Without an analytics object this returns at once and leaves the user fields as they are.
// Clearing the list first lets a second call replace the properties instead of doubling them.
void EventBase::SetUserProperties() {
    const KivraAnalytics* analytics = KivraAnalytics::Instance();
    if (!analytics) return;
    const auto& user = analytics->UserData();
    FirstEventTimestamp = user.FirstTouchTimestamp;
    UserId = user.UserId.value_or("");
    const auto& advertisingId = user.AdvertisingIdentifier;
    UserProperties.clear();
    // The elements of a braced list are const, so p is a copy whose key and value can be moved on.
    // The order here is the order in the JSON, and a property without a value stays in the list as
    // null. is_lat is "1" when the advertising id equals KivraGameConfig::kZeroGuid.
    for (EventParameter p : {
             EventParameter("session_id", analytics->GetSessionId()),
             EventParameter("session_number", user.AmountSession),
             EventParameter("advertising_id", advertisingId),
             EventParameter("is_lat", Flag(advertisingId == KivraGameConfig::kZeroGuid)),
             EventParameter("timezone_offset", TimezoneOffsetSeconds()),
             EventParameter("free_diskspace", DeviceUtils::GetFreeDiskspace()),
             EventParameter("total_diskspace", DeviceUtils::GetTotalDiskspace()),
             EventParameter("push_notifications_status", Flag(DeviceUtils::HasUserAllowedPushNotifications())),
             EventParameter("connection_state", Flag(StaticNetworkEventParameters::IsConnectedToInternet)),
             EventParameter("wifi_state", Flag(StaticNetworkEventParameters::IsConnectedViaWifi)),
             EventParameter("processor_frequency", StaticEventParameters::ProcessorFrequency()),
             EventParameter("processor_count", StaticEventParameters::ProcessorCount()),
             EventParameter("processor_type", StaticEventParameters::ProcessorType()),
             EventParameter("avg_fps", StaticGameEventParameters::AvgFps.load()),
             EventParameter("att_status", DeviceUtils::GetAuthorizationTrackingStatus()),
             EventParameter("fcm_token", analytics->GetPushToken()),
             EventParameter("firebase_instance_id", analytics->GetInstallationId()),
         })
        UserProperties.emplace_back(std::move(p.Key), std::move(p.Value));
}

// Names must be unique within EventData: a second "type" throws and leaves the list unchanged.
// UserProperties isn't searched, so a name may occur in both, as session_id does in
// SessionStartEvent.
void EventBase::AppendData(EventParameter parameter) {
    for (auto& [key, value] : EventData)
        if (key == parameter.Key) throw std::invalid_argument("the event already has the parameter " + key);
    EventData.emplace_back(std::move(parameter.Key), std::move(parameter.Value));
}

// Collects on first use and keeps the result. A restored event brings the facts stored with it, so
// it collects here only when its entry had no Device object.
DeviceData& EventBase::Device() {
    if (!_device) _device = DeviceData::Collect();
    return *_device;
}

// Kept in the same way, so an event stored before an app update still reports the app version that
// wrote it.
AppInfo& EventBase::App() {
    if (!_app) _app = AppInfo::Collect();
    return *_app;
}

// Reads and writes the stored form of events, which only this system reads.
struct Restorer {
    using Blank = EventBase::Blank;

    template <class T>
    static std::shared_ptr<EventBase> Make() {
        return std::shared_ptr<T>(new T(Blank{}));
    }

    // Maps each stored tag to a function that makes a blank object of that class, which Read then
    // fills. A new event class needs a row whose key equals its TypeTag(), or its stored entries
    // are skipped on reading. Renaming a key has the same effect on entries already stored under
    // the old name.
    static const std::map<std::string, std::function<std::shared_ptr<EventBase>()>, std::less<>>& Classes() {
        using namespace events;
        static const std::map<std::string, std::function<std::shared_ptr<EventBase>()>, std::less<>> classes = {
            {"EventBase", Make<EventBase>},
            {"AdExpiredEvent", Make<AdExpiredEvent>},
            {"AdLoadEvent", Make<AdLoadEvent>},
            {"AdRequestEvent", Make<AdRequestEvent>},
            {"AppUpdateEvent", Make<AppUpdateEvent>},
            {"CrossPromoClickEvent", Make<CrossPromoClickEvent>},
            {"CrossPromoImpressionEvent", Make<CrossPromoImpressionEvent>},
            {"FirstOpenEvent", Make<FirstOpenEvent>},
            {"GDPRGaveConsentEvent", Make<GDPRGaveConsentEvent>},
            {"GenericEvent", Make<GenericEvent>},
            {"GenericEventWithParams", Make<GenericEventWithParams>},
            {"ImpressionEvent", Make<ImpressionEvent>},
            {"LevelEvent", Make<LevelEvent>},
            {"LowPerformanceEvent", Make<LowPerformanceEvent>},
            {"MarketEvent", Make<MarketEvent>},
            {"MissedOpportunityEvent", Make<MissedOpportunityEvent>},
            {"RateUsChoiceEvent", Make<RateUsChoiceEvent>},
            {"RateUsImpressionEvent", Make<RateUsImpressionEvent>},
            {"SessionDisruptEvent", Make<SessionDisruptEvent>},
            {"SessionStartEvent", Make<SessionStartEvent>},
            {"StepbackFill", Make<StepbackFill>},
            {"UserEngagement", Make<UserEngagement>},
        };
        return classes;
    }

    // Takes the event non-const because Device() and App() may have to collect their facts now.
    // The field names must match those in Read.
    static ordered_json Write(EventBase& event) {
        ordered_json out;
        out[std::string(kTypeTag)] = event.TypeTag();
        out["Id"] = event.Id;
        out["Time"] = event.Time;
        out["EventType"] = event.EventType();
        out["UserId"] = event.UserId;
        out["FirstEventTimestamp"] = event.FirstEventTimestamp;
        out["Platform"] = event.Platform;
        out["EventData"] = TextsToJson(event.EventData);
        out["UserProperties"] = TextsToJson(event.UserProperties);
        auto& d = event.Device();
        out["Device"] = {{"DeviceModel", d.DeviceModel},
                         {"OperatingSystem", d.OperatingSystem},
                         {"OperatingSystemVersion", d.OperatingSystemVersion},
                         {"DeviceLanguage", d.DeviceLanguage},
                         {"DeviceId", d.DeviceId},
                         {"Carrier", d.Carrier},
                         {"Locale", d.Locale},
                         {"IsTablet", d.IsTablet}};
        auto& a = event.App();
        out["App"] = {{"Id", a.Id},
                      {"AppVersion", a.AppVersion},
                      {"EngineVersion", a.EngineVersion},
                      {"SdkVersion", a.SdkVersion},
                      {"LumoGameId", a.LumoGameId}};
        return out;
    }

    // nullptr when the tag names no known class; throws for an entry of the wrong shape.
    static std::shared_ptr<EventBase> Read(const ordered_json& in) {
        // at throws for a missing field and get for a wrong type, so the tag, Id, Time, EventType
        // and both parameter lists are required. The value calls further down supply a default for
        // a missing field but still throw on a wrong type.
        const auto tag = in.at(kTypeTag).get<std::string>();
        const auto found = Classes().find(tag);
        if (found == Classes().end()) return nullptr;
        auto event = found->second();
        event->Id = in.at("Id").get<std::string>();
        event->Time = in.at("Time").get<std::int64_t>();
        // Lets the object rebuild its own type from the stored text, as ImpressionEvent does by
        // cutting its suffix.
        event->RestoreType(in.at("EventType").get<std::string>());
        event->UserId = in.value("UserId", "");
        // The type of the default is also the result type of value(): a plain 0 would make it int,
        // which can't hold a stamp above 2147483647.
        event->FirstEventTimestamp = in.value("FirstEventTimestamp", std::int64_t{0});
        event->Platform = in.value("Platform", "");
        event->EventData = TextsFromJson(in.at("EventData"));
        event->UserProperties = TextsFromJson(in.at("UserProperties"));
        // Setting the facts here keeps Device() from collecting those of the present run in their
        // place.
        if (auto d = in.find("Device"); d != in.end()) {
            event->_device = DeviceData{.DeviceModel = d->value("DeviceModel", ""),
                                        .OperatingSystem = d->value("OperatingSystem", ""),
                                        .OperatingSystemVersion = d->value("OperatingSystemVersion", ""),
                                        .DeviceLanguage = d->value("DeviceLanguage", ""),
                                        .DeviceId = d->value("DeviceId", ""),
                                        .Carrier = d->value("Carrier", ""),
                                        .Locale = d->value("Locale", ""),
                                        .IsTablet = d->value("IsTablet", "")};
        }
        if (auto a = in.find("App"); a != in.end()) {
            event->_app = AppInfo{.Id = a->value("Id", ""),
                                  .AppVersion = a->value("AppVersion", ""),
                                  .EngineVersion = a->value("EngineVersion", ""),
                                  .SdkVersion = a->value("SdkVersion", ""),
                                  .LumoGameId = a->value("LumoGameId", "")};
        }
        return event;
    }
};

// dump throws a JSON exception when a text isn't valid UTF-8, and the same holds for EventsToJson.
std::string EventBase::ToJson() {
    return Restorer::Write(*this).dump();
}

// The list must hold no null pointer, since each one is dereferenced. An empty list gives "[]".
std::string EventsToJson(const Events& events) {
    ordered_json out = ordered_json::array();
    for (auto& event : events) out.push_back(Restorer::Write(*event));
    return out.dump();
}

// Text that isn't JSON, a top level that isn't an array, or a single entry of the wrong shape
// gives nullopt for the whole list. An unknown tag costs only its own entry, so three entries with
// one unknown tag give two events. "[]" gives an empty list, not nullopt.
std::optional<Events> EventsFromJson(std::string_view text) {
    try {
        // Ordered, so that the parameters come back in the order they were added.
        const ordered_json in = ordered_json::parse(text);
        if (!in.is_array()) return std::nullopt;
        Events events;
        for (auto& entry : in)
            if (auto event = Restorer::Read(entry)) events.push_back(std::move(event));
        return events;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

// Passes the shared ownership on to the transport. While there is no KivraGRPC instance the event
// is dropped without an error.
void AnalyticsGRPC::Send(std::shared_ptr<EventBase> ev) {
    if (auto* transport = KivraGRPC::Instance()) transport->Send(std::move(ev));
}

}  // namespace kivra::analytics

namespace kivra::analytics::events {

// Each missing field gets a default, and an AdType that is absent or matches neither text below
// counts as a banner. Input that isn't a JSON object throws out of the constructor, so no event is
// made.
AdExpiredEvent::AdExpiredEvent(std::string_view adExpiryJson) {
    const json record = json::parse(adExpiryJson);
    const std::string adType = record.value("AdType", "");
    const AdUnitType type = adType == "INTERSTITIAL"     ? AdUnitType::Interstitial
                            : adType == "REWARDED_VIDEO" ? AdUnitType::Rewarded
                                                         : AdUnitType::Banner;
    AppendData({"type", AdTypeName(type)});
    AppendData({"line_item_name", record.value("Line", "")});
    AppendData({"network", record.value("Network", "")});
    AppendData({"stepback", record.value("Stepback", std::int32_t{0})});
    AppendData({"is_lat", Flag(record.value("IsLat", false))});
}

// is_lat comes from the analytics object's own flag here, not from the advertising id as in
// SetUserProperties. The first eight parameters are common to all types; an interstitial or
// rewarded ad adds two counts and has ten, a banner adds one and has nine, an app-open ad stays at
// eight.
AdLoadEvent::AdLoadEvent(AdUnitType type, double loadTime, const AdInfo& adInfo) {
    AppendData({"type", AdTypeName(type)});
    AppendData({"load_time", loadTime});
    AppendData({"network", adInfo.NetworkName});
    AppendData({"network_placement", adInfo.NetworkPlacement});
    AppendData({"placement", adInfo.Placement});
    AppendData({"creative_id", adInfo.CreativeIdentifier});
    AppendData({"ad_unit", adInfo.AdUnitIdentifier});
    const KivraAnalytics* analytics = KivraAnalytics::Instance();
    AppendData({"is_lat", Flag(analytics && analytics->IsLAT)});
    // The counts live in the analytics object, so without it the event ends with is_lat.
    if (!analytics) return;
    switch (type) {
        case AdUnitType::Interstitial:
            AppendData({"impression_count", analytics->SessionInterCount});
            AppendData({"missed_count", analytics->SessionMissedInterCount});
            break;
        case AdUnitType::Rewarded:
            AppendData({"impression_count", analytics->SessionRewardedCount});
            AppendData({"missed_count", analytics->SessionMissedRewardedCount});
            break;
        case AdUnitType::Banner: AppendData({"impression_count", analytics->SessionBannerCount}); break;
        default: break;
    }
}

AdRequestEvent::AdRequestEvent(AdUnitType type) {
    AppendData({"type", AdTypeName(type)});
}

AppUpdateEvent::AppUpdateEvent(std::string_view from, std::string_view to) {
    AppendData({"from", from});
    AppendData({"to", to});
}

CrossPromoClickEvent::CrossPromoClickEvent(std::string_view gameId, std::string_view gameName,
                                           std::string_view creative) {
    AppendData({"game_id", gameId});
    AppendData({"game_name", gameName});
    AppendData({"creative", creative});
}

CrossPromoImpressionEvent::CrossPromoImpressionEvent(std::string_view gameId, std::string_view gameName,
                                                     std::string_view creative) {
    AppendData({"game_id", gameId});
    AppendData({"game_name", gameName});
    AppendData({"creative", creative});
}

FirstOpenEvent::FirstOpenEvent(std::int64_t timestamp) {
    AppendData({"first_open_time", timestamp});
}

GDPRGaveConsentEvent::GDPRGaveConsentEvent(std::int32_t consent) {
    AppendData({"consent", consent});
}

GenericEventWithParams::GenericEventWithParams(std::string eventName, const ExtraParams* parameters)
    : GenericEvent(std::move(eventName)) {
    AppendExtras(*this, parameters);
}

// An absent creative id stays null in the JSON, while an absent network or placement is sent as an
// empty text.
ImpressionEvent::ImpressionEvent(AdUnitType type, std::optional<std::string> network,
                                 std::optional<std::string> placement, double revenue,
                                 std::optional<std::string> creativeId, bool /*unused*/)
    : _type(AdTypeName(type)) {
    AppendData({"creative_id", std::move(creativeId)});
    AppendData({"network", network.value_or("")});
    AppendData({"placement_id", placement.value_or("")});
    AppendData({"revenue", revenue});
}

// Cuts the suffix so that _type again holds the bare ad type, as after construction:
// "interstitial_impression" has 23 characters, and 23 - 11 leaves the 12 of "interstitial". A text
// without the suffix is taken whole.
void ImpressionEvent::RestoreType(std::string eventType) {
    constexpr std::string_view kSuffix = "_impression";
    if (eventType.ends_with(kSuffix)) eventType.resize(eventType.size() - kSuffix.size());
    _type = std::move(eventType);
}

LevelEvent::LevelEvent(std::int32_t progress, std::int32_t level, std::int32_t status, float duration,
                       const ExtraParams* extra)
    : LevelEvent(progress, std::to_string(level), status, duration, extra) {}

// The parameters are sent in another order than the arguments, duration before status. The extras
// come last, so an extra named "level" or "play_count" throws.
LevelEvent::LevelEvent(std::int32_t progress, std::string level, std::int32_t status, float duration,
                       const ExtraParams* extra) {
    AppendData({"level", std::move(level)});
    AppendData({"progress", progress});
    AppendData({"duration", duration});
    AppendData({"status", status});
    const KivraAnalytics* analytics = KivraAnalytics::Instance();
    AppendData({"play_count", analytics ? analytics->UserData().PlayCount : 0});
    AppendExtras(*this, extra);
}

LowPerformanceEvent::LowPerformanceEvent(std::int32_t level, float fps, std::int32_t threshold)
    : LowPerformanceEvent(std::to_string(level), fps, threshold) {}

LowPerformanceEvent::LowPerformanceEvent(std::string level, float fps, std::int32_t threshold) {
    AppendData({"level", std::move(level)});
    AppendData({"fps", fps});
    AppendData({"threshold", threshold});
}

// The numeric id becomes text, so 7 and "7" give the same id. The cost goes out with no currency
// beside it.
MarketEvent::MarketEvent(std::string_view type, std::int32_t id, double cost)
    : MarketEvent(type, std::to_string(id), cost) {}

MarketEvent::MarketEvent(std::string_view type, std::string id, double cost) {
    AppendData({"type", type});
    AppendData({"id", std::move(id)});
    AppendData({"cost", cost});
}

MissedOpportunityEvent::MissedOpportunityEvent(AdUnitType type) {
    AppendData({"type", AdTypeName(type)});
}

// In the arguments session comes before level for both pairs, but the config pair is sent level
// first. The config values are the caller's, while RateUsImpressionEvent reads them itself when it
// is built.
RateUsChoiceEvent::RateUsChoiceEvent(std::int32_t shownSession, std::int32_t shownLevel, bool choice,
                                     std::int32_t configSession, std::int32_t configLevel, std::int32_t configType) {
    AppendData({"showed_session", shownSession});
    AppendData({"showed_level", shownLevel});
    AppendData({"choice", Flag(choice)});
    AppendData({"config_show_level", configLevel});
    AppendData({"config_show_session", configSession});
    AppendData({"config_show_type", configType});
}

RateUsImpressionEvent::RateUsImpressionEvent() {
    auto& config = KivraGameConfig::Instance();
    AppendData({"config_show_level", config.GetIntValueWithOverride("rate_us_show_level", "rate_us_show_level")});
    AppendData({"config_show_session", config.GetIntValueWithOverride("rate_us_show_session", "rate_us_show_session")});
    AppendData({"config_show_type", config.GetIntValueWithOverride("rate_us_type", "rate_us_type")});
}

SessionDisruptEvent::SessionDisruptEvent(float timeSpent) {
    AppendData({"time_spent", timeSpent});
}

// The base constructor has already put the session id and number of KivraAnalytics into the user
// properties, so those must be up to date before this event is made if the two places are to
// agree.
SessionStartEvent::SessionStartEvent(std::int64_t sessionId, std::int32_t sessionNumber) {
    AppendData({"session_id", sessionId});
    AppendData({"session_number", sessionNumber});
}

// The ad type is named ad_type here, but type in AdLoadEvent and AdRequestEvent. status is "1" for
// a successful fill and "0" otherwise.
StepbackFill::StepbackFill(AdUnitType type, const StepbackFillRecord& fill, bool success) {
    AppendData({"ad_type", AdTypeName(type)});
    AppendData({"is_lat", Flag(fill.IsLat)});
    AppendData({"network", fill.Network});
    AppendData({"line_item_name", fill.LineItemName});
    AppendData({"duration", fill.Duration});
    AppendData({"status", Flag(success)});
    AppendData({"fill_index", fill.FillIndex});
    AppendData({"previous_fill_index", fill.PreviousFillIndex});
    AppendData({"current_floor", fill.CurrentFloor});
    AppendData({"previous_floor", fill.PreviousFloor});
}

// The value is sent unconverted under a name ending in msec, so the caller has to pass
// milliseconds: 1500.0 goes out as "1500".
UserEngagement::UserEngagement(double engagementTime, std::string_view origin) {
    AppendData({"engagement_time_msec", engagementTime});
    AppendData({"origin", origin});
}

}  // namespace kivra::analytics::events
