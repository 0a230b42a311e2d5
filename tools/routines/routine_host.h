#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"
#include "game/framework/scene_singleton.h"

namespace tincture {

// The development scenes' timed-routine host: one per scene, on which the tools start and stop routines and
// run actions after a delay in game time, in real time or after one physics step. Every routine started here
// belongs to the host, so it ends when the host's object is deactivated or destroyed. Without a host in the
// scene the operations log an error and do nothing.
class RoutineHost : public SceneSingleton<RoutineHost> {
public:
    using Action = std::function<void()>;

    static engine::RoutineHandle StartChildRoutine(engine::Routine routine);
    // Starts the host's own routine of that name (one of RoutineMethods).
    static void StartChildRoutine(std::string_view methodName);
    // An empty handle does nothing.
    static void StopChildRoutine(engine::RoutineHandle handle);
    // Stops every routine started by that name.
    static void StopChildRoutine(std::string_view methodName);

    // One physics step from now, as the step is long at the call.
    static void DoAfterFixedUpdate(Action action);
    static engine::RoutineHandle DoAfterGivenTime(float waitTime, Action action);
    // Real seconds, which the time scale does not touch.
    static engine::RoutineHandle DoAfterGivenUnscaledTime(float waitTime, Action action);

    // The routines behind the delayed actions, not started.
    static engine::Routine Wait(float time, Action actionToInvoke);
    static engine::Routine WaitUnscaled(float time, Action actionToInvoke);
    // Runs the routines on this host one after another, each started once the one before has finished, then
    // the action if there is one. Stopped early, it drops the rest and skips the action.
    engine::Routine ProcessMultipleRoutines(std::vector<engine::Routine> routines, Action actionToInvoke = {});

    // The host's own routines, for the start by name.
    std::map<std::string, std::function<engine::Routine()>, std::less<>> RoutineMethods;

private:
    // The scene's host, or an error line naming the operation.
    static RoutineHost* Host(std::string_view operation);

    std::vector<std::pair<std::string, engine::RoutineHandle>> _namedRoutines;
};

}  // namespace tincture
