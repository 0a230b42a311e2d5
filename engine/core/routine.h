#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/lifetime.h"

namespace engine {

class Component;
struct RoutineRecord;

// A timed routine: a coroutine that resumes over several frames. Write it as a function returning Routine
// and start it with StartRoutine; its first step runs inside that call. It ends with its owner (and, for a
// component, when the component's object is deactivated), or when stopped.
//
//     Routine Settle() {
//         co_await Seconds(kSettleTime);
//         RestOnTable();
//     }
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine from another runs it as a step of the caller: its first step at once.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller);
    void await_resume();

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Names a running routine; stays safe to use after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Starts the routine on behalf of the owner and runs its first step now.
RoutineHandle StartRoutine(LifeToken owner, Routine routine);
// A component's routines also end when its object is deactivated.
RoutineHandle StartRoutine(Component& owner, Routine routine);
void StopRoutine(RoutineHandle& handle);
void StopRoutines(LifeToken owner);
bool IsRunning(RoutineHandle handle);

// What a routine can wait for.
enum class WaitKind { Frame, GameTime, UnscaledTime, Realtime, Condition, EndOfFrame };

// GCC 12 destroys the temporaries of a co_await expression twice, so an awaiter must be trivially
// destructible: it holds its condition by pointer and hands it to the routine as it suspends.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()>* condition = nullptr;  // owned until await_suspend takes it
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

// Resumes at the next frame's routine step.
inline WaitAwaiter NextFrame() {
    return {WaitKind::Frame};
}
// Game seconds (scaled by the time scale).
inline WaitAwaiter Seconds(double seconds) {
    return {WaitKind::GameTime, seconds};
}
// Seconds that ignore the time scale but stop while the app is paused.
inline WaitAwaiter UnscaledSeconds(double seconds) {
    return {WaitKind::UnscaledTime, seconds};
}
// Seconds of the real clock, which runs on while the app is paused.
inline WaitAwaiter RealtimeSeconds(double seconds) {
    return {WaitKind::Realtime, seconds};
}

// A condition written inline must capture nothing that needs destroying (by reference is fine); name one
// that captures values first: `auto ready = [p] {...}; co_await WaitUntil(ready);`.
template <class F>
WaitAwaiter WaitUntil(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name this condition before co_await: the compiler would destroy its captures twice");
    return {WaitKind::Condition, 0, new std::function<bool()>(std::forward<F>(condition))};
}
template <class F>
WaitAwaiter WaitWhile(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "name this condition before co_await: the compiler would destroy its captures twice");
    return {WaitKind::Condition, 0,
            new std::function<bool()>([c = std::function<bool()>(std::forward<F>(condition))] { return !c(); })};
}
// Resumes after the frame has been drawn.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame};
}

// Driven by the frame loop.
class Routines {
public:
    static void Step();
    static void StepEndOfFrame();
    static int Count();
    static void StopAll();
};

}  // namespace engine
