/*
 * Turns files, byte buffers and SVG text into RGBA images through SDL_image, and writes images as
 * PNG or JPEG. The readers end in FromSurface, which takes over the decoded surface and treats
 * null as a failure, so they pass results on unchecked. The savers wrap the pixels with ToSurface,
 * without copying, and hand SaveWhole a function that encodes into the stream it opened.
 */
#include "engine/gfx/image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kMinQuality = 1, kMaxQuality = 100;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void StartDecoders() {
    // The initialiser of a static runs once, even when several threads arrive together.
    static bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

Image FromSurface(SDL_Surface* loaded, std::string_view what) {
    if (!loaded) throw ImageError(fmt::format("Cannot read {}: {}", what, IMG_GetError()));
    // Owned before the conversion, so that the decoded surface is freed on the throwing path too.
    Surface owned(loaded);
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A, the order Image keeps.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba) throw ImageError(fmt::format("Cannot convert {}: {}", what, SDL_GetError()));
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(image.width) * image.height * kBytesPerPixel);
    SDL_LockSurface(rgba.get());
    const auto* source = static_cast<const uint8_t*>(rgba->pixels);
    size_t row = size_t(image.width) * kBytesPerPixel;
    // SDL may pad rows, so they are copied one by one. With width 3 and a pitch of 16, copies
    // start at 0, 16, 32 in the source and 0, 12, 24 in the image.
    for (int y = 0; y < image.height; ++y) std::memcpy(&image.pixels[y * row], source + size_t(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return image;
}

Surface ToSurface(const Image& image) {
    // SDL gets a bare pointer and would read past a short buffer, so the size must match exactly:
    // 16 bytes for 2 by 2.
    if (image.Empty() || image.pixels.size() != size_t(image.width) * image.height * kBytesPerPixel)
        throw ImageError("Cannot save an empty or malformed image");
    // The surface only borrows the pixels; the savers do not write to them.
    auto* pixels = const_cast<uint8_t*>(image.pixels.data());
    // Freeing this surface leaves the pixels alone, and the image must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32,
                                                              image.width * kBytesPerPixel, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) throw ImageError(fmt::format("Cannot save an image: {}", SDL_GetError()));
    return Surface(surface);
}

// Writes beside the destination, then renames over it, so that readers see the old file or the new one.
template <class Write>
void SaveWhole(const std::filesystem::path& path, Write write) {
    std::filesystem::path temporary = path;
    // The process id keeps processes saving to the same path apart; within one process such saves
    // must not overlap. Staying in the same directory lets the rename replace the file in one
    // step.
    temporary += fmt::format(".{}.part", ::getpid());
    SDL_RWops* out = SDL_RWFromFile(temporary.c_str(), "wb");
    if (!out) throw ImageError(fmt::format("Cannot write {}: {}", path.string(), SDL_GetError()));
    bool written = write(out) == 0;
    // Read before the close, which could replace SDL's error text.
    std::string reason = written ? "" : IMG_GetError();
    // Buffered bytes may reach the file only on closing, so a failed close counts as a failed
    // save.
    if (SDL_RWclose(out) != 0 && written) {
        written = false;
        reason = SDL_GetError();
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, path, error);
        if (!error) return;
        reason = error.message();
    }
    // The reason is already copied out, so error can be reused; its new value is ignored.
    std::filesystem::remove(temporary, error);
    throw ImageError(fmt::format("Cannot write {}: {}", path.string(), reason));
}

}  // namespace

Image::Image(int width, int height, glm::u8vec4 fill)
    : width(width), height(height), pixels(size_t(width) * height * kBytesPerPixel) {
    for (size_t i = 0; i < pixels.size(); i += kBytesPerPixel) std::memcpy(&pixels[i], &fill, kBytesPerPixel);
}

// Neither this nor Set checks bounds, so x and y must lie inside the picture. At width 10, pixel
// (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
glm::u8vec4 Image::At(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * width + x) * kBytesPerPixel];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 colour) {
    std::memcpy(&pixels[(size_t(y) * width + x) * kBytesPerPixel], &colour, kBytesPerPixel);
}

void Image::FlipRows() {
    size_t row = size_t(width) * kBytesPerPixel;
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle one stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + top * row, pixels.begin() + (top + 1) * row, pixels.begin() + bottom * row);
}

Image LoadImage(const std::filesystem::path& path) {
    StartDecoders();
    return FromSurface(IMG_Load(path.c_str()), path.string());
}

Image DecodeImage(std::span<const uint8_t> bytes) {
    StartDecoders();
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
    return FromSurface(IMG_Load_RW(in, 1), "an image in memory");
}

void SavePng(const Image& image, const std::filesystem::path& path) {
    StartDecoders();
    Surface surface = ToSurface(image);
    // The 0 leaves the stream open, because SaveWhole closes it and checks the result.
    SaveWhole(path, [&](SDL_RWops* out) { return IMG_SavePNG_RW(surface.get(), out, 0); });
}

void SaveJpeg(const Image& image, const std::filesystem::path& path, int quality) {
    StartDecoders();
    Surface surface = ToSurface(image);
    int clamped = std::clamp(quality, kMinQuality, kMaxQuality);
    SaveWhole(path, [&](SDL_RWops* out) { return IMG_SaveJPG_RW(surface.get(), out, 0, clamped); });
}

Image RasterizeSvg(std::string_view svg, int width, int height) {
    if (width < 0 || height < 0) throw ImageError(fmt::format("Bad size {}x{} for an SVG picture", width, height));
    SDL_RWops* in = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(in, width, height);
    // The SVG loader leaves its stream open, so it is closed here, before FromSurface can throw.
    SDL_RWclose(in);
    return FromSurface(surface, "an SVG document");
}

Image RasterizeSvgFile(const std::filesystem::path& path, int width, int height) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ImageError(fmt::format("Cannot read {}", path.string()));
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    try {
        return RasterizeSvg(text, width, height);
    } catch (const ImageError& e) {
        // Thrown again to put the path in front, which RasterizeSvg does not know.
        throw ImageError(fmt::format("{}: {}", path.string(), e.what()));
    }
}

}  // namespace engine
