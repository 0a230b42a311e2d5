/*
 * Checks how shader text becomes programs and how materials feed them, using real compiles and
 * draws. Each test writes its GLSL files into a temporary folder that the fixture has made the
 * current shader folder, so files must be written before Shader::Load asks for them. The first two
 * tests look at error text, shared programs and uniform lookups; the last two draw one large
 * triangle into a 4x4 target and compare the first pixel read back.
 */
#include "engine/gfx/shader.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/texture.h"
#include "gfx_test.h"

namespace engine {
namespace {

// A folder of shader files made for one test, the real folder restored after it.
class ShaderTest : public test::GfxTest {
protected:
    void SetUp() override {
        // The shader folder is state outside the fixture, so the old path is read before
        // SetShaderFolder replaces it.
        _saved = ShaderFolder();
        // The running test's name goes into the path, which keeps one test's files from being read
        // by the next.
        _folder = std::filesystem::temp_directory_path() /
                  ("shaders-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_folder);
        SetShaderFolder(_folder);
    }
    void TearDown() override {
        // Restored before the removal, so the shader folder doesn't point at a deleted directory.
        SetShaderFolder(_saved);
        std::filesystem::remove_all(_folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_folder / name) << text; }

    std::filesystem::path _folder, _saved;
};

// The colour comes out as Tint(uColor) plus uSecond. uFirst is sampled but multiplied by zero: it
// gives the shader a second sampler without changing the result. Tint comes from common.glsl,
// which tests write differently.
constexpr const char* kFlat = R"(// A flat colour over a triangle list.
#include "common.glsl"
#vertex
in vec3 aPosition;
void main() { gl_Position = vec4(aPosition, 1.0); }
#fragment
uniform vec4 uColor;
uniform sampler2D uFirst;
uniform sampler2D uSecond;
out vec4 color;
void main() { color = Tint(uColor) + texture(uFirst, vec2(0.5)) * 0.0 + texture(uSecond, vec2(0.5)); }
)";

TEST_F(ShaderTest, ErrorsNameTheFileAndLine) {
    Write("common.glsl", "vec4 Tint(vec4 c) {\n    return c * undefinedThing;\n}\n");
    Write("flat.glsl", kFlat);
    try {
        Shader::Load("flat.glsl");
        // FAIL returns from the test instead of throwing, so it is reached just when Load accepted
        // the bad source.
        FAIL();
    } catch (const ShaderError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("common.glsl:2:"));
        EXPECT_THAT(e.what(), testing::HasSubstr("undefinedThing"));
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }

    // A valid common.glsl again, so the error below can come from broken.glsl alone.
    Write("common.glsl", "vec4 Tint(vec4 c) { return c; }\n");
    // "c = nope;" is the seventh line counted from the #include; the lines pulled in by the
    // include must not shift that number.
    Write("broken.glsl",
          "#include \"common.glsl\"\n#vertex\nvoid main() {}\n#fragment\nout vec4 c;\nvoid main() {\n  c = nope;\n}\n");
    try {
        Shader::Load("broken.glsl");
        FAIL();
    } catch (const ShaderError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("broken.glsl:7:"));
    }
    // A vertex section with no fragment section is refused.
    EXPECT_THROW(Shader::FromSource("half.glsl", "#vertex\nvoid main() {}\n"), ShaderError);
    EXPECT_THROW(Shader::Load("missing.glsl"), ShaderError);
}

TEST_F(ShaderTest, LoadsOnceWhileUsed) {
    Write("common.glsl", "vec4 Tint(vec4 c) { return c; }\n");
    Write("flat.glsl", kFlat);
    // first keeps the shader in use, so the second Load has to return the same object.
    auto first = Shader::Load("flat.glsl");
    EXPECT_EQ(Shader::Load("flat.glsl"), first);
    EXPECT_GE(first->Location("uColor"), 0);
    EXPECT_EQ(first->Location("uUnknown"), -1);
    // Two samplers need different units, or binding one texture would replace the other.
    EXPECT_NE(first->TextureUnit("uFirst"), first->TextureUnit("uSecond"));
}

