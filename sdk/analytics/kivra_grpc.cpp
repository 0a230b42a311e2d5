/*
 * Delivers analytics events to the tracker over gRPC and keeps the ones that could not go out in
 * preferences for a later run. An event enters through Send, which starts a routine that stores it
 * when offline, or else first empties the buffer as one batch and then sends the event itself.
 * Calls are retried until answered, and a shared flag tells the waiting routine about the answer.
 * Events are matched by Id throughout. Awake has to run before events are sent, and quitting saves
 * the undelivered ones before it cancels the calls.
 */
#include "sdk/analytics/kivra_grpc.h"

#include <algorithm>
#include <thread>

#include <unistd.h>

#include "analytics/analytics.grpc.pb.h"
#include "engine/core/routine.h"
#include "platform/retry/retry.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/config/rpc.h"
#include "sdk/core/constants.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"

namespace kivra {
namespace {

using analytics::EventBase;

// A text without a value goes out as an empty string, so its key still reaches the tracker. The
// order of the texts is lost in the protobuf map, and a key that occurs twice keeps its last
// value.
void Fill(google::protobuf::Map<std::string, std::string>& map, const analytics::OrderedTexts& texts) {
    for (auto& [key, value] : texts) map[key] = value.value_or("");
}

// The wire form of an event, with the user and device snapshot taken now.
analyticspb::Event ConvertEvent(EventBase& ev) {
    ev.SetUserProperties();
    Log::Instance().Debug(fmt::format("Sending {} {}", ev.EventType(), ev.ToJson()), "ConvertEvent");
    analyticspb::Event out;
    auto& device = ev.Device();
    auto* wireDevice = out.mutable_device();
    wireDevice->set_deviceid(device.DeviceId);
    wireDevice->set_model(device.DeviceModel);
    wireDevice->set_operatingsystem(device.OperatingSystem);
    wireDevice->set_operatingsystemversion(device.OperatingSystemVersion);
    wireDevice->set_language(device.DeviceLanguage);
    wireDevice->set_carrier(device.Carrier);
    wireDevice->set_locale(device.Locale);
    wireDevice->set_istablet(device.IsTablet);
    auto& app = ev.App();
    auto* wireApp = out.mutable_appinfo();
    wireApp->set_id(app.Id);
    wireApp->set_appversion(app.AppVersion);
    wireApp->set_engineversion(app.EngineVersion);
    wireApp->set_sdkversion(app.SdkVersion);
    wireApp->set_gameid(app.LumoGameId);
    out.set_platform(ev.Platform);
    out.set_timestamp(ev.Time);
    out.set_type(ev.EventType());
    out.set_id(ev.Id);
    out.set_firsteventtimestamp(static_cast<std::uint64_t>(ev.FirstEventTimestamp));
    out.set_userid(ev.UserId);
    Fill(*out.mutable_eventdata(), ev.EventData);
    Fill(*out.mutable_userproperties(), ev.UserProperties);
    return out;
}

// A failure that did not come from the call has only its message logged, without status, detail or
// retry number.
void RetryWarning(const platform::Failure& failure, int retry, std::string_view tag) {
    if (failure.fromCall)
        Log::Instance().Warn(fmt::format("[{}] RPC: Exception: {} - {} - {} - Retrying {}", gettid(),
                                         failure.statusName, failure.detail, failure.message, retry),
                             tag);
    else
        Log::Instance().Warn(fmt::format("[{}] RPC: Exception: {}", gettid(), failure.message), tag);
}

// Retries the call until it is answered, then marks it done.
engine::Routine Retried(platform::Try attempt, std::shared_ptr<platform::CircuitBreaker> breaker, std::string tag,
                        std::shared_ptr<bool> done) {
    // The tag is captured by value, so the callback keeps its own copy for every retry.
    platform::RetryOptions options{
        .waitSeconds = KivraGRPC::RetryWaitTime,
        .onRetry = [tag](const platform::Failure& failure, int retry) { RetryWarning(failure, retry, tag); }};
    // Named, because this compiler destroys the temporaries of a co_await expression twice.
    auto retried = platform::RetryForever(std::move(attempt), std::move(breaker), std::move(options));
    // The flag is set only once this wait is over, so a routine stopped while retrying leaves it
    // false.
    co_await retried;
    *done = true;
}

}  // namespace

struct KivraGRPC::Impl {
    // Null until Connect has run, and again after a successful disconnect.
    std::shared_ptr<grpc::Channel> trackerConnection;
    // The tracker's methods are called by path through this stub on the channel.
    std::unique_ptr<grpc::GenericStub> trackerClient;
    std::string analyticsUrl;
    std::unique_ptr<rpc::Calls> calls = std::make_unique<rpc::Calls>();
    // The service name comes from the generated class, but the method name is plain text and has
    // to match the service definition.
    const std::string track = rpc::MethodPath(analyticspb::Tracker::service_full_name(), "Track");
    const std::string trackAll = rpc::MethodPath(analyticspb::Tracker::service_full_name(), "TrackAll");

