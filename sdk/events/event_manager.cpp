/*
 * Matches game events against segments fetched from a remote service and reports a segment once
 * all its rules pass. Awake gathers ids, connects, loads the stored record and fetches the
 * segments; Start subscribes to paid ads. OnLevelFinished and AdPaidEvent update the record and
 * enter TryProcessEvent, which runs the rules, collects their results in a buffer and starts a
 * routine that sends the report asynchronously. The record is stored at the end of
 * OnLevelFinished, so an ad's revenue is saved with the next finished level. Only the set of calls
 * in flight has a lock, because gRPC ends calls on its own threads.
 */
#include "sdk/events/event_manager.h"

#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>
#include <grpcpp/grpcpp.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "event/v1/client.grpc.pb.h"
#include "platform/ads/ad_mediation.h"
#include "platform/analytics/analytics_service.h"
#include "sdk/ads/ad_services.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/rpc.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/events/segment_rules.h"

namespace kivra {
namespace {

namespace v1 = event::v1;

// Reported at every pass in which their rules pass, so never marked.
constexpr std::string_view kDailySegments[] = {"daily_ad_rev", "daily_ad_revenue"};

void Log(std::string_view line) {
    engine::LogInfo(line);
}

// "host[:port]" with the service's port when none is given.
std::string SegmentTarget(std::string_view endpoint) {
    // Brackets mark an IPv6 address, whose own colons are no port: in "[::1]" the last colon (2)
    // lies before the bracket (4), so the default port is added, while in "[::1]:443" it lies
    // behind (5) and the text stays as it is. Without brackets, exactly one colon means a port.
    const auto close = endpoint.find(']');
    const auto colon = endpoint.rfind(':');
    const bool hasPort = endpoint.starts_with('[') ? colon != std::string_view::npos && colon > close
                                                   : colon != std::string_view::npos && endpoint.find(':') == colon;
    return hasPort ? std::string(endpoint) : fmt::format("{}:{}", endpoint, EventManager::kDefaultPort);
}

// The conversion status is dropped because the text goes only to the log.
std::string JsonOf(const google::protobuf::Message& message) {
    std::string json;
    (void)google::protobuf::util::MessageToJsonString(message, &json);
    return json;
}

// The report calls in flight; they outlive the component, which only cancels them.
struct TriggerCalls {
    // gRPC uses the context, request and response until the callback runs, so the three live
    // together on the heap, under one shared pointer.
    struct Call {
        grpc::ClientContext context;
        v1::TriggerRequest request;
        v1::TriggerResponse response;
    };
    std::mutex mutex;
    std::set<std::shared_ptr<Call>> live;