TEST_F(ShaderTest, AVariantDefinesItsNamesAndTakesAMaterialsValuesByName) {
    Write("common.glsl", "vec4 Tint(vec4 c) {\n#ifdef HALF\n    return c * 0.5;\n#endif\n    return c;\n}\n");
    Write("flat.glsl", kFlat);
    auto plain = Shader::Load("flat.glsl");
    // The define is part of what identifies a loaded shader: the same file with HALF is another
    // program, and each is found again under its own name.
    auto half = Shader::Load("flat.glsl", "HALF");
    EXPECT_NE(half, plain);
    EXPECT_EQ(Shader::Load("flat.glsl", "HALF"), half);
    EXPECT_EQ(Shader::Load("flat.glsl"), plain);

    auto mesh = Mesh::Create();
    // The triangle reaches past the clip square, with its long edge passing through (1, 1), so it
    // covers the whole target.
    mesh->SetPositions(std::vector<glm::vec3>{{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
    mesh->SetIndices(std::vector<uint32_t>{0, 1, 2});
    auto green = Texture::Create({1, 1});
    // Alpha 0 here means the texture adds to green and nothing else.
    green->Upload(std::vector<uint8_t>{0, 100, 0, 0});
    auto material = Material::Create(plain, {.depthTest = false});
    material->SetColor("uColor", {1, 0, 0, 1});
    material->SetTexture("uSecond", green);
    auto target = RenderTarget::Create({4, 4});
    BindRenderTarget(target.get());
    // The material was made for plain, yet its values must reach the uniforms of half by name.
    material->ApplyOn(*half);
    mesh->Draw();
    auto p = ReadPixels(*target);
    // Red is 1.0 * 0.5, or 127.5 of 255, which may round either way; alpha likewise. Green is 0 *
    // 0.5 plus the texel's 100.
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_EQ(p[1], 100);
    EXPECT_NEAR(p[3], 128, 1);
}

TEST_F(ShaderTest, ClonedMaterialsDrawTheirOwnValues) {
    Write("common.glsl", "vec4 Tint(vec4 c) { return c; }\n");
    Write("flat.glsl", kFlat);
    auto mesh = Mesh::Create();
    mesh->SetPositions(std::vector<glm::vec3>{{-1, -1, 0}, {-1, 3, 0}, {3, -1, 0}});
    mesh->SetIndices(std::vector<uint32_t>{0, 1, 2});
    auto black = Texture::Create({1, 1});
    black->Upload(std::vector<uint8_t>{0, 0, 0, 0});
    auto blue = Texture::Create({1, 1});
    blue->Upload(std::vector<uint8_t>{0, 0, 255, 0});

    auto red = Material::Create(Shader::Load("flat.glsl"), {.depthTest = false});
    red->SetColor("uColor", {1, 0, 0, 1});
    red->SetTexture("uFirst", blue);
    red->SetTexture("uSecond", black);
    auto green = red->Clone();
    green->SetColor("uColor", {0, 1, 0, 1});
    green->SetTexture("uSecond", blue);
    EXPECT_EQ(red->GetVector("uColor"), glm::vec4(1, 0, 0, 1));

    auto target = RenderTarget::Create({4, 4});
    // There is no clear: without blending the triangle overwrites what the draw before left.
    auto draw = [&](const Material& material) {
        BindRenderTarget(target.get());
        material.Apply();
        mesh->Draw();
        auto p = ReadPixels(*target);
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(draw(*red), glm::ivec4(255, 0, 0, 255));
    // Green (0, 1, 0, 1) plus the blue texel (0, 0, 1, 0) gives cyan.
    EXPECT_EQ(draw(*green), glm::ivec4(0, 255, 255, 255));
    // Both materials share one program, so red must set its values again after green has changed
    // them.
    EXPECT_EQ(draw(*red), glm::ivec4(255, 0, 0, 255));

    // What a material leaves unset is no other material's: no colour and no texture, though green set both.
    auto bare = Material::Create(Shader::Load("flat.glsl"), {.depthTest = false});
    EXPECT_EQ(draw(*green), glm::ivec4(0, 255, 255, 255));
    EXPECT_EQ(draw(*bare), glm::ivec4(0, 0, 0, 255)) << "a sampler without a texture reads black";

    // Half-transparent white over black blends to grey; additive adds.
    auto veil = red->Clone();
    veil->SetColor("uColor", {1, 1, 1, 0.5f});
    veil->State().blend = BlendMode::Alpha;
    EXPECT_EQ(veil->Queue(), RenderQueue::Transparent);
    Clear(target.get(), {0, 0, 0, 1});
    EXPECT_NEAR(draw(*veil).r, 128, 1);
    // Nothing is cleared in between, so this draw adds to the 128 left by the alpha blend and
    // reaches full white.
    veil->State().blend = BlendMode::Additive;
    EXPECT_NEAR(draw(*veil).r, 255, 1);
}

}  // namespace
}  // namespace engine
