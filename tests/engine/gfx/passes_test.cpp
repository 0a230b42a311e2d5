#include "engine/gfx/passes.h"

#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "gfx_test.h"

namespace engine {
namespace {

using PassesTest = test::GfxTest;

TEST_F(PassesTest, PingPongRunsAStepOnLastStepsResult) {
    auto shader = Shader::FromSource("grow.glsl", R"(
#include "fullscreen.glsl"
VARYING vec2 vUv;
#vertex
void main() { vec2 c = FullscreenCorner(); vUv = c * 0.5 + 0.5; gl_Position = vec4(c, 0.0, 1.0); }
#fragment
uniform sampler2D uSource;
uniform float uAmount;
out vec4 color;
void main() { color = texture(uSource, vUv) + vec4(uAmount, vUv.x, 0.0, 0.0); }
)");
    auto grow = Material::Create(shader);
    grow->SetFloat("uAmount", 1.5f);
    PingPong state({4, 2}, {.format = TextureFormat::RGBA16F, .filter = TextureFilter::Nearest});
    state.Clear({0, 0, 0, 0});
    for (int step = 0; step < 10; ++step) state.Step(*grow);
    auto pixels = ReadPixelsFloat(state.Current());
    EXPECT_FLOAT_EQ(pixels[0], 15.0f);
    EXPECT_FLOAT_EQ(pixels[1], 10 * 0.125f);          // first column's centre
    EXPECT_FLOAT_EQ(pixels[3 * 4 + 1], 10 * 0.875f);  // last column's
    EXPECT_EQ(state.Result(), state.Current().Color());
}

TEST_F(PassesTest, ReadImageGivesThePictureTopRowFirst) {
    // Rendered pictures keep their bottom row first; an Image keeps its top row first.
    auto shader = Shader::FromSource("top.glsl", R"(
#include "fullscreen.glsl"
VARYING vec2 vUv;
#vertex
void main() { vec2 c = FullscreenCorner(); vUv = c * 0.5 + 0.5; gl_Position = vec4(c, 0.0, 1.0); }
#fragment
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

    Blit(target->Color(), nullptr);
    Image screen = ReadImage(nullptr);
    EXPECT_EQ(screen.width, kSize);
    EXPECT_EQ(screen.At(kSize / 2, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(screen.At(kSize / 2, kSize - 1), glm::u8vec4(0, 0, 255, 255));

    // An Image's top row is at v = 0, which a blit (GL's way up) puts at the bottom.
    auto texture = Texture::FromImage(picture);
    Blit(texture, target.get());
    EXPECT_EQ(ReadImage(target.get()).At(0, 0), glm::u8vec4(0, 0, 255, 255));
}

}  // namespace
}  // namespace engine