    // One try; done gets nothing when any reply came, whatever its Success says.
    void Try(const std::string& method, const google::protobuf::MessageLite& request,
             std::function<void(std::optional<platform::Failure>)> done) {
        // The deadline is given to each try, so a retry starts with a full one.
        calls->Unary<analyticspb::EventResponse>(
            trackerClient.get(), method, request, gRPCDeadline,
            [done = std::move(done)](const grpc::Status& status, const analyticspb::EventResponse&) {
                if (status.ok())
                    done(std::nullopt);
                else
                    done(rpc::FailureOf(status));
            });
    }
};

KivraGRPC::KivraGRPC() : _impl(std::make_unique<Impl>()) {}

KivraGRPC::~KivraGRPC() {
    // The calls go first, while the rest of Impl is still whole. Left to the default order, the
    // method paths declared after them would be destroyed before them.
    _impl->calls.reset();
}

void KivraGRPC::Awake() {
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
    _failedEvents.clear();
    _sessionEvents.clear();
    // Owners for the retry routines: one for single events, one for batches.
    _cancellation = std::make_unique<engine::Entity>();
    _cancellationAll = std::make_unique<engine::Entity>();
    // Single events and batches share this one breaker, so both kinds of call pass through the
    // same circuit.
    _circuitBreaker = std::make_shared<platform::CircuitBreaker>(
        CircuitBreakerThreshold, CircutBreakerTime,
        platform::CircuitBreaker::Hooks{
            .onReset = [] { Log::Instance().Warn("RPC: Closing the circuit", "Awake"); },
            .onHalfOpen = [] { Log::Instance().Warn("RPC: Half-open: Next call decides if we continue", "Awake"); },
        });
    Connect();
}

// Keeps a channel that is idle, connecting or ready, and builds a new one when there is none or it
// is shut down or in transient failure.
void KivraGRPC::Connect() {
    auto& i = *_impl;
    if (i.trackerConnection) {
        // Passing false only reads the state and does not ask an idle channel to connect.
        const auto state = i.trackerConnection->GetState(false);
        if (state != GRPC_CHANNEL_SHUTDOWN && state != GRPC_CHANNEL_TRANSIENT_FAILURE) return;
    }
    i.analyticsUrl = Platform::Endpoint("tracker");
    i.trackerConnection = rpc::MakeChannel(i.analyticsUrl);
    // The stub is bound to the channel it was made from, so the two are replaced together.
    i.trackerClient = i.trackerConnection ? std::make_unique<grpc::GenericStub>(i.trackerConnection) : nullptr;
}

void KivraGRPC::InitFromProtocol() {
    // The loaded events replace the buffer in memory instead of joining it. Call this after Awake,
    // which clears the buffer, and before the first Send.
    if (auto loaded = LoadFailedEventsFromPreviousSession()) _failedEvents = std::move(*loaded);
}

// Returns nothing both when no buffer is stored and when its text cannot be read as events.
std::optional<analytics::Events> KivraGRPC::LoadFailedEventsFromPreviousSession() {
    auto& store = PrefsStorage::Instance();
    if (!store.HasKey(Constants::EventDatagRPC)) return std::nullopt;
    auto events = analytics::EventsFromJson(store.GetString(Constants::EventDatagRPC));
    if (!events) return std::nullopt;
    Log::Instance().Info(fmt::format("Loaded {} in failed requests from offline buffer", events->size()),
                         "LoadFailedEventsFromPreviousSession");
    // The stored buffer stays until its batch has been answered.
    return events;
}

bool KivraGRPC::AlreadySent(const EventBase& ev) const {
    return std::ranges::any_of(_sessionEvents, [&ev](auto& sent) { return sent->Id == ev.Id; });
}

// Ignores null and any Id already handed over in this session. The event is recorded before the
// thread check, so one that gets no routine is still found undelivered by OnApplicationQuit.
void KivraGRPC::Send(std::shared_ptr<EventBase> ev) {
    if (!ev || AlreadySent(*ev)) return;
    _sessionEvents.push_back(ev);
    auto* facade = Kivra::Instance();
    if (facade && std::this_thread::get_id() == facade->MainThread()) engine::StartRoutine(*this, SendRoutine(ev));
}

// Changes only the buffer in memory; the caller has to serialize it afterwards.
void KivraGRPC::AddFailedEvent(const std::shared_ptr<EventBase>& ev) {
    if (std::ranges::any_of(_failedEvents, [&ev](auto& e) { return e->Id == ev->Id; })) return;
    _failedEvents.push_back(ev);
    Log::Instance().Debug("Added failed event " + ev->Id, "AddFailedEvent");
}

void KivraGRPC::RemoveFailedEvents(const std::set<std::string>& ids) {
    std::erase_if(_failedEvents, [&ids](auto& e) { return ids.contains(e->Id); });
}

// Rewrites the stored text as a whole. An empty buffer deletes the key, so the next start finds
// nothing to load.
void KivraGRPC::SerializeFailedEvents() {
    auto& store = PrefsStorage::Instance();
    if (_failedEvents.empty())
        store.Delete(Constants::EventDatagRPC);
    else
        store.SetString(Constants::EventDatagRPC, analytics::EventsToJson(_failedEvents));
}

// Offline events wait in the buffer until a later event is sent online. If A and B were buffered
// offline and C is sent online, A and B go out together through TrackAll, and C follows through
// Track once they are answered.
engine::Routine KivraGRPC::SendRoutine(std::shared_ptr<EventBase> ev) {
    if (!InternetConnectionUtils::IsConnected()) {
        AddFailedEvent(ev);
        SerializeFailedEvents();
        Log::Instance().Debug(fmt::format("Found {} failed events. Saving...", _failedEvents.size()), "SendRoutine");
        co_return;
    }
    // The waits are named, because this compiler destroys the temporaries of a co_await expression twice.
    auto configured = [] {
        // Without a facade the condition is false, so the routine keeps waiting.
        auto* facade = Kivra::Instance();
        return KivraGameConfig::Instance().GameConfigInitialized.load() && facade && facade->IsAttFlowCompleted;
    };
    co_await engine::WaitUntil(configured);

    // A batch another send has under way carries the buffer; this one waits for it rather than sending it twice.
    auto batchInFlight = [this] { return _batchInFlight; };
    co_await engine::WaitWhile(batchInFlight);
    if (!_failedEvents.empty()) {
        // A copy, because other routines may add offline events during the wait. With two events
        // in the batch and a third added meanwhile, only the two are removed below and the third
        // stays buffered.
        analytics::Events batch = _failedEvents;
        _batchInFlight = true;
        auto answered = std::make_shared<bool>(false);
        SendAllAsync(batch, answered);
        auto batchAnswered = [answered] { return *answered; };
        co_await engine::WaitUntil(batchAnswered);
        std::set<std::string> ids;
        for (auto& sent : batch) ids.insert(sent->Id);
        // Marks the events so that OnApplicationQuit does not store them again.
        for (auto& id : ids) _delivered.insert(id);
        RemoveFailedEvents(ids);
        SerializeFailedEvents();
        // Cleared after the answered events have left the buffer, so the next waiting send does
        // not batch them again.
        _batchInFlight = false;
        Log::Instance().Debug(fmt::format("Sent {} events!", batch.size()), "SendRoutine");
    }

    // Only batches exclude each other; several single events can be under way at once.
    auto answered = std::make_shared<bool>(false);
    SendAsync(ev, answered);
    auto eventAnswered = [answered] { return *answered; };
    co_await engine::WaitUntil(eventAnswered);
    _delivered.insert(ev->Id);
    Log::Instance().Debug("Sent " + ev->EventType(), "SendRoutine");
    if (std::ranges::any_of(_failedEvents, [&ev](auto& e) { return e->Id == ev->Id; })) {
        RemoveFailedEvents({ev->Id});
        SerializeFailedEvents();
    }
}

void KivraGRPC::SendAsync(std::shared_ptr<EventBase> ev, std::shared_ptr<bool> done) {
    // Converted once, so each retry sends the same message. The lambda shares ownership of the
    // request, which keeps it alive between tries.
    auto request = std::make_shared<analyticspb::Event>(ConvertEvent(*ev));
    platform::Try attempt = [this, request](auto end) { _impl->Try(_impl->track, *request, std::move(end)); };
    engine::StartRoutine(_cancellation->Token(), Retried(attempt, _circuitBreaker, "SendAsync", std::move(done)));
}

void KivraGRPC::SendAllAsync(analytics::Events events, std::shared_ptr<bool> done) {
    auto request = std::make_shared<analyticspb::Events>();
    // The batch is one message with one answer, which counts for all its events.
    for (auto& ev : events) *request->add_events() = ConvertEvent(*ev);
    Log::Instance().Debug(fmt::format("Sending {} events", events.size()), "SendRoutine");
    platform::Try attempt = [this, request](auto end) { _impl->Try(_impl->trackAll, *request, std::move(end)); };
    engine::StartRoutine(_cancellationAll->Token(), Retried(attempt, _circuitBreaker, "SendAllAsync", std::move(done)));
}

void KivraGRPC::OnApplicationQuit() {
    // Nothing handed over is lost: what was neither answered nor buffered joins the stored buffer.
    for (auto& ev : _sessionEvents)
        if (!_delivered.contains(ev->Id)) AddFailedEvent(ev);
    // Saving comes before the calls are cancelled and the channel is released.
    if (!_failedEvents.empty()) SerializeFailedEvents();
    _cancellation.reset();
    _cancellationAll.reset();
    _impl->calls->CancelAll();
    DisconnectFromTracker();
}

// Releases the channel only when it is ready or idle. In any other state it logs a warning and
// keeps both channel and stub.
void KivraGRPC::DisconnectFromTracker() {
    auto& i = *_impl;
    if (!i.trackerConnection) return;
    const auto state = i.trackerConnection->GetState(false);
    if (state == GRPC_CHANNEL_READY || state == GRPC_CHANNEL_IDLE) {
        Log::Instance().Debug("Disconnecting from Tracker", "DisconnectFromTracker");
        // The stub holds its own reference to the channel, so it has to go too for the channel to
        // be released.
        i.trackerClient.reset();
        i.trackerConnection.reset();
        Log::Instance().Debug("Done", "DisconnectFromTracker");
    } else {
        Log::Instance().Warn("Couldnt disconnect because channel state was " + rpc::ChannelStateName(state),
                             "DisconnectFromTracker");
    }
}

}  // namespace kivra
