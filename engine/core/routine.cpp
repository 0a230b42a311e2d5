/*
 * Runs coroutines as routines that are stepped once per frame and again at the end of the frame. A
 * record owns the outermost coroutine and remembers the innermost one, the leaf, which is where
 * the next step resumes. Awaiting a nested routine moves the leaf inward, finishing it moves the
 * leaf back out, and a WaitAwaiter stores in the record what must happen before the next resume.
 * Ended records lose their root first and are removed by a later sweep, so that stopping a routine
 * doesn't change the list while it is being walked.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

struct RoutineRecord {
    std::uint64_t id = 0;
    LifeToken owner;
    Component* component = nullptr;  // followed only while owner is alive
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::Frame;
    double until = 0;
    std::int64_t frame = 0;  // the frame in which the wait began
    std::function<bool()> condition;
    bool stopped = false;
    bool running = false;
};

namespace {

struct RoutineState {
    std::vector<std::unique_ptr<RoutineRecord>> records;
    std::uint64_t nextId = 1;
};

RoutineState& State() {
    static RoutineState state;
    return state;
}

// Deactivating the object ends its routines for good rather than pausing them; disabling only the
// component does not. Without a component, only the token counts.
bool OwnerGone(const RoutineRecord& r) {
    if (!r.owner.Alive()) return true;
    return r.component && !r.component->GetObject().ActiveInHierarchy();
}

// Runs the routine until its next wait. Returns false once it has ended.
bool Resume(RoutineRecord& r) {
    // Marks the coroutine as executing, so that a stop from inside sets "stopped" instead of
    // destroying a frame in use.
    r.running = true;
    r.leaf.resume();
    r.running = false;
    // Still waiting, so it goes on unless it was stopped during this step.
    if (!r.root.done()) return !r.stopped;
    if (auto error = r.root.promise().error) LogException(error, "a routine");
    return false;
}

// Destroying the root also destroys nested routines, since their Routine objects live in its
// frame. The record stays, with an empty root, until Sweep.
void Finish(RoutineRecord& r) {
    r.stopped = true;
    if (r.root) r.root.destroy();
    r.root = {};
}

void Sweep() {
    std::erase_if(State().records, [](const std::unique_ptr<RoutineRecord>& r) { return !r->root; });
}

bool Ready(const RoutineRecord& r) {
    // A wait lasts at least until the next frame. One begun in frame 10 isn't ready before frame
    // 11, even for zero seconds.
    if (Time::FrameCount() <= r.frame) return false;
    switch (r.kind) {
        case WaitKind::Frame: return true;
        case WaitKind::GameTime: return Time::Now() >= r.until;
        case WaitKind::UnscaledTime: return Time::UnscaledNow() >= r.until;
        case WaitKind::Realtime: return Time::Realtime() >= r.until;
        case WaitKind::Condition: return r.condition();
        // Not resumed by the normal step; StepWhere tests for this kind itself in the end-of-frame
        // pass.
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void StepWhere(bool endOfFrame) {
    // A resumed routine may start or stop others and so change the list. Walking a copy of the ids
    // and looking each one up again tolerates that, and routines started during the pass are not
    // stepped until a later one.
    std::vector<std::uint64_t> ids;
    for (auto& r : State().records) ids.push_back(r->id);
    for (std::uint64_t id : ids) {
        auto& records = State().records;
        auto it = std::find_if(records.begin(), records.end(), [id](auto& r) { return r->id == id; });
        if (it == records.end()) continue;
        RoutineRecord& r = **it;
        if (!r.root || r.stopped) continue;
        if (OwnerGone(r)) {
            Finish(r);
            continue;
        }
        bool ready = false;
        try {
            // A condition is the caller's code and may throw; that ends its routine and the others
            // go on.
            ready = endOfFrame ? r.kind == WaitKind::EndOfFrame : Ready(r);
        } catch (const std::exception& e) {
            LogException(e, "a routine's wait condition");
            Finish(r);
            continue;
        }
        if (ready && !Resume(r)) Finish(r);
    }
    Sweep();
}

}  // namespace

// When a nested routine ends, its caller becomes the leaf and continues in the same step. The root
// has no continuation, so control returns to Resume, which then finds it done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        if (promise.record) promise.record->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Passes the record on to the nested routine and returns its handle, so it starts at once without
// waiting for a frame.
std::coroutine_handle<> Routine::await_suspend(Handle caller) {
    RoutineRecord* record = caller.promise().record;
    _handle.promise().record = record;
    _handle.promise().continuation = caller;
    if (record) record->leaf = _handle;
    return _handle;
}

void Routine::await_resume() {
    // Carries an error from the nested routine into the one awaiting it. If none catches it, it
    // ends up in the root's promise, where Resume logs it.
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    // Takes ownership of the condition first, so that it is freed even when there is no record.
    std::unique_ptr<std::function<bool()>> owned(condition);
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    r->leaf = h;
    r->kind = kind;
    r->frame = Time::FrameCount();
    r->condition = owned ? std::move(*owned) : std::function<bool()>{};
    switch (kind) {
        // The end time is fixed when the wait begins: 2 seconds from time 5 ends at the first step
        // where the time is 7 or more. Each kind must use the same clock here as in Ready.
        case WaitKind::GameTime: r->until = Time::Now() + seconds; break;
        case WaitKind::UnscaledTime: r->until = Time::UnscaledNow() + seconds; break;
        case WaitKind::Realtime: r->until = Time::Realtime() + seconds; break;
        default: break;
    }
}

static RoutineHandle Start(LifeToken owner, Component* component, Routine routine) {
    // The record takes the coroutine over from the Routine object, whose destructor would
    // otherwise destroy it on return.
    Routine::Handle root = routine.Release();
    if (!root) return {};
    auto& state = State();
    auto record = std::make_unique<RoutineRecord>();
    RoutineRecord& r = *record;
    r.id = state.nextId++;
    r.owner = owner;
    r.component = component;
    r.root = root;
    r.leaf = root;
    r.frame = Time::FrameCount();
    root.promise().record = &r;
    state.records.push_back(std::move(record));
    const RoutineHandle handle{r.id};
    // The first part runs right here, before the caller gets its handle. A routine that never
    // waits has ended by then, and IsRunning gives false for its handle.
    if (!Resume(r)) {
        Finish(r);
        if (!r.running) Sweep();
    }
    return handle;
}

RoutineHandle StartRoutine(LifeToken owner, Routine routine) {
    return Start(owner, nullptr, std::move(routine));
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    if (!owner.GetObject().ActiveInHierarchy()) {
        LogError("A routine of {} could not start because its object '{}' is inactive", owner.TypeName(), owner.Name());
        return {};
    }
    return Start(owner.Token(), &owner, std::move(routine));
}

// The handle is cleared whether or not it matched a routine, so stopping twice does no harm.
void StopRoutine(RoutineHandle& handle) {
    for (auto& r : State().records)
        if (r->id == handle.id && r->root) {
            // A routine that stops itself ends after its current step returns.
            if (r->running)
                r->stopped = true;
            else
                Finish(*r);
        }
    handle = {};
}

void StopRoutines(LifeToken owner) {
    for (auto& r : State().records)
        if (r->owner == owner && r->root) {
            if (r->running)
                r->stopped = true;
            else
                Finish(*r);
        }
}

bool IsRunning(RoutineHandle handle) {
    // False already once a stop is requested, even if the routine's current step hasn't returned.
    for (auto& r : State().records)
        if (r->id == handle.id) return r->root && !r->stopped;
    return false;
}

void Routines::Step() {
    StepWhere(false);
}

void Routines::StepEndOfFrame() {
    StepWhere(true);
}

int Routines::Count() {
    int count = 0;
    for (auto& r : State().records) count += r->root && !r->stopped;
    return count;
}

void Routines::StopAll() {
    // A routine that is executing, such as the one making this call, is left to go on, because its
    // frame can't be destroyed from inside.
    for (auto& r : State().records)
        if (!r->running) Finish(*r);
    Sweep();
}

}  // namespace engine
