#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tincture {

// Draws an SVG document into size × size pixels: RGBA bytes, not premultiplied, the top row first. The document's
// own width and height should be the size, its viewBox the window drawn. Throws std::runtime_error on failure.
std::vector<uint8_t> RasterizeSvg(std::string_view document, int size);

}  // namespace tincture
