/*
 * Checks textures and render targets by uploading known texels and reading pixels back, directly
 * or after a draw. Filtering, wrapping and mipmaps can't be seen in the stored texels, so those
 * tests blit into a small target whose pixel centres fall at known texture coordinates. Byte
 * formats are read with ReadPixels and float formats with ReadPixelsFloat, both giving four
 * channels per pixel. The last test compares the GPU byte count before and after a set of objects
 * has lived.
 */
#include "engine/gfx/texture.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "gfx_test.h"

namespace engine {
namespace {

using TextureTest = test::GfxTest;

TEST_F(TextureTest, UploadsEachFormatAndReadsItBack) {
    auto rgba = Texture::Create({2, 2});
    // Four RGBA texels; the last has four different values and a partial alpha, so swapped
    // channels or a forced alpha would show.
    std::vector<uint8_t> texels{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40};
    rgba->Upload(texels);
    EXPECT_EQ(ReadPixels(*rgba), texels);

    auto single = Texture::Create({2, 1}, {.format = TextureFormat::R8});
    // One byte per texel goes in, four come out: 7 reads back as 7, 0, 0, 255.
    single->Upload(std::vector<uint8_t>{7, 200});
    EXPECT_EQ(ReadPixels(*single), (std::vector<uint8_t>{7, 0, 0, 255, 200, 0, 0, 255}));

    auto half = Texture::Create({1, 1}, {.format = TextureFormat::RGBA16F});
    // A 16-bit float holds these values exactly, so they can be compared without a tolerance, and
    // two lie outside the 0 to 1 range.
    half->Upload(std::vector<float>{-2.5f, 0.125f, 1000.0f, 1.0f});
    EXPECT_EQ(ReadPixelsFloat(*half), (std::vector<float>{-2.5f, 0.125f, 1000.0f, 1.0f}));

    // Fewer channels read back with the missing ones as 0 and alpha as 1.
    auto pair = Texture::Create({1, 1}, {.format = TextureFormat::RG16F});
    pair->Upload(std::vector<float>{-2.5f, 0.125f});
    EXPECT_EQ(ReadPixelsFloat(*pair), (std::vector<float>{-2.5f, 0.125f, 0.0f, 1.0f}));
    auto one = Texture::Create({2, 1}, {.format = TextureFormat::R16F});
    one->Upload(std::vector<float>{16384.0f, -0.5f});
    EXPECT_EQ(ReadPixelsFloat(*one), (std::vector<float>{16384.0f, 0.0f, 0.0f, 1.0f, -0.5f, 0.0f, 0.0f, 1.0f}));
    // Two R16F texels take two floats. Eight would suit two RGBA texels, so the size check must
    // use the format's channel count.
    EXPECT_THROW(one->Upload(std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}), std::invalid_argument);
}

TEST_F(TextureTest, UploadsASubRectangleAndRefusesWrongSizes) {
    auto texture = Texture::Create({4, 4});
    texture->Upload(std::vector<uint8_t>(4 * 4 * 4, 0));
    // The rectangle is x, y, width, height: two texels starting at (1, 2), 8 bytes in all.
    texture->Upload({1, 2, 2, 1}, std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8});
    auto pixels = ReadPixels(*texture);
    // Gives the red byte of a texel; (1, 2) is texel 9, so byte 36.
    auto at = [&](int x, int y) { return pixels[(y * 4 + x) * 4]; };
    EXPECT_EQ(at(1, 2), 1);
    EXPECT_EQ(at(2, 2), 5);
    // The texels below and to the right of the rectangle must keep their zeros.
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_EQ(at(3, 2), 0);

    // The 16 bytes fit a 2x2 rectangle, so the refusal is about its place: 3 + 2 goes past the
    // width of 4.
    EXPECT_THROW(texture->Upload({3, 3, 2, 2}, std::vector<uint8_t>(16)), std::out_of_range);
    // One byte short of 2 * 2 * 4.
    EXPECT_THROW(texture->Upload({0, 0, 2, 2}, std::vector<uint8_t>(15)), std::invalid_argument);
    // Four floats are the right count for one RGBA texel; the element type is what doesn't match
    // the byte format.
    EXPECT_THROW(texture->Upload({0, 0, 1, 1}, std::vector<float>(4)), std::invalid_argument);
}

