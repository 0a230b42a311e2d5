#pragma once

namespace tincture {

class ColorPalette;

// The 3D palette below the model: a row of candy drops for each count of colours, every row hidden until a level
// shows the one of its count.
ColorPalette& MakeColorPalette();

}  // namespace tincture
