#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/lifetime.h"

namespace engine {

namespace detail {
struct JobState;
}

// Work on the job system's worker threads. Complete() waits for it on the calling thread.
class JobHandle {
public:
    JobHandle() = default;
    bool IsCompleted() const;
    void Complete() const;
    explicit operator bool() const { return _state != nullptr; }

private:
    friend JobHandle ScheduleJob(std::function<void()> work);
    std::shared_ptr<detail::JobState> _state;
};

// Runs work on a worker thread. An exception that leaves it is logged.
JobHandle ScheduleJob(std::function<void()> work);
// Runs work(0) to work(count - 1) side by side, on the workers and the calling thread, and returns when all have
// ended. An exception is thrown on here: the one of the lowest index, as a loop in order would have met it first.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);
// Jobs scheduled and not yet finished; the test driver's clock stands still while there are any.
int JobsInFlight();

// Hands work to the main thread, from any thread. It runs at the start of a coming frame, and only if
// its owner is still alive then.
void PostToMainThread(LifeToken owner, std::function<void()> work);
void PostToMainThread(std::function<void()> work);
bool IsMainThread();

// Driven by the frame loop.
class MainThreadQueue {
public:
    static void MarkMainThread();
    static void Run();
    // After quit nothing more is accepted, and what is waiting is dropped.
    static void Close();
    static void Reopen();
};

// Stops the workers once they have finished what they are doing; nothing more starts.
void ShutdownJobs();

}  // namespace engine
