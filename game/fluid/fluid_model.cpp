/*
 * Keeps one static FluidModel, read by copy or changed by reference.
 */
#include "game/fluid/fluid_model.h"

namespace tincture {

FluidModel CurrentFluidModel() {
    return FluidModelSource();
}

FluidModel& FluidModelSource() {
    static FluidModel model;
    return model;
}

}  // namespace tincture