    // TryCancel only asks for the end. A cancelled call still finishes through its callback, which
    // takes it out of the set, so this loop leaves the set unchanged.
    void CancelAll() {
        std::lock_guard lock(mutex);
        for (auto& call : live) call->context.TryCancel();
    }
};

}  // namespace

double EventManager::AdManager::GetRevenueLastXDays(std::int64_t days, const std::function<std::int64_t()>& now) const {
    double sum = 0;
    // The comparison is strict: an ad whose window ends exactly now is left out. With days = 0 an
    // ad created at this very moment does not count either.
    for (const auto& ad : _ads)
        if (ad.CreatedAt + days * day > now()) sum += ad.revenue;
    return sum;
}

// The key names must stay equal to those in FromJson, or records already stored on devices lose
// the renamed values. Of the ads only the totals are written, not the list of single ads.
std::string EventManager::Metadata::ToJson() const {
    nlohmann::ordered_json json;
    json["Progress"] = Progress;
    json["CurrentLevelId"] = CurrentLevelId;
    json["AdManager"] = {{"_total_revenue", AdManager._total_revenue},
                         {"_total_ads_shown", AdManager._total_ads_shown},
                         {"_total_ads_clicked", AdManager._total_ads_clicked}};
    json["IapManager"] = {{"_total_iap", IapManager._total_iap}};
    json["LevelsFailed"] = LevelsFailed;
    json["LevelsCompleted"] = LevelsCompleted;
    json["LastLevelStatus"] = LastLevelStatus;
    return json.dump();
}

// Throws on text that is no JSON, on a root that is no object and on a value of the wrong kind;
// HydratePrefs catches all three and starts with a fresh record. Missing members keep their
// defaults, so a record stored before a member existed still loads.
EventManager::Metadata EventManager::Metadata::FromJson(std::string_view text) {
    const auto json = nlohmann::json::parse(text);
    if (!json.is_object()) throw std::invalid_argument("the record is not a JSON object");
    Metadata record;
    auto read = [](const nlohmann::json& object, const char* key, auto& field) {
        // Null is treated like a missing member: {"Progress": null, "CurrentLevelId": 4} keeps the
        // default progress and reads level 4. Without this check the null would throw and cost the
        // whole record.
        if (auto found = object.find(key); found != object.end() && !found->is_null())
            field = found->get<std::remove_reference_t<decltype(field)>>();
    };
    read(json, "Progress", record.Progress);
    read(json, "CurrentLevelId", record.CurrentLevelId);
    if (auto ads = json.find("AdManager"); ads != json.end() && ads->is_object()) {
        read(*ads, "_total_revenue", record.AdManager._total_revenue);
        read(*ads, "_total_ads_shown", record.AdManager._total_ads_shown);
        read(*ads, "_total_ads_clicked", record.AdManager._total_ads_clicked);
    }
    if (auto iap = json.find("IapManager"); iap != json.end() && iap->is_object())
        read(*iap, "_total_iap", record.IapManager._total_iap);
    read(json, "LevelsFailed", record.LevelsFailed);
    read(json, "LevelsCompleted", record.LevelsCompleted);
    read(json, "LastLevelStatus", record.LastLevelStatus);
    return record;
}

struct EventManager::Impl {
    std::shared_ptr<grpc::Channel> _channel;
    std::unique_ptr<v1::ClientSegmentService::Stub> _client;
    std::string _hostUrl;
    std::string _appBundleId;
    v1::Platform _platform = v1::PLATFORM_ANDROID;
    // Switches HydratePrefs from loading, on its first call, to storing on the later ones.
    bool isPrefsInitialized = false;
    Metadata _eventManagerMetadata;
    std::vector<v1::Segment> _currentSegments;
    // Results of the segment being tried. It must be empty between segments, or one segment's
    // report would carry another's events.
    std::vector<v1::ClientEvent> _eventBuffer;
    // The fbid can arrive late, through a callback; a request copies whatever is known when it is
    // built.
    v1::Identifier _identifier;
    // Shared with the gRPC callbacks, which may still need the set and its mutex after this object
    // is gone.
    std::shared_ptr<TriggerCalls> _triggers = std::make_shared<TriggerCalls>();
    EventManager* self = nullptr;

