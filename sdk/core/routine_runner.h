#pragma once

#include "engine/core/routine.h"
#include "sdk/core/auto_singleton_component.h"

namespace kivra {

// Hosts timed routines for plain objects, which cannot own a routine that stops with a scene object.
class RoutineRunner final : public AutoSingletonComponent<RoutineRunner> {
public:
    void Awake() override;

    engine::RoutineHandle Begin(engine::Routine routine);
    // A none handle does nothing.
    void End(engine::RoutineHandle handle);
};

}  // namespace kivra
