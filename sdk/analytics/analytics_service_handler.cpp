/*
 * Turns each game or ad report into one named event with typed parameters for the analytics
 * service, and feeds the attribution service on a separate path. The report methods name their
 * values and meet in Send, which puts the user's level counts and play time in front and logs the
 * event at once. Ad revenue reaches analytics through AdRevenueParameters and attribution through
 * SendAdRevenue, which adds none of those user defaults. The push token lives both in memory and
 * in the preference store, so it outlasts a run.
 */
#include "sdk/analytics/analytics_service_handler.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/analytics/analytics_service.h"
#include "platform/attribution/attribution.h"
#include "platform/settings/settings.h"
#include "sdk/ads/kivra_ads.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/core/constants.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/core/settings.h"

namespace kivra {
namespace {

using platform::EventParams;

// Flags travel as the numbers 1 and 0: a first start reports first_start = 1.
std::int64_t Integer(bool value) {
    return value ? 1 : 0;
}

// Copies the characters, so the parameter owns its text and the caller's view need not outlive the
// report call.
std::string Text(std::string_view text) {
    return std::string(text);
}

}  // namespace

// A token saved by an earlier run is available at once, before the service reports a new one.
// PrefsStorage must be usable when this object is built.
AnalyticsServiceHandler::AnalyticsServiceHandler()
    : _pushToken(PrefsStorage::Instance().GetString(Constants::FCMToken)) {}

// The token and the installation id arrive through callbacks, so a caller can't count on
// InstanceID() being set when Init returns.
void AnalyticsServiceHandler::Init() {
    auto& service = Platform::Analytics();
    if (Settings::Instance().UsePushNotifications) {
        // The callback captures this, so the entity's Token() goes along to tie the subscription
        // to this object's life.
        service.SubscribeTokenReceived(Token(), [this](std::string token) { OnPushTokenReceived(std::move(token)); });
        // Messages get an empty handler: nothing here reacts to one.
        service.SubscribeMessageReceived(Token(), [] {});
    }
    service.GetAppInstanceId(Token(), [this](std::optional<std::string> id) {
        // Without an id the member keeps what it had, which is nullopt until a first id arrives.
        if (!id) return;
        _instanceId = std::move(id);
        // Reads the member, because id has been moved from.
        Log::Instance().Debug("Installation id: " + *_instanceId, "Init");
    });
    service.SetSessionTimeoutDuration(kTimeoutDurationInSeconds);
}

// Replaces the token in memory and in the store, where the next run's constructor finds it.
void AnalyticsServiceHandler::OnPushTokenReceived(std::string token) {
    _pushToken = std::move(token);
    PrefsStorage::Instance().SetString(Constants::FCMToken, _pushToken);
}

// Puts the three defaults first, then the report's parameters in their given order: LevelStart
// passes 4 and the service gets 7, LevelFinish passes 10 and it gets 13. Names aren't compared, so
// a report must not reuse level_count, level_complete_count or playtime.
void AnalyticsServiceHandler::Send(std::string_view event, EventParams params) {
    const auto* analytics = KivraAnalytics::Instance();
    // Used while no KivraAnalytics exists, so that an early event still carries the three
    // defaults. It is a named object because user may refer to it until the end of the method.
    const kivra::UserData empty;
    const auto& user = analytics ? analytics->UserData() : empty;
    EventParams all{{"level_count", std::int64_t{user.LevelCount}},
                    {"level_complete_count", std::int64_t{user.LevelCompleteCount}},
                    {"playtime", std::int64_t{user.PlayTime}}};
    for (auto& param : params) all.push_back(std::move(param));
    Platform::Analytics().LogEvent(event, all);
}

void AnalyticsServiceHandler::Technical(std::string_view stepName, bool firstStart) {
    Send("technical", {{"step_name", Text(stepName)}, {"first_start", Integer(firstStart)}});
}

void AnalyticsServiceHandler::TechnicalData(int ram, std::string_view gpuName, std::string_view cpuName, int cpuCores,
                                            int cpuFreq, std::string_view resolution, std::string_view density) {
    Send("tech_data", {{"ram", std::int64_t{ram}},
                       {"gpu_Name", Text(gpuName)},
                       {"cpu_Name", Text(cpuName)},
                       {"cpu_Cores", std::int64_t{cpuCores}},
                       {"cpu_Freq", std::int64_t{cpuFreq}},
                       {"resolution", Text(resolution)},
                       {"density", Text(density)}});
}

void AnalyticsServiceHandler::LevelStart(int levelNumber, std::string_view levelName, std::string_view levelType,
                                         int pictureCount) {
    Send("level_start", {{"level_number", std::int64_t{levelNumber}},
                         {"level_name", Text(levelName)},
                         {"level_type", Text(levelType)},
                         {"picture_count", std::int64_t{pictureCount}}});
}

// Several ints and several views stand side by side, so a call with two of them swapped still
// compiles; time, accuracy and hintEpic must come in this order.
void AnalyticsServiceHandler::LevelFinish(int levelNumber, std::string_view levelName, std::string_view levelType,
                                          int pictureCount, std::string_view result, int time, int accuracy,
                                          int hintEpic, std::string_view itemsIDs, std::string_view colorsIDs) {
    Send("level_finish", {{"level_number", std::int64_t{levelNumber}},
                          {"level_name", Text(levelName)},
                          {"level_type", Text(levelType)},
                          {"picture_count", std::int64_t{pictureCount}},
                          {"result", Text(result)},
                          {"time", std::int64_t{time}},
                          {"accuracy", std::int64_t{accuracy}},
                          {"hint_epic", std::int64_t{hintEpic}},
                          {"items_ids", Text(itemsIDs)},
                          {"colors_ids", Text(colorsIDs)}});
}

void AnalyticsServiceHandler::FillPart(int fillNumber, int levelNumber, std::string_view levelName,
                                       std::string_view levelType, int pictureCount, int parts, int time,
                                       std::string_view partID, int filledPartsCount, std::string_view color,
                                       std::string_view trueColor) {
    // "parts" comes before "picture_count" here, unlike in the arguments.
    Send("fill_part", {{"fill_number", std::int64_t{fillNumber}},
                       {"level_number", std::int64_t{levelNumber}},
                       {"level_name", Text(levelName)},
                       {"level_type", Text(levelType)},
                       {"parts", std::int64_t{parts}},
                       {"picture_count", std::int64_t{pictureCount}},
                       {"time", std::int64_t{time}},
                       {"part_id", Text(partID)},
                       {"filled_parts_count", std::int64_t{filledPartsCount}},
                       {"color", Text(color)},
                       {"true_color", Text(trueColor)}});
}

void AnalyticsServiceHandler::HintUse(int levelNumber, std::string_view levelName, std::string_view levelType,
                                      int pictureCount, int time, int accuracy, std::string_view hintName) {
    Send("hint_use", {{"level_number", std::int64_t{levelNumber}},
                      {"level_name", Text(levelName)},
                      {"level_type", Text(levelType)},
                      {"picture_count", std::int64_t{pictureCount}},
                      {"time", std::int64_t{time}},
                      {"accuracy", std::int64_t{accuracy}},
                      {"hint_name", Text(hintName)}});
}

// Unlike the start, finish, fill and hint reports, this one has no picture count.
void AnalyticsServiceHandler::ResultWindow(int levelNumber, std::string_view levelName, std::string_view levelType,
                                           std::string_view action, int time) {
    Send("result_window", {{"level_number", std::int64_t{levelNumber}},
                           {"level_name", Text(levelName)},
                           {"level_type", Text(levelType)},
                           {"action", Text(action)},
                           {"time", std::int64_t{time}}});
}

void AnalyticsServiceHandler::OpenWindow(std::string_view windowID) {
    Send("open_window", {{"window_id", Text(windowID)}});
}

void AnalyticsServiceHandler::Setttings(std::string_view action) {
    Send("settings", {{"action", Text(action)}});
}

void AnalyticsServiceHandler::PopUp(std::string_view popUpId, std::string_view showReason, std::string_view result) {
    Send("pop_up", {{"pop_up_id", Text(popUpId)}, {"show_reason", Text(showReason)}, {"result", Text(result)}});
}

void AnalyticsServiceHandler::RateUs(std::string_view showReason, int rateResult) {
    Send("rate_us", {{"show_reason", Text(showReason)}, {"rate_result", std::int64_t{rateResult}}});
}

void AnalyticsServiceHandler::Tutorial(std::string_view stepName) {
    Send("tutorial", {{"step_name", Text(stepName)}});
}

// This report and the two after it carry the same four parameters and differ in the event name, so
// a renamed parameter has to change in all three.
void AnalyticsServiceHandler::VideoAdsAvailable(std::string_view adType, std::string_view placement,
                                                std::string_view result, bool connection) {
    Send("video_ads_available", {{"ad_Type", Text(adType)},
                                 {"placement", Text(placement)},
                                 {"result", Text(result)},
                                 {"connection", Integer(connection)}});
}

void AnalyticsServiceHandler::VideoAdsStarted(std::string_view adType, std::string_view placement,
                                              std::string_view result, bool connection) {
    Send("video_ads_started", {{"ad_Type", Text(adType)},
                               {"placement", Text(placement)},
                               {"result", Text(result)},
                               {"connection", Integer(connection)}});
}

void AnalyticsServiceHandler::VideoAdsWatch(std::string_view adType, std::string_view placement,
                                            std::string_view result, bool connection) {
    Send("video_ads_watch", {{"ad_Type", Text(adType)},
                             {"placement", Text(placement)},
                             {"result", Text(result)},
                             {"connection", Integer(connection)}});
}

// One list for both ad-revenue events, so the two can't drift apart. The currency is fixed, so
// Revenue must already be in US dollars, and CountryCode is read at the time of the call. With the
// three defaults from Send the event has 3 + 5 = 8 parameters.
EventParams AnalyticsServiceHandler::AdRevenueParameters(const AdInfo& adInfo) {
    return {{"adUnitIdentifier", adInfo.AdUnitIdentifier},
            {"currency", std::string("USD")},
            {"networkName", adInfo.NetworkName},
            {"value", adInfo.Revenue},
            {"location", AdMediation::CountryCode}};
}

// Differs from AdImpression in the event name alone; an ad passed to both has its revenue logged
// under both names.
void AnalyticsServiceHandler::Purchase(const AdInfo& adInfo) {
    Send("purchase", AdRevenueParameters(adInfo));
}

void AnalyticsServiceHandler::AdImpression(const AdInfo& adInfo) {
    Send("ad_impression", AdRevenueParameters(adInfo));
}

// Gives an empty text when the platform has no settings object or the path isn't in it. The
// pointer is tested first because Has is called through it.
static std::string BuildSetting(std::string_view path) {
    const platform::Settings* settings = Platform::Current().settings;
    return settings && settings->Has(path) ? settings->String(path) : std::string();
}

std::string AttributionHandler::DevKey() {
    return BuildSetting("attribution.dev_key");
}

std::string AttributionHandler::AppID() {
    return BuildSetting("attribution.app_id");
}

// Hands over the key and app id first and calls Start last, so that the service starts already
// configured. The method checks neither consent nor an earlier call, so the caller has to pick the
// moment.
void AttributionHandler::Initialize() {
    engine::LogInfo("Starting the attribution service");
    auto& attribution = Platform::Attribution();
    attribution.Init(DevKey(), AppID());
    // One flag sets the debug mode of both the main service and its ad-revenue part.
    const bool debug = engine::Application::IsDevelopmentBuild();
    attribution.SetIsDebug(debug);
    attribution.StartAdRevenue();
    attribution.SetAdRevenueDebug(debug);
    attribution.Start();
    engine::LogInfo("The attribution service has started");
}

// Network, mediation name, revenue and currency are arguments of their own, while ad unit, format,
// placement and country travel as extra texts. The amount is labelled USD, as in
// AdRevenueParameters, so both services get the same figure for one ad.
void AttributionHandler::SendAdRevenue(const AdInfo& adInfo) {
    engine::LogInfo("Ad revenue of a paid {} impression", adInfo.AdFormat);
    const platform::Attribution::TextParams extra{{"ad_unit", adInfo.AdUnitIdentifier},
                                                  {"ad_type", adInfo.AdFormat},
                                                  {"placement", adInfo.Placement},
                                                  {"country", AdMediation::CountryCode}};
    Platform::Attribution().LogAdRevenue(adInfo.NetworkName, kMediationNetwork, adInfo.Revenue, "USD", extra);
}

// A std::map runs in key order, so the parameters are handed over sorted by name: "time" inserted
// before "level" still comes after it.
void AttributionHandler::SendEvent(std::string_view eventName, const std::map<std::string, std::string>& parameters) {
    Platform::Attribution().SendEvent(eventName, {parameters.begin(), parameters.end()});
}

}  // namespace kivra