    void GatherIdentifiers();
    void ConnectToMerrow();
    void HydratePrefs();
    void HydrateSegments();
    void TryProcessEvent(const v1::EventInfo& eventInfo, v1::EventType eventType, bool isCallback);
    std::optional<v1::ClientEvent> ProcessRule(const v1::Segment& segment, const v1::EventConfig& rule,
                                               const v1::EventInfo& eventInfo, bool isCallback);
    v1::TriggerRequest SetupTriggerRequest(const std::string& segmentId);
    void HydrateEventBuffer(v1::TriggerRequest& request);
    engine::Routine TriggerRoutine(v1::TriggerRequest request);
    bool EventSent(const std::string& segmentId) const;
    void SetEventSent(const std::string& segmentId);
    int GetDaysPassedSinceInstall() const;
    static std::int64_t GetCurrentTimeUnix() { return engine::Time::UnixMilliseconds(); }
};

// Called in Awake and again at each finished level, but asks only for an id that is still empty,
// so one that was not available at first is filled in later. A failure is logged or leaves the id
// empty, and never stops the caller.
void EventManager::Impl::GatherIdentifiers() {
    if (_identifier.fbid().empty()) {
        try {
            Platform::Analytics().GetAppInstanceId(self->Token(), [this](std::optional<std::string> id) {
                if (!id) {
                    Log("GetAnalyticsInstanceIdAsync encountered an error: the service has no installation id");
                    return;
                }
                Log("GetAnalyticsInstanceIdAsync completed successfully!");
                _identifier.set_fbid(*id);
            });
        } catch (const std::exception&) {
            Log("GetAnalyticsInstanceIdAsync failed");
        }
    }
    if (_identifier.gaid().empty()) {
        try {
            auto* analytics = KivraAnalytics::Instance();
            _identifier.set_gaid(analytics ? analytics->UserData().AdvertisingIdentifier.value_or("") : "");
        } catch (const std::exception&) {
            _identifier.set_gaid("");
        }
    }
}

// On failure the client stays null, which HydrateSegments turns into a logged error and
// TriggerRoutine into no call. A gRPC channel connects lazily, so an unreachable host shows up at
// the first call and not here.
void EventManager::Impl::ConnectToMerrow() {
    try {
        if (_hostUrl.empty()) throw std::runtime_error("no segment endpoint is set");
        _channel = grpc::CreateChannel(SegmentTarget(_hostUrl), grpc::InsecureChannelCredentials());
        _client = v1::ClientSegmentService::NewStub(_channel);
        Log("[MERROW]: Connected to MERROW");
    } catch (const std::exception& e) {
        Log(fmt::format("[MERROW]: Error connecting to MERROW: {}", e.what()));
    }
}

// The first call loads and the later ones store. The load must come before the record is changed,
// as it replaces the record in memory; Awake sees to that.
void EventManager::Impl::HydratePrefs() {
    auto& store = PrefsStorage::Instance();
    if (isPrefsInitialized) {
        store.SetString(kMetadataKey, _eventManagerMetadata.ToJson());
        return;
    }
    isPrefsInitialized = true;
    const std::string text = store.GetString(kMetadataKey, "");
    if (text.empty()) {
        _eventManagerMetadata = Metadata{};
        return;
    }
    try {
        _eventManagerMetadata = Metadata::FromJson(text);
    } catch (const std::exception& e) {
        // An unreadable record counts as none; the next store replaces it.
        Log(fmt::format("[MERROW]: Stored metadata unreadable, starting afresh: {}", e.what()));
        _eventManagerMetadata = Metadata{};
    }
}

// This is a blocking call: the caller waits for the answer, at most until the deadline. On a
// failure the list keeps what it held, and OnLevelFinished tries again while it is empty.
void EventManager::Impl::HydrateSegments() {
    try {
        if (!_client) throw std::runtime_error("there is no client of the segment service");
        v1::GetSegmentsRequest request;
        request.set_app_bundle_id(_appBundleId);
        request.set_platform(_platform);
        grpc::ClientContext context;
        // The cast is needed because a duration in fractional seconds does not convert implicitly
        // to the clock's integer ticks.
        context.set_deadline(std::chrono::system_clock::now() +
                             std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::duration<double>(kFetchDeadlineSeconds)));
        v1::GetSegmentsResponse response;
        const grpc::Status status = _client->GetSegments(&context, request, &response);
        if (!status.ok()) throw std::runtime_error(rpc::FailureOf(status).message);
        Log(fmt::format("[MERROW]: Received {} segments", response.segments_size()));
        _currentSegments.assign(response.segments().begin(), response.segments().end());
    } catch (const std::exception& e) {
        Log(fmt::format("[MERROW]: Exception while hydrating segments: {}", e.what()));
    }
}

// The mark lives in the preference store, so it holds across runs. A missing key reads as 0, which
// means not sent.
bool EventManager::Impl::EventSent(const std::string& segmentId) const {
    return PrefsStorage::Instance().GetInt(std::string(kSentPrefix) + segmentId, 0) == 1;
}

void EventManager::Impl::SetEventSent(const std::string& segmentId) {
    // Only the exact id is exempt: "daily_ad_rev" returns here unmarked, while "daily_ad_rev2"
    // would be marked and reported once.
    for (auto daily : kDailySegments)
        if (segmentId == daily) return;
    PrefsStorage::Instance().SetInt(std::string(kSentPrefix) + segmentId, 1);
}

int EventManager::Impl::GetDaysPassedSinceInstall() const {
    auto* analytics = KivraAnalytics::Instance();
    // Without the analytics object the install counts as having happened just now.
    const std::int64_t firstTouch = analytics ? analytics->UserData().FirstTouchTimestamp : GetCurrentTimeUnix();
    return segments::DaysPassed(firstTouch, GetCurrentTimeUnix());
}

v1::TriggerRequest EventManager::Impl::SetupTriggerRequest(const std::string& segmentId) {
    v1::TriggerRequest request;
    request.set_app_bundle_id(_appBundleId);
    request.set_platform(_platform);
    request.set_segment_id(segmentId);
    *request.mutable_customerdata()->mutable_id() = _identifier;
    request.mutable_event_metadata()->set_created_at(GetCurrentTimeUnix());
    return request;
}

void EventManager::Impl::HydrateEventBuffer(v1::TriggerRequest& request) {
    // Copied rather than moved, since TryProcessEvent clears the buffer itself after each segment.
    for (const auto& clientEvent : _eventBuffer) *request.add_events() = clientEvent;
}

