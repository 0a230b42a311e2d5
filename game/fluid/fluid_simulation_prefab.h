#pragma once

#include <string_view>

namespace tincture {

class FluidSimulation;

// The prepared dye solver: an object with a FluidSimulation, its pass materials, the shared low settings and
// the empty boundary. Each level piece of its own gets one.
inline constexpr std::string_view kFluidSimulationPrefab = "Prefabs/FluidSimulation";
void RegisterFluidSimulationPrefab();

// Gives a solver what the prepared object gives it; for the level's shared solver, which comes with the level.
void WireFluidSimulation(FluidSimulation& fluid);

}  // namespace tincture
