#pragma once

namespace tincture {

// The settings of a dye solver. One is shared by every solver made from the same prepared object, so what the
// tools write into it (VelocityDissipation before each splat, SplatRadius when a solver makes its targets)
// holds for all of them at once. The defaults are the values that played well.
struct FluidConfig {
    // Side in texels of the velocity, pressure, divergence and curl fields.
    int SimResolution = 96;
    // Side in texels of the dye.
    int DyeResolution = 256;
    // The tools' splat radius; the configuration's DyeRadius replaces it whenever a solver makes its targets.
    float SplatRadius = 0.2f;
    // Kept with the settings; the game does not read it.
    float SplatForce = 1.0f;
    // Vorticity-confinement strength.
    float Curl = 10.0f;
    // The share of last step's pressure that the next solve starts from.
    float Pressure = 0.8f;
    // Jacobi iterations of the pressure solve per step.
    int PressureIteration = 8;
    // Damping of the velocity per second; the dye tools set it before each splat.
    float VelocityDissipation = 3.0f;
    // Damping of the dye per second: 0 keeps every drop.
    float DensityDissipation = 0.0f;
    // How far one fill pass moves the dye toward the last colour.
    float FillPower = 0.05f;
    // Scales the time step.
    float Time = 1.0f;
};

}  // namespace tincture