TEST_F(TextureTest, FiltersAndWrapsAsAsked) {
    // Two texels, black and white, drawn over four pixels: nearest keeps the edge, linear blends across it.
    auto source = Texture::Create({2, 1}, {.filter = TextureFilter::Nearest});
    source->Upload(std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255});
    auto target = RenderTarget::Create({4, 1});
    Blit(source, target.get());
    auto nearest = ReadPixels(*target);
    // Every fourth byte is a pixel's red. The pixel centres lie at 0.125, 0.375, 0.625 and 0.875,
    // two in each texel.
    EXPECT_EQ((std::vector<int>{nearest[0], nearest[4], nearest[8], nearest[12]}), (std::vector<int>{0, 0, 255, 255}));

    source->SetFilter(TextureFilter::Linear);
    Blit(source, target.get());
    auto linear = ReadPixels(*target);
    // The texel centres are at 0.25 and 0.75, so the pixel at 0.375 takes about a quarter of the
    // white and the one at 0.625 about a quarter of the black.
    EXPECT_GT(linear[4], 0);
    EXPECT_LT(linear[8], 255);

    // Repeat reads the far edge's texel past the end; clamp keeps the near one.
    auto shader = Shader::FromSource("shifted.glsl", R"(
#include "fullscreen.glsl"
VARYING vec2 vUv;
#vertex
void main() { vec2 c = FullscreenCorner(); vUv = c * 0.5 + 0.5 + vec2(0.5, 0.0); gl_Position = vec4(c, 0.0, 1.0); }
#fragment
uniform sampler2D uSource;
out vec4 color;
void main() { color = texture(uSource, vUv); }
)");
    // The shader moves the coordinate by 0.5, so the last pixel samples at 1.375. Repeat wraps
    // that to 0.375, the black texel; clamp stays on the white one.
    auto shifted = Material::Create(shader);
    // Back to nearest, or the repeated sample at 0.375 would be a blend and not exactly 0.
    source->SetFilter(TextureFilter::Nearest);
    source->SetWrap(TextureWrap::Repeat);
    Blit(source, target.get(), *shifted);
    EXPECT_EQ(ReadPixels(*target)[12], 0);
    source->SetWrap(TextureWrap::Clamp);
    Blit(source, target.get(), *shifted);
    EXPECT_EQ(ReadPixels(*target)[12], 255);
}

TEST_F(TextureTest, MipmapsAverageTheTexture) {
    auto texture = Texture::Create({2, 2}, {.mipmaps = true});
    texture->Upload(std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255});
    // The smaller level is computed from the texels already there, so this follows the upload. Two
    // black and two white texels average 127.5.
    texture->GenerateMipmaps();
    // Drawn into one pixel, the smallest level is read: the mean grey.
    auto target = RenderTarget::Create({1, 1});
    Blit(texture, target.get());
    EXPECT_NEAR(ReadPixels(*target)[0], 128, 2);
}

TEST_F(TextureTest, MultisampledTargetResolvesSmoothEdges) {
    auto shader = Shader::FromSource("triangle.glsl", R"(
#vertex
in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
#fragment
out vec4 color;
void main() { color = vec4(1.0); }
)");
    // Without culling the triangle's winding doesn't matter.
    auto material = Material::Create(shader, {.depthTest = false, .cull = CullMode::None});
    auto mesh = Mesh::Create();
    // A steep triangle: its edge crosses pixels part way.
    std::vector<glm::vec3> corners{{-1, -1, 0}, {0.3f, 1, 0}, {-1, 1, 0}};
    mesh->SetPositions(corners);
    mesh->SetIndices(std::vector<uint32_t>{0, 1, 2});

    // Draws a white triangle on black and counts the pixels that end up neither black nor white,
    // which are those the edge covers in part.
    auto countPartial = [&](int samples) {
        auto target = RenderTarget::Create({16, 16}, {.samples = samples});
        Clear(target.get(), {0, 0, 0, 1});
        BindRenderTarget(target.get());
        material->Apply();
        mesh->Draw();
        // The samples must be merged into single pixels before they are read.
        target->Resolve();
        auto pixels = ReadPixels(*target);
        int partial = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) partial += pixels[i] > 0 && pixels[i] < 255;
        return partial;
    };
    // With one sample a pixel is either covered or not, so no grey can appear.
    EXPECT_EQ(countPartial(1), 0);
    // The slanted edge crosses all 16 rows, and with four samples many of its pixels are part
    // covered; 8 leaves room for differences in sample positions.
    EXPECT_GT(countPartial(4), 8);
}

TEST_F(TextureTest, FloatTargetKeepsValuesBeyondOne) {
    auto target = RenderTarget::Create({2, 2}, {.format = TextureFormat::RGBA16F, .depth = true});
    // Negative and large values would be cut to the 0 to 1 range by a byte format; here they must
    // come back exactly.
    Clear(target.get(), {-3.0f, 0.5f, 40.0f, 2.0f});
    auto pixels = ReadPixelsFloat(*target);
    EXPECT_EQ((std::vector<float>(pixels.begin(), pixels.begin() + 4)), (std::vector<float>{-3.0f, 0.5f, 40.0f, 2.0f}));
    EXPECT_THROW(ReadPixels(*target), std::invalid_argument);
}

TEST_F(TextureTest, FreeingEverythingGivesBackTheMemory) {
    // A difference is measured, since other objects may already hold memory.
    int64_t before = Stats().gpuBytes;
    // The objects die at the end of each pass, so three passes would add up anything left behind.
    for (int level = 0; level < 3; ++level) {
        auto texture = Texture::Create({64, 64}, {.mipmaps = true});
        auto target = RenderTarget::Create({32, 32}, {.format = TextureFormat::RGBA16F, .depth = true, .samples = 4});
        auto mesh = Mesh::Create(MeshUsage::Dynamic);
        std::vector<glm::vec3> points(100, glm::vec3(0.0f));
        mesh->SetPositions(points);
        mesh->SetIndices(std::vector<uint32_t>{0, 1, 2});
        BindRenderTarget(target.get());
        mesh->Draw();
        // 64 * 64 * 4 is the texture's largest level alone; its smaller levels, the target and the
        // mesh must take the count above that.
        EXPECT_GT(Stats().gpuBytes, before + 64 * 64 * 4);
    }
    EXPECT_EQ(Stats().gpuBytes, before);
}

}  // namespace
}  // namespace engine
