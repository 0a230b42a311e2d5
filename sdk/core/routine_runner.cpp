/*
 * Starts routines on a component whose object asks to be kept across scene loads, and stops them
 * by handle.
 */
#include "sdk/core/routine_runner.h"

namespace kivra {

void RoutineRunner::Awake() {
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
}

engine::RoutineHandle RoutineRunner::Begin(engine::Routine routine) {
    return engine::StartRoutine(*this, std::move(routine));
}

void RoutineRunner::End(engine::RoutineHandle handle) {
    if (handle) engine::StopRoutine(handle);
}

}  // namespace kivra
