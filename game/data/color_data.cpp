/*
 * Copies a dye's two colours out of its material; without a material both stay unchanged.
 */
#include "game/data/color_data.h"

#include "engine/gfx/material.h"

namespace tincture {

void ColorData::CopyFromMaterial() {
    if (!MaterialToCopyFrom) return;
    Main = MaterialToCopyFrom->GetVector(kMainColor);
    Shadow = MaterialToCopyFrom->GetVector(kShadowColor);
}

}  // namespace tincture