// The request is taken by value so that the coroutine owns it; a reference could dangle once the
// caller's loop moves on.
engine::Routine EventManager::Impl::TriggerRoutine(v1::TriggerRequest request) {
    if (_client) {
        auto call = std::make_shared<TriggerCalls::Call>();
        call->request = std::move(request);
        {
            std::lock_guard lock(_triggers->mutex);
            // Entered before the call starts: the callback may run at once on another thread, and
            // an erase that came before the insert would leave a finished call in the set for
            // good.
            _triggers->live.insert(call);
        }
        // The answer is not read; the call only has to end.
        _client->async()->Trigger(&call->context, &call->request, &call->response,
                                  [calls = _triggers, call](grpc::Status) {
                                      // The lambda holds its own references to the set and the
                                      // call, so both are still alive here even if the component
                                      // has been destroyed.
                                      std::lock_guard lock(calls->mutex);
                                      calls->live.erase(call);
                                  });
    }
    // Does not wait for the report: the routine ends after a frame while the call goes on. The
    // co_await also makes this function a coroutine.
    co_await engine::NextFrame();
}

// An empty result means the rule is not met. A segment may mix rule types, so a level rule can be
// tried during an ad pass and a revenue rule during a level pass. A type without a case here is
// never met, which keeps its whole segment from being reported.
std::optional<v1::ClientEvent> EventManager::Impl::ProcessRule(const v1::Segment& segment, const v1::EventConfig& rule,
                                                               const v1::EventInfo& eventInfo, bool isCallback) {
    auto revenueRule = [&]() -> std::optional<v1::ClientEvent> {
        try {
            return segments::ProcessRevenueEvent(segment.id(), eventInfo, rule, isCallback, [this](std::int64_t days) {
                return _eventManagerMetadata.AdManager.GetRevenueLastXDays(days, &GetCurrentTimeUnix);
            });
        } catch (const std::exception& e) {
            // A revenue rule that throws counts as not met, so the other segments are still tried.
            Log(fmt::format("Exception while processing revenue event: {}", e.what()));
            return std::nullopt;
        }
    };
    switch (rule.type()) {
        case v1::EVENT_TYPE_LEVEL: {
            Log("processing level event");
            // The restriction is the last day after install on which the rule can pass: with 7,
            // day 7 still passes and day 8 does not.
            if (rule.time_restriction() < GetDaysPassedSinceInstall()) return std::nullopt;
            // An ad event carries no level details, so the progress of the last finished level
            // stands in.
            const int progress = eventInfo.has_level_event_info() ? eventInfo.level_event_info().level_progress()
                                                                  : _eventManagerMetadata.Progress;
            return segments::ProcessLevelEvent(segment.id(), progress, rule.condition());
        }
        case v1::EVENT_TYPE_INAPP: Log("processing inapp event"); return revenueRule();
        case v1::EVENT_TYPE_REVENUE: Log("processing revenue event"); return revenueRule();
        default: return std::nullopt;
    }
}

// A segment is reported only if all its rules pass. With two rules, if the first passes the buffer
// holds one event; if the second then fails, the loop stops, the buffer is cleared and nothing is
// sent. The segment stays unmarked and is tried again at the next matching event.
void EventManager::Impl::TryProcessEvent(const v1::EventInfo& eventInfo, v1::EventType eventType, bool isCallback) {
    Log("trying to process event");
    std::vector<const v1::Segment*> selected;
    try {
        selected = segments::GroupSegmentsByEventType(_currentSegments, eventType);
    } catch (const std::exception& e) {
        // The selection stays empty after a failure, so the pass does nothing.
        Log(fmt::format("Exception while grouping segments: {}", e.what()));
    }
    // The list may be replaced by a fetch of a later pass, never within this one.
    try {
        for (const v1::Segment* segment : selected) {
            const std::string& id = segment->id();
            if (EventSent(id)) {
                Log(id + " already sent, skipping...");
                continue;
            }
            auto request = SetupTriggerRequest(id);
            bool met = true;
            for (const auto& rule : segment->event_config_set().events()) {
                Log(fmt::format("Processing event: {} {}", rule.name(),
                                rule.has_condition() ? JsonOf(rule.condition()) : ""));
                auto result = ProcessRule(*segment, rule, eventInfo, isCallback);
                if (!result) {
                    met = false;
                    break;
                }
                _eventBuffer.push_back(std::move(*result));
            }
            if (met) {
                // Marked before the report, so that a report that fails is not repeated.
                SetEventSent(id);
                HydrateEventBuffer(request);
                Log(fmt::format("All conditions are met, triggering the event id: {} event count: {}", id,
                                request.events_size()));
                engine::StartRoutine(*self, TriggerRoutine(std::move(request)));
            } else {
                Log("Event conditions are not met");
            }
            _eventBuffer.clear();
        }
    } catch (...) {
        // Leftovers of the interrupted segment would otherwise go out with the first report of the
        // next pass. The exception goes on to the public caller, which logs it.
        _eventBuffer.clear();
        throw;
    }
}

