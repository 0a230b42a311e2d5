#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A picture in CPU memory: RGBA bytes, the top row first, not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

    bool Empty() const { return width == 0 || height == 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 colour);
    // Swaps the rows top for bottom (GL reads pictures bottom row first).
    void FlipRows();
};

// Loading, saving or rasterising failed; the text names the file and the reason.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// PNG or JPEG (or anything else SDL_image reads), from a file or from its bytes.
Image LoadImage(const std::filesystem::path& path);
Image DecodeImage(std::span<const uint8_t> bytes);

// Writes the whole file or nothing: a failed write throws and leaves an earlier file as it was.
void SavePng(const Image& image, const std::filesystem::path& path);
void SaveJpeg(const Image& image, const std::filesystem::path& path, int quality = 90);

// Draws an SVG document at the given size in pixels. A zero width or height keeps the document's aspect;
// both zero draw it at its own size.
Image RasterizeSvg(std::string_view svg, int width, int height);
Image RasterizeSvgFile(const std::filesystem::path& path, int width, int height);

}  // namespace engine
