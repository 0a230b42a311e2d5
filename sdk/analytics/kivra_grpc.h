#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "sdk/analytics/events.h"
#include "sdk/core/auto_singleton_component.h"

namespace platform {
class CircuitBreaker;
}

namespace kivra {

// Sends tracker events to the tracker service: one TLS channel to the settings' "endpoints.tracker", single events
// with Track and a batch with TrackAll, 10 s per try, retried every 3 s without end behind one circuit breaker, and
// nothing sent before the SDK's game configuration has been initialised. Events handed over while the device is
// offline wait in a buffer stored under "Kivra.EventData.gRPC" and go as one batch ahead of the next send that starts
// online; the stored buffer is cleared only once that batch has been answered, and whatever is still unsent at quit is
// stored in it. Main thread only.
class KivraGRPC final : public AutoSingletonComponent<KivraGRPC> {
public:
    KivraGRPC();
    ~KivraGRPC() override;

    void Awake() override;
    // Stores what is unsent, cancels every call and shuts the channel down.
    void OnApplicationQuit() override;

    // Takes back the buffer an earlier run left.
    void InitFromProtocol();
    // Hands one event over; the same event twice is sent once. Only the main thread starts a send.
    void Send(std::shared_ptr<analytics::EventBase> ev);

    const analytics::Events& FailedEvents() const { return _failedEvents; }
    void DisconnectFromTracker();

    static constexpr int CircuitBreakerThreshold = 3;
    static constexpr double RetryWaitTime = 3;
    static constexpr double CircutBreakerTime = 5;
    static constexpr double gRPCDeadline = 10;

private:
    struct Impl;

    void Connect();
    std::optional<analytics::Events> LoadFailedEventsFromPreviousSession();
    void AddFailedEvent(const std::shared_ptr<analytics::EventBase>& ev);
    void RemoveFailedEvents(const std::set<std::string>& ids);
    void SerializeFailedEvents();
    bool AlreadySent(const analytics::EventBase& ev) const;
    engine::Routine SendRoutine(std::shared_ptr<analytics::EventBase> ev);
    // Start a retried call on the cancellation source and set done once it was answered.
    void SendAsync(std::shared_ptr<analytics::EventBase> ev, std::shared_ptr<bool> done);
    void SendAllAsync(analytics::Events events, std::shared_ptr<bool> done);

    std::unique_ptr<Impl> _impl;
    std::shared_ptr<platform::CircuitBreaker> _circuitBreaker;
    std::unique_ptr<engine::Entity> _cancellation;
    std::unique_ptr<engine::Entity> _cancellationAll;
    analytics::Events _failedEvents;
    analytics::Events _sessionEvents;
    std::set<std::string> _delivered;
    bool _batchInFlight = false;
};

}  // namespace kivra
