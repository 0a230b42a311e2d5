/*
 * Runs work on a small thread pool and carries work back to the main thread. ScheduleJob shares a
 * job's state between its handle and the pool's queue, and a waiting thread helps to empty that
 * queue. The main-thread queue is separate: posts from any thread collect under a mutex until the
 * frame loop calls Run.
 */
#include "engine/core/jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace detail {

struct JobState {
    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};

}  // namespace detail

namespace {

class Pool {
public:
    Pool() {
        // Leaves one core for the main thread: 16 cores give 7 workers, and an unknown count,
        // reported as 0, gives 1.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u) - 1;
        for (unsigned i = 0; i < count; ++i) _threads.emplace_back([this] { Work(); });
    }
    ~Pool() { Stop(); }

    void Push(std::shared_ptr<detail::JobState> job) {
        {
            std::lock_guard lock(_mutex);
            // Counted before a worker can see the job, so InFlight never misses a queued one.
            ++_inFlight;
            _queue.push_back(std::move(job));
        }
        _wake.notify_one();
    }

    // Workers leave only when the queue is empty, so jobs already queued still run before the
    // join. A second call, such as the destructor's, finds no threads left.
    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (auto& t : _threads)
            if (t.joinable()) t.join();
        _threads.clear();
    }

    int InFlight() const { return _inFlight.load(); }

    // Runs one queued job on the calling thread, so that a thread waiting for a job never waits on a
    // queue that only it could empty.
    bool RunOne() {
        std::shared_ptr<detail::JobState> job;
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty()) return false;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        Run(*job);
        return true;
    }

private:
    void Work() {
        for (;;) {
            std::shared_ptr<detail::JobState> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_queue.empty()) return;
                job = std::move(_queue.front());
                _queue.pop_front();
            }
            Run(*job);
        }
    }

    // The finished flag is set under the job's mutex, so a waiter cannot miss the notification
    // between its check and its sleep. The counter drops afterwards, so a count of zero means that
    // the counted jobs have finished. The caller's shared pointer keeps the job alive even if its
    // handle is gone.
    void Run(detail::JobState& job) {
        try {
            job.work();
        } catch (const std::exception& e) {
            LogException(e, "a job");
        }
        {
            std::lock_guard lock(job.mutex);
            job.finished = true;
        }
        --_inFlight;
        job.done.notify_all();
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<detail::JobState>> _queue;
    std::vector<std::thread> _threads;
    std::atomic<int> _inFlight = 0;
    bool _stopping = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// The owned flag tells work without an owner from work whose owner has died, as a default token is
// never alive.
struct Posted {
    LifeToken owner;
    bool owned;
    std::function<void()> work;
};

struct MainQueue {
    std::mutex mutex;
    std::vector<Posted> items;
    bool closed = false;
    // Starts as whichever thread first touches the queue, until MarkMainThread sets it.
    std::thread::id mainThread = std::this_thread::get_id();
};

MainQueue& Queue() {
    static MainQueue queue;
    return queue;
}

}  // namespace

bool JobHandle::IsCompleted() const {
    if (!_state) return true;
    std::lock_guard lock(_state->mutex);
    return _state->finished;
}

// The jobs run while waiting may be unrelated ones, so the caller must not hold a lock that some
// other job needs. Once the queue is empty, another thread has the job and sleeping is enough.
void JobHandle::Complete() const {
    if (!_state) return;
    while (!IsCompleted())
        if (!ThePool().RunOne()) break;
    std::unique_lock lock(_state->mutex);
    _state->done.wait(lock, [this] { return _state->finished; });
}

JobHandle ScheduleJob(std::function<void()> work) {
    JobHandle handle;
    handle._state = std::make_shared<detail::JobState>();
    handle._state->work = std::move(work);
    ThePool().Push(handle._state);
    return handle;
}

void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    // One slot per index, so threads never write to the same element.
    std::vector<std::exception_ptr> errors(count);
    auto run = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<JobHandle> jobs;
    // The jobs borrow run and errors from this stack frame, so every job must be completed before
    // the function returns or throws. With a count of 3, jobs take 1 and 2 and the caller takes 0.
    for (std::size_t i = 1; i < count; ++i) jobs.push_back(ScheduleJob([&run, i] { run(i); }));
    if (count > 0) run(0);
    for (const auto& job : jobs) job.Complete();
    for (const auto& error : errors)
        if (error) std::rethrow_exception(error);
}

int JobsInFlight() {
    return ThePool().InFlight();
}

void ShutdownJobs() {
    ThePool().Stop();
}

// The owner is not checked here: the handle table has no lock, so that question waits for Run.
void PostToMainThread(LifeToken owner, std::function<void()> work) {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    if (!queue.closed) queue.items.push_back({owner, true, std::move(work)});
}

void PostToMainThread(std::function<void()> work) {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    if (!queue.closed) queue.items.push_back({{}, false, std::move(work)});
}

bool IsMainThread() {
    return std::this_thread::get_id() == Queue().mainThread;
}

void MainThreadQueue::MarkMainThread() {
    Queue().mainThread = std::this_thread::get_id();
}

void MainThreadQueue::Run() {
    std::vector<Posted> items;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.mutex);
        // Taking the whole list keeps the lock short and lets the work post again without
        // deadlock; such posts wait for the next Run.
        items.swap(queue.items);
    }
    for (auto& item : items) {
        // Asked just before each item, so work that destroys an owner also cancels that owner's
        // later items.
        if (item.owned && !item.owner.Alive()) continue;
        try {
            item.work();
        } catch (const std::exception& e) {
            LogException(e, "work posted to the main thread");
        }
    }
}

// Closing and clearing under one lock leaves no gap for a post to slip in.
void MainThreadQueue::Close() {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.closed = true;
    queue.items.clear();
}

// Work posted while the queue was closed stays lost.
void MainThreadQueue::Reopen() {
    auto& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.closed = false;
}

}  // namespace engine
