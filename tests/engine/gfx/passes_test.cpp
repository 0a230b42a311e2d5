/*
 * Runs full-target and rectangle passes with tiny shaders and reads the results back as numbers.
 * PassShader() supplies the vertex stage, so a test writes just the fragment code that turns vUv
 * into a colour. Float targets with nearest filtering let values be checked texel by texel, beyond
 * the 0 to 1 range too. Raw pixel reads start at the bottom row, while an Image starts at the top.
 */
#include "engine/gfx/passes.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "gfx_test.h"

namespace engine {
namespace {

using PassesTest = test::GfxTest;

// A pass's shader from its fragment stage, its texture coordinate running over the target (or its rectangles).
std::shared_ptr<Shader> PassShader(std::string_view name, std::string_view fragment) {
    // The lines above #vertex serve both stages. Corners at -1 and 1 become texture coordinates 0
    // and 1.
    return Shader::FromSource(name, R"(
#include "fullscreen.glsl"
VARYING vec2 vUv;
#vertex
void main() { vec2 c = PassCorner(); vUv = c * 0.5 + 0.5; gl_Position = vec4(c, 0.0, 1.0); }
#fragment
)" + std::string(fragment));
}

TEST_F(PassesTest, PingPongRunsAStepOnLastStepsResult) {
    auto shader = PassShader("grow.glsl", R"(
uniform sampler2D uSource;
uniform float uAmount;
out vec4 color;
void main() { color = texture(uSource, vUv) + vec4(uAmount, vUv.x, 0.0, 0.0); }
)");
    auto grow = Material::Create(shader);
    grow->SetFloat("uAmount", 1.5f);
    PingPong state({4, 2}, {.format = TextureFormat::RGBA16F, .filter = TextureFilter::Nearest});
    // The steps add to what is there, so the sum needs a known start.
    state.Clear({0, 0, 0, 0});
    for (int step = 0; step < 10; ++step) state.Step(*grow);
    auto pixels = ReadPixelsFloat(state.Current());
    // Ten steps of 1.5. An 8-bit target would have stopped at 1, hence the half floats.
    EXPECT_FLOAT_EQ(pixels[0], 15.0f);
    // In a width of 4 the first centre is at 0.5 / 4 = 0.125, and the last at 3.5 / 4 = 0.875.
    EXPECT_FLOAT_EQ(pixels[1], 10 * 0.125f);          // first column's centre
    EXPECT_FLOAT_EQ(pixels[3 * 4 + 1], 10 * 0.875f);  // last column's
    EXPECT_EQ(state.Result(), state.Current().Color());
}

TEST_F(PassesTest, ARectanglesPassDrawsThemAloneWithTheWholeTargetsCoordinates) {
    auto shader = PassShader("uv.glsl", R"(
out vec4 color;
void main() { color = vec4(vUv, 1.0, 1.0); }
)");
    auto uv = Material::Create(shader);
    auto target = RenderTarget::Create({8, 4}, {.format = TextureFormat::RGBA16F, .filter = TextureFilter::Nearest});
    Clear(target.get(), {0, 0, 0, 0});
    // Given as x, y, width, height: the second covers columns 5 to 7 of rows 2 and 3.
    const PixelRect rects[] = {{1, 0, 2, 1}, {5, 2, 3, 2}};
    BlitRects(*target, *uv, rects);
    auto pixels = ReadPixelsFloat(*target);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const float* p = &pixels[(y * 8 + x) * 4];
            const bool inside = (y == 0 && x >= 1 && x < 3) || (y >= 2 && x >= 5);
            // The shader writes 1 to blue and the clear left 0, so blue marks where the pass drew.
            ASSERT_EQ(p[2], inside ? 1.0f : 0.0f) << x << ", " << y;
            if (inside) {
                // Coordinates run over the whole target and do not restart in a rectangle: column
                // 5 gives 5.5 / 8 = 0.6875.
                EXPECT_FLOAT_EQ(p[0], (x + 0.5f) / 8) << x << ", " << y;
                EXPECT_FLOAT_EQ(p[1], (y + 0.5f) / 4) << x << ", " << y;
            }
        }
    // A full pass of the same program afterwards covers everything again.
    Blit(nullptr, target.get(), *uv);
    pixels = ReadPixelsFloat(*target);
    for (size_t i = 2; i < pixels.size(); i += 4) EXPECT_EQ(pixels[i], 1.0f) << "pixel " << i / 4;
    // One rectangle over the limit is refused with an exception.
    EXPECT_THROW(BlitRects(*target, *uv, std::vector<PixelRect>(kMaxBlitRects + 1, rects[0])), std::invalid_argument);
}

TEST_F(PassesTest, ReadImageGivesThePictureTopRowFirst) {
    // Rendered pictures keep their bottom row first; an Image keeps its top row first.
    auto shader = PassShader("top.glsl", R"(
out vec4 color;
void main() { color = vUv.y > 0.5 ? vec4(1.0, 0.0, 0.0, 1.0) : vec4(0.0, 0.0, 1.0, 1.0); }
)");
    auto top = Material::Create(shader);
    auto target = RenderTarget::Create({2, 2});
    Blit(nullptr, target.get(), *top);
    EXPECT_EQ(ReadPixels(*target)[0], 0);  // bottom left is blue
    Image picture = ReadImage(target.get());
    EXPECT_EQ(picture.At(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(picture.At(1, 1), glm::u8vec4(0, 0, 255, 255));

    // A null target means the window, and ReadImage(nullptr) reads that same window.
    Blit(target->Color(), nullptr);
    Image screen = ReadImage(nullptr);
    EXPECT_EQ(screen.width, kSize);
    EXPECT_EQ(screen.At(kSize / 2, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(screen.At(kSize / 2, kSize - 1), glm::u8vec4(0, 0, 255, 255));

    // An Image's top row is at v = 0, which a blit (GL's way up) puts at the bottom.
    auto texture = Texture::FromImage(picture);
    // The red top row was uploaded first and so lands at the bottom, which leaves blue on top.
    Blit(texture, target.get());
    EXPECT_EQ(ReadImage(target.get()).At(0, 0), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace
}  // namespace engine
