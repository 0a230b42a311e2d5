/*
 * Creates 2D textures with storage of fixed size, fills them from CPU memory and sets how they are
 * sampled. The constructor allocates every level and applies the sampling options; uploads then
 * pass CheckRect and write level 0, after which GenerateMipmaps must run to refresh the smaller
 * levels. Changes to texels or sampling move the revision on. GL work binds the texture to unit 0,
 * replacing what was bound there, and the memory counted at creation is taken off again on
 * destruction.
 */
#include "engine/gfx/texture.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/gfx/gl.h"
#include "engine/gfx/image.h"

namespace engine {
namespace {

// The sized internal format is for allocating storage; the format says how uploaded channels are
// laid out.
struct FormatInfo {
    GLenum internal, format, type;
    int gpuBytes;  // a texel on the GPU
};

FormatInfo Info(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4};
        case TextureFormat::RGBA16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8};
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1};
        case TextureFormat::Depth: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4};
        case TextureFormat::RG16F: return {GL_RG16F, GL_RG, GL_HALF_FLOAT, 4};
        case TextureFormat::R16F: return {GL_R16F, GL_RED, GL_HALF_FLOAT, 2};
    }
    return {};
}

// The mip chain adds a third to the base level.
constexpr int64_t kMipNumerator = 4, kMipDenominator = 3;

}  // namespace

int Texture::ComponentsPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA8: return 4;
        case TextureFormat::RGBA16F: return 4;
        case TextureFormat::R8: return 1;
        case TextureFormat::Depth: return 1;
        case TextureFormat::RG16F: return 2;
        case TextureFormat::R16F: return 1;
    }
    return 0;
}

// Key is private to Texture, so outside code cannot call the public constructor, while make_shared
// still can.
std::shared_ptr<Texture> Texture::Create(glm::ivec2 size, const TextureOptions& options) {
    return std::make_shared<Texture>(Key{}, size, options);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, const TextureOptions& options) {
    TextureOptions rgba = options;
    // Image pixels are uploaded as four bytes a texel, so the caller's format is overridden;
    // filter, wrap and mipmaps are kept.
    rgba.format = TextureFormat::RGBA8;
    auto texture = Create({image.width, image.height}, rgba);
    texture->Upload(image.pixels);
    // The smaller levels are computed from level 0, so this must follow the upload.
    if (rgba.mipmaps) texture->GenerateMipmaps();
    return texture;
}

Texture::Texture(Key, glm::ivec2 size, const TextureOptions& options) : _size(size), _options(options) {
    if (size.x <= 0 || size.y <= 0) throw std::invalid_argument(fmt::format("Bad texture size {}x{}", size.x, size.y));
    if (!gl::Alive(gl::Generation())) throw std::logic_error("A texture needs an open window");
    // Changed in the member and not in the parameter, so the code below must read _options.
    // Options() then also reports no mipmaps for a depth texture.
    if (options.format == TextureFormat::Depth) _options.mipmaps = false;
    _generation = gl::Generation();
    FormatInfo info = Info(_options.format);
    GLuint handle = 0;
    glGenTextures(1, &handle);
    _handle = handle;
    gl::BindTexture(0, _handle);
    // Immutable storage with the whole chain: GenerateMipmaps only fills it.
    int levels = 1;
    // Halves the longer side down to 1, counting a level each time: 300x200 passes 150, 75, 37,
    // 18, 9, 4, 2 and 1, which makes 9 levels with the base.
    if (_options.mipmaps)
        for (int extent = std::max(size.x, size.y); extent > 1; extent /= 2) ++levels;
    glTexStorage2D(GL_TEXTURE_2D, levels, info.internal, size.x, size.y);
    // Widened before multiplying, since 32768x32768 RGBA8 is 4 GiB and would overflow an int.
    _bytes = int64_t(size.x) * size.y * info.gpuBytes;
    // Multiplies before dividing, because 4 / 3 in integers is 1: a 256x256 RGBA8 texture goes
    // from 262144 to 349525 bytes.
    if (_options.mipmaps) _bytes = _bytes * kMipNumerator / kMipDenominator;
    gl::TrackMemory(_bytes);
    // GL's own defaults are a mipmapped minifying filter and repeating wrap, so the options count
    // only once this has run.
    ApplySampling();
}

Texture::~Texture() {
    // A lost context took the texture with it, and its number may since name another texture.
    if (!gl::Alive(_generation)) return;
    GLuint handle = _handle;
    gl::ForgetTexture(handle);
    glDeleteTextures(1, &handle);
    gl::TrackMemory(-_bytes);
}

// Throws before GL is touched, so a rejected upload changes neither texels nor revision. An empty
// rectangle is rejected too.
void Texture::CheckRect(const PixelRect& rect, size_t count, bool floats) const {
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.x + rect.width > _size.x ||
        rect.y + rect.height > _size.y)
        throw std::out_of_range(fmt::format("Rectangle {},{} {}x{} is outside the {}x{} texture", rect.x, rect.y,
                                            rect.width, rect.height, _size.x, _size.y));
    bool wantsFloats = IsFloatFormat(_options.format);
    // Depth is not a float format, so bytes would pass the first test; the second refuses uploads
    // to it altogether.
    if (floats != wantsFloats || _options.format == TextureFormat::Depth)
        throw std::invalid_argument("Texels of the wrong type for this texture's format");
    // Counts values, not texels: a 4x2 rectangle of RG16F needs 16 floats.
    size_t expected = size_t(rect.width) * rect.height * ComponentsPerTexel(_options.format);
    if (count != expected)
        throw std::invalid_argument(
            fmt::format("Expected {} values for {}x{} texels, got {}", expected, rect.width, rect.height, count));
}

void Texture::Upload(const PixelRect& rect, std::span<const uint8_t> texels) {
    CheckRect(rect, texels.size(), false);
    FormatInfo info = Info(_options.format);
    gl::BindTexture(0, _handle);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, info.format, GL_UNSIGNED_BYTE,
                    texels.data());
    MarkChanged();
}

void Texture::Upload(const PixelRect& rect, std::span<const float> texels) {
    CheckRect(rect, texels.size(), true);
    gl::BindTexture(0, _handle);
    // ES 3 converts floats to half floats on upload into a 16-bit float texture.
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, Info(_options.format).format, GL_FLOAT,
                    texels.data());
    MarkChanged();
}

void Texture::GenerateMipmaps() {
    // Storage without a chain has no smaller levels to fill, so the call does nothing and the
    // revision stays.
    if (!_options.mipmaps) return;
    gl::BindTexture(0, _handle);
    glGenerateMipmap(GL_TEXTURE_2D);
    MarkChanged();
}

void Texture::SetFilter(TextureFilter filter) {
    _options.filter = filter;
    ApplySampling();
}

void Texture::SetWrap(TextureWrap wrap) {
    _options.wrap = wrap;
    ApplySampling();
}

// Sets both filters and both wrap directions from _options, so the setters store their value first
// and then call this.
void Texture::ApplySampling() {
    MarkChanged();
    gl::BindTexture(0, _handle);
    bool linear = _options.filter == TextureFilter::Linear;
    // Minifying uses the chain when there is one. The magnifying filter has no mipmapped forms in
    // GL, so it depends on the filter option alone.
    GLenum min = linear ? (_options.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR)
                        : (_options.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(min));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = _options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
