#pragma once

namespace tincture {

// The three values of the game's configuration that the dye solver reads, each at the moment of use.
struct FluidModel {
    // Copied into the shared FluidConfig::SplatRadius whenever a solver makes its targets.
    float DyeRadius = 0.2f;
    // 1: the solver ignores the piece's boundary and uses its empty one.
    int NoBorderMode = 0;
    // true: a step lasts the frame's time instead of a fixed 1/60 s.
    bool DyeUpdateOld = false;
};

// The configuration's values now.
FluidModel CurrentFluidModel();
// Where CurrentFluidModel reads them until the configuration model joins the build: its built-in defaults,
// which tests change here.
FluidModel& FluidModelSource();

}  // namespace tincture
