/*
 * Renders SVG text held in memory through SDL_image and returns the pixels in a plain vector, with
 * the SDL stream and surfaces released along the way.
 */
#include "game/level/level_raster.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace tincture {

std::vector<uint8_t> RasterizeSvg(std::string_view document, int size) {
    SDL_RWops* source = SDL_RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* drawn = source ? IMG_LoadSizedSVG_RW(source, size, size) : nullptr;
    // The loader leaves the stream open, so it is closed here whether or not drawing worked.
    if (source) SDL_RWclose(source);
    if (!drawn) throw std::runtime_error(SDL_GetError());
    SDL_Surface* rgba = drawn;
    // The copy below relies on four bytes a pixel in R, G, B, A order.
    if (drawn->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        if (!rgba) throw std::runtime_error(SDL_GetError());
    }

    // Rounding may make the surface a pixel larger or smaller than asked; the window is what counts.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    SDL_LockSurface(rgba);
    int rows = std::min(size, rgba->h), rowBytes = std::min(size, rgba->w) * 4;
    // Copied row by row because the pitch may exceed the visible width; uncovered pixels stay
    // transparent black.
    for (int y = 0; y < rows; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * size * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace tincture
