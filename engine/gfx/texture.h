#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec2.hpp>

#include "engine/gfx/graphics.h"

namespace engine {

struct Image;

// RGBA8 and R8 take bytes; the half-float formats take one float a channel (RG16F two, R16F one): simulation
// fields that need fewer channels cost less to sample and to write. Depth is for shadow maps and targets.
enum class TextureFormat { RGBA8, RGBA16F, R8, Depth, RG16F, R16F };

// The half-float formats, which upload and read back as floats.
constexpr bool IsFloatFormat(TextureFormat format) {
    return format == TextureFormat::RGBA16F || format == TextureFormat::RG16F || format == TextureFormat::R16F;
}
enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

struct TextureOptions {
    TextureFormat format = TextureFormat::RGBA8;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// A 2D texture on the GPU. Rows are uploaded as given: the first row is at v = 0, which for an Image (top row
// first) puts its top at v = 0, as the canvas expects. Shared; freed with its last user.
class Texture {
    struct Key {};

public:
    static std::shared_ptr<Texture> Create(glm::ivec2 size, const TextureOptions& options = {});
    static std::shared_ptr<Texture> FromImage(const Image& image, const TextureOptions& options = {});

    Texture(Key, glm::ivec2 size, const TextureOptions& options);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of texels; the span holds exactly its texels, rows packed. Throws on a wrong size.
    void Upload(const PixelRect& rect, std::span<const uint8_t> texels);
    void Upload(const PixelRect& rect, std::span<const float> texels);
    void Upload(std::span<const uint8_t> texels) { Upload(Whole(), texels); }
    void Upload(std::span<const float> texels) { Upload(Whole(), texels); }
    // Rebuilds the smaller levels after an upload (only for textures made with mipmaps).
    void GenerateMipmaps();
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);

    glm::ivec2 Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    TextureFormat Format() const { return _options.format; }
    const TextureOptions& Options() const { return _options; }
    PixelRect Whole() const { return {0, 0, _size.x, _size.y}; }
    int64_t Bytes() const { return _bytes; }
    // The GL name, for the engine's drawing code.
    uint32_t Handle() const { return _handle; }
    // Moves on whenever the texels or their sampling change; code that draws into the texture calls
    // MarkChanged().
    uint64_t Revision() const { return _revision; }
    void MarkChanged() { _revision = NextRevision(); }

    // The bytes (or floats, for the half-float formats) one texel takes in CPU memory.
    static int ComponentsPerTexel(TextureFormat format);

private:
    void ApplySampling();
    void CheckRect(const PixelRect& rect, size_t count, bool floats) const;

    glm::ivec2 _size{};
    TextureOptions _options;
    uint32_t _handle = 0;
    uint32_t _generation = 0;
    int64_t _bytes = 0;
    uint64_t _revision = NextRevision();
};

}  // namespace engine