EventManager::EventManager() : _impl(std::make_unique<Impl>()) {
    _impl->self = this;
}

EventManager::~EventManager() {
    // Covers a component that is destroyed without OnDestroy; cancelling a call a second time
    // changes nothing.
    _impl->_triggers->CancelAll();
}

// The order matters: connecting reads the host, and the fetch needs both the client and the bundle
// id. The fetch blocks, so Awake can take as long as its deadline.
void EventManager::Awake() {
    _impl->_appBundleId = engine::Application::Identifier();
    _impl->_hostUrl = Platform::Endpoint("segments");
    _impl->GatherIdentifiers();
    _impl->ConnectToMerrow();
    _impl->HydratePrefs();
    _impl->HydrateSegments();
}

void EventManager::Start() {
    // The ad front end hears the same notifications; the revenue rules listen for themselves.
    auto& mediation = AdServices::Mediation();
    for (platform::AdFormatEvents* events : {&mediation.Interstitial, &mediation.Banner, &mediation.Rewarded})
        events->RevenuePaid.Subscribe(*this, [this](const std::string& adUnitId, const platform::AdInfo& info) {
            // The revenue may be missing; AdPaidEvent deals with that.
            AdPaidEvent(adUnitId, info.Revenue);
        });
}

void EventManager::OnDestroy() {
    _impl->_triggers->CancelAll();
}

void EventManager::OnLevelFinished(int progress, int level, bool isSuccessful) {
    auto& impl = *_impl;
    impl.GatherIdentifiers();
    if (impl._currentSegments.empty()) impl.HydrateSegments();
    auto& record = impl._eventManagerMetadata;
    // The record is updated before the rules run, because rules without level details of their own
    // read the progress from it.
    record.Progress = progress;
    record.CurrentLevelId = level;
    record.LastLevelStatus = isSuccessful;
    // A stored count may already be the largest int; it stays there.
    if (!isSuccessful && record.LevelsFailed < std::numeric_limits<int>::max()) ++record.LevelsFailed;
    event::v1::EventInfo info;
    auto* finished = info.mutable_level_event_info();
    finished->set_level_progress(record.Progress);
    finished->set_level(record.CurrentLevelId);
    finished->set_level_status(isSuccessful);
    try {
        impl.TryProcessEvent(info, event::v1::EVENT_TYPE_LEVEL, false);
    } catch (const std::exception& e) {
        // Caught here so that the record is stored below even when a rule throws.
        Log(fmt::format("[MERROW]: Exception while processing level event: {}", e.what()));
    }
    impl.HydratePrefs();
}

void EventManager::AdPaidEvent(const std::string& /*adUnitId*/, std::optional<double> revenue) {
    if (!revenue) {
        Log("AdInfo or revenue is null");
        return;
    }
    auto& impl = *_impl;
    auto& record = impl._eventManagerMetadata;
    // Added before the rules run, so that a revenue window already includes this ad.
    record.AdManager.Add(*revenue, Impl::GetCurrentTimeUnix());
    event::v1::EventInfo info;
    auto* paid = info.mutable_revenue_event_info();
    paid->set_level_progress(record.Progress);
    paid->set_revenue(segments::GeneralNumber(*revenue));
    paid->set_level_status(record.LastLevelStatus);
    try {
        impl.TryProcessEvent(info, event::v1::EVENT_TYPE_REVENUE, true);
    } catch (const std::exception& e) {
        Log(fmt::format("Exception while processing SDK callback: {}", e.what()));
    }
}

// Replaces the whole list. A non-empty one also keeps OnLevelFinished from fetching, while an
// empty one makes it fetch at the next level.
void EventManager::Init(const std::vector<event::v1::Segment>& segments) {
    _impl->_currentSegments = segments;
}

// Refers to the live record, which later events change; copy it to compare before and after.
const EventManager::Metadata& EventManager::GetMetadata() const {
    return _impl->_eventManagerMetadata;
}

std::size_t EventManager::SegmentCount() const {
    return _impl->_currentSegments.size();
}

int EventManager::TriggersInFlight() const {
    // Callbacks erase from the set on gRPC threads, so even reading its size needs the lock.
    std::lock_guard lock(_impl->_triggers->mutex);
    return static_cast<int>(_impl->_triggers->live.size());
}

}  // namespace kivra
