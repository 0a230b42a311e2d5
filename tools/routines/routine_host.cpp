/*
 * Static calls look up the scene's host and start coroutines on it, so callers need no reference
 * to it. Delayed actions are small coroutines that await a time and then call the action. Routines
 * started by name are also recorded with their handles, which lets a later stop find them; those
 * started directly can be stopped only through the handle returned.
 */
#include "tools/routines/routine_host.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tincture {

RoutineHost* RoutineHost::Host(std::string_view operation) {
    RoutineHost* host = Instance();
    if (!host) engine::LogError("RoutineHost::{}: the scene has no RoutineHost, so nothing was started", operation);
    return host;
}

engine::RoutineHandle RoutineHost::StartChildRoutine(engine::Routine routine) {
    RoutineHost* host = Host("StartChildRoutine");
    return host ? engine::StartRoutine(*host, std::move(routine)) : engine::RoutineHandle{};
}

// Each start adds an entry, even when the name is already running, so one stop by name reaches all
// of them. An unknown name logs an error and records nothing.
void RoutineHost::StartChildRoutine(std::string_view methodName) {
    RoutineHost* host = Host("StartChildRoutine");
    if (!host) return;
    auto method = host->RoutineMethods.find(methodName);
    if (method == host->RoutineMethods.end()) {
        engine::LogError("RoutineHost::StartChildRoutine: no routine named '{}'", methodName);
        return;
    }
    host->_namedRoutines.emplace_back(std::string(methodName), engine::StartRoutine(*host, method->second()));
}

// The empty handle is tested first, so it logs nothing even in a scene with no host.
void RoutineHost::StopChildRoutine(engine::RoutineHandle handle) {
    if (!handle) return;
    if (Host("StopChildRoutine")) engine::StopRoutine(handle);
}

void RoutineHost::StopChildRoutine(std::string_view methodName) {
    RoutineHost* host = Host("StopChildRoutine");
    if (!host) return;
    auto& named = host->_namedRoutines;
    for (auto& [name, handle] : named)
        if (name == methodName) engine::StopRoutine(handle);
    // Entries with an empty handle go after the loop, since erasing inside it would invalidate its
    // iterators.
    std::erase_if(named, [](const auto& entry) { return !entry.second; });
}

// A timed wait as long as one fixed step, such as 0.02 seconds. No handle comes back, so the
// caller cannot cancel it.
void RoutineHost::DoAfterFixedUpdate(Action action) {
    RoutineHost* host = Host("DoAfterFixedUpdate");
    if (host) engine::StartRoutine(*host, Wait(engine::Time::FixedDelta(), std::move(action)));
}

engine::RoutineHandle RoutineHost::DoAfterGivenTime(float waitTime, Action action) {
    RoutineHost* host = Host("DoAfterGivenTime");
    return host ? engine::StartRoutine(*host, Wait(waitTime, std::move(action))) : engine::RoutineHandle{};
}

engine::RoutineHandle RoutineHost::DoAfterGivenUnscaledTime(float waitTime, Action action) {
    RoutineHost* host = Host("DoAfterGivenUnscaledTime");
    return host ? engine::StartRoutine(*host, WaitUnscaled(waitTime, std::move(action))) : engine::RoutineHandle{};
}

// The action is taken by value so that it lives in the coroutine's frame across the wait. It must
// not be empty, as it is called untested.
engine::Routine RoutineHost::Wait(float time, Action actionToInvoke) {
    co_await engine::Seconds(time);
    actionToInvoke();
}

engine::Routine RoutineHost::WaitUnscaled(float time, Action actionToInvoke) {
    co_await engine::RealtimeSeconds(time);
    actionToInvoke();
}

engine::Routine RoutineHost::ProcessMultipleRoutines(std::vector<engine::Routine> routines, Action actionToInvoke) {
    for (auto& routine : routines) {
        const engine::RoutineHandle running = engine::StartRoutine(*this, std::move(routine));
        auto finished = [running] { return !engine::IsRunning(running); };
        // A routine that is already over when its start returns costs no wait, and the next one
        // starts at once.
        if (!finished()) co_await engine::WaitUntil(finished);
    }
    routines.clear();
    if (actionToInvoke) actionToInvoke();
}

}  // namespace tincture
