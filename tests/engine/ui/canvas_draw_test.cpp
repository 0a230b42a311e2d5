#include <glm/gtx/component_wise.hpp>
#include <gtest/gtest.h>

#include "engine/gfx/image.h"
#include "engine/gfx/material.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/window.h"
#include "engine/ui/image.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

// Draws into a target a fifth of the reference size, so that a canvas unit is a fifth of a pixel.
class CanvasDrawTest : public test::PictureTest<225, 487> {
protected:
    // A pixel of the picture by canvas units from the bottom left.
    static glm::u8vec4 At(const engine::Image& picture, glm::vec2 units) {
        const glm::vec2 p = units * 0.2f;
        return picture.At(int(p.x), picture.height - 1 - int(p.y));
    }
};

TEST_F(CanvasDrawTest, DrawsShapesTextMasksAndCanvasesInOrder) {
    Object& root = MakeCanvas("Low", 0);
    Object& back = Object::Create("Back", &root);
    RectOf(back).Stretch();
    back.AddComponent<Image>().SetColor({1, 0, 0, 1});
    Object& card = Object::Create("Card", &root);
    RectOf(card).SetSizeDelta({600, 600});
    card.AddComponent<Image>().SetCornerRadius(100).SetColor({1, 1, 1, 1});
    card.AddComponent<RectMask>();
    Object& wide = Object::Create("Wide", &card);
    RectOf(wide).SetSizeDelta({1000, 100});
    wide.AddComponent<Image>().SetColor({0, 1, 0, 1});
    Object& label = Object::Create("Label", &card);
    RectOf(label).SetSizeDelta({600, 200}).SetAnchoredPosition({0, 200});
    label.AddComponent<Text>().SetText("WWWW").SetFontSize(150).SetColor({0, 0, 0, 1});
    Object& top = MakeCanvas("High", 3);
    Object& cover = Object::Create("Cover", &top);
    RectOf(cover).SetAnchors({0, 0}).SetPivot({0, 0}).SetSizeDelta({300, 300});
    cover.AddComponent<Image>().SetColor({0, 0, 1, 0.5f});
    Run();

    const engine::Image picture = Draw();
    const glm::vec2 centre = kReferenceSize * 0.5f;
    EXPECT_EQ(At(picture, {1000, 2300}), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(At(picture, centre + glm::vec2(0, -200)), glm::u8vec4(255, 255, 255, 255));
    // The card's corner is round: red shows through it.
    EXPECT_EQ(At(picture, centre + glm::vec2(-295, -295)), glm::u8vec4(255, 0, 0, 255));
    // The wide bar is cut to the card.
    EXPECT_EQ(At(picture, centre), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(At(picture, centre + glm::vec2(400, 0)), glm::u8vec4(255, 0, 0, 255));
    // Half-transparent blue of the upper canvas over the red.
    const glm::u8vec4 mixed = At(picture, {100, 100});
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    // The text leaves dark ink on the white card.
    int ink = 0;
    for (int x = -250; x < 250; x += 5)
        for (int y = 130; y < 270; y += 5) ink += At(picture, centre + glm::vec2(x, y)).g < 80;
    EXPECT_GT(ink, 100);

    // Nothing changed, nothing built again; a new colour builds once.
    const int rebuilds = CanvasSystem::Stats().rebuilds;
    Draw();
    Run();
    Draw();
    EXPECT_EQ(CanvasSystem::Stats().rebuilds, rebuilds);
    EXPECT_LE(CanvasSystem::Stats().batches, 3);
    card.GetComponent<Image>()->SetColor({1, 1, 0, 1});
    EXPECT_EQ(At(Draw(), centre + glm::vec2(0, -200)), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(CanvasSystem::Stats().rebuilds, rebuilds + 1);
    // A group fades everything below it.
    card.AddComponent<CanvasGroup>().SetAlpha(0);
    EXPECT_EQ(At(Draw(), centre), glm::u8vec4(255, 0, 0, 255));
}

// A picture that pops in or rocks changes its size a little every frame: it must not be drawn again each time.
TEST_F(CanvasDrawTest, AShadowIsLeftOutOnlyWhereItsOpaqueControlHidesItAndClearShapesCostNothing) {
    constexpr glm::vec4 kShadow{0, 0, 0, 0.6f};
    Object& root = MakeCanvas("Shadows", 0);
    Object& back = Object::Create("Back", &root);
    RectOf(back).Stretch();
    back.AddComponent<Image>().SetColor({1, 1, 0, 1});
    // The same card twice: its shadow under it on its own object, and on an object before it, which knows
    // nothing of the card and is drawn whole.
    auto card = [&](const char* name, float x, bool ownShadow) -> Image& {
        auto place = [&](Object& object) { RectOf(object).SetSizeDelta({400, 400}).SetAnchoredPosition({x, 0}); };
        Object* shadowed = nullptr;
        if (!ownShadow) place(*(shadowed = &Object::Create(std::string(name) + "Shadow", &root)));
        Object& object = Object::Create(name, &root);
        place(object);
        (shadowed ? *shadowed : object).AddComponent<DropShadow>().SetRadius(60).SetSoftness(80).SetColor(kShadow);
        auto& image = object.AddComponent<Image>();
        image.SetCornerRadius(60).SetColor({1, 1, 1, 1});
        return image;
    };
    Image& own = card("Own", -350, true);
    card("Apart", 350, false);
    Object& clear = Object::Create("TouchArea", &root);
    RectOf(clear).Stretch();
    clear.AddComponent<Image>().SetColor({0, 0, 0, 0});
    Run();

    const engine::Image picture = Draw();
    const int vertices = CanvasSystem::Stats().vertices;
    const glm::vec2 centre = kReferenceSize * 0.5f;
    // Both cards and their shadows look the same (the bands interpolate the shadow a rounding apart).
    auto apart = [](glm::u8vec4 a, glm::u8vec4 b) {
        glm::ivec4 d = glm::abs(glm::ivec4(a) - glm::ivec4(b));
        return std::max(std::max(d.x, d.y), std::max(d.z, d.w));
    };
    // Sampled also in a corner of the card's box that its round corner leaves to the shadow.
    for (glm::vec2 offset :
         {glm::vec2(0), glm::vec2(0, -240), glm::vec2(-230, -250), glm::vec2(190, 190), glm::vec2(-190, -190)})
        EXPECT_LE(
            apart(At(picture, centre + glm::vec2(-350, 0) + offset), At(picture, centre + glm::vec2(350, 0) + offset)),
            1)
            << offset.x << ", " << offset.y;
    EXPECT_NE(At(picture, centre + glm::vec2(-350, -240)), glm::u8vec4(255, 255, 0, 255));
    EXPECT_NE(At(picture, centre + glm::vec2(-350, 0) + glm::vec2(190, 190)), glm::u8vec4(255, 255, 0, 255));
    // The own shadow is drawn round the card in four bands; the clear touch area not at all.
    EXPECT_EQ(vertices, 4 + (4 * 4 + 4) + (4 + 4));

    // A see-through card shows its whole shadow.
    own.SetColor({1, 1, 1, 0.5f});
    Run();
    const engine::Image seeThrough = Draw();
    EXPECT_LT(At(seeThrough, centre + glm::vec2(-350, 0)).r, At(picture, centre + glm::vec2(-350, 0)).r);
    EXPECT_EQ(CanvasSystem::Stats().vertices, vertices - 12);
}

TEST_F(CanvasDrawTest, ASoftEdgeFadesOutWholeWithoutAStep) {
    constexpr float kSoftness = 200, kHalf = 300;
    Object& root = MakeCanvas("Soft", 0);
    Object& back = Object::Create("Back", &root);
    RectOf(back).Stretch();
    back.AddComponent<Image>().SetColor({1, 1, 1, 1});
    Object& card = Object::Create("Card", &root);
    RectOf(card).SetSizeDelta({2 * kHalf, 2 * kHalf});
    card.AddComponent<DropShadow>().SetSoftness(kSoftness).SetOffset({0, 0}).SetColor({0, 0, 0, 1});
    Run();
    const engine::Image picture = Draw();
    const glm::vec2 centre = kReferenceSize * 0.5f;
    // Out from the middle of the right edge, a pixel at a time: lighter at each step, by no more than the ramp
    // gives, until the background.
    int previous = At(picture, centre).r;
    for (float x = kHalf - kSoftness; x <= kHalf + kSoftness; x += 5) {
        const int value = At(picture, centre + glm::vec2(x, 0)).r;
        EXPECT_GE(value, previous) << x;
        EXPECT_LE(value, previous + 16) << "a step in the soft edge at " << x;
        previous = value;
    }
    EXPECT_EQ(previous, 255);
}

TEST_F(CanvasDrawTest, APictureIsDrawnAgainOnlyWhenItOutgrowsItsDrawingOrShrinksWellBelowIt) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4" fill="#f00"/></svg>)";
    auto star = Sprite::FromSvg("star", svg), other = Sprite::FromSvg("other", svg);
    SpriteDrawing drawing;
    struct Case {
        std::shared_ptr<Sprite> sprite;
        float pixels;
        int rasters;  // drawn again since the last case
    };
    for (const auto& c : {Case{star, 100, 1}, Case{star, 103, 0}, Case{star, 110, 1}, Case{star, 90, 0},
                          Case{star, 300, 1}, Case{star, 200, 0}, Case{star, 100, 1}, Case{other, 100, 1}}) {
        const int before = Sprite::RasterCount();
        auto texture = drawing.TextureFor(c.sprite, glm::vec2(c.pixels));
        ASSERT_TRUE(texture);
        EXPECT_GE(texture->Width(), static_cast<int>(c.pixels)) << c.pixels;
        EXPECT_EQ(Sprite::RasterCount() - before, c.rasters) << c.pixels;
    }
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST_F(CanvasDrawTest, ImagesFillSliceShowTexturesAndTakeTheirOwnMaterial) {
    Object& root = MakeCanvas();
    auto place = [&](const char* name, glm::vec2 centre, glm::vec2 size) -> Object& {
        Object& object = Object::Create(name, &root);
        RectOf(object).SetAnchors({0, 0}).SetSizeDelta(size).SetAnchoredPosition(centre);
        return object;
    };
    // Half of a bar filled from the left; a quarter of a disc clockwise from the top.
    place("Bar", {300, 2200}, {400, 100}).AddComponent<Image>().SetFillMethod(FillMethod::Horizontal);
    FindObject("Canvas/Bar")->GetComponent<Image>()->SetFillAmount(0.5f);
    auto& radial = place("Radial", {800, 2100}, {400, 400}).AddComponent<Image>();
    radial.SetFillMethod(FillMethod::Radial);
    radial.SetFillAmount(0.25f);
    // A picture with a red frame 10 units wide, stretched with its frame kept.
    auto frame = Sprite::FromSvg("frame", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 30">
        <rect width="30" height="30" fill="#ff0000"/><rect x="10" y="10" width="10" height="10" fill="#00ff00"/></svg>)");
    frame->SetBorder(glm::vec4(10));
    auto& sliced = place("Sliced", {500, 1500}, {800, 300}).AddComponent<Image>();
    sliced.SetSprite(frame).SetType(ImageType::Sliced).SetBorderScale(10);
    // A texture as it is, and a material of its own.
    auto blue = RenderTarget::Create({4, 4});
    Clear(blue.get(), {0, 0, 1, 1});
    place("Raw", {300, 800}, {300, 300}).AddComponent<RawImage>().SetTexture(blue->Color());
    auto shader = Shader::FromSource("yellow.glsl", R"(
#vertex
in vec2 aPosition;
uniform mat4 uCanvasProjection;
void main() { gl_Position = uCanvasProjection * vec4(aPosition, 0.0, 1.0); }
#fragment
out vec4 color;
void main() { color = vec4(1.0, 1.0, 0.0, 1.0); }
)");
    auto material = Material::Create(shader, {.blend = BlendMode::Premultiplied, .depthTest = false});
    place("Own", {800, 800}, {300, 300}).AddComponent<Image>().SetMaterial(material);
    Run();

    const engine::Image picture = Draw();
    const glm::u8vec4 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    struct Case {
        glm::vec2 at;
        glm::u8vec4 color;
    };
    for (auto c : {Case{{150, 2200}, white}, Case{{450, 2200}, black},                            // bar
                   Case{{900, 2200}, white}, Case{{700, 2200}, black}, Case{{900, 2000}, black},  // disc
                   Case{{500, 1500}, {0, 255, 0, 255}}, Case{{150, 1500}, {255, 0, 0, 255}},      // frame
                   Case{{500, 1390}, {255, 0, 0, 255}}, Case{{500, 1620}, {255, 0, 0, 255}},
                   Case{{300, 800}, {0, 0, 255, 255}}, Case{{800, 800}, {255, 255, 0, 255}}})
        EXPECT_EQ(At(picture, c.at), c.color) << c.at.x << ", " << c.at.y;
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// The glyphs of the sizes that only a closed scene showed go before the next scene's first picture; the texts
// that stay are drawn again from glyphs made afresh.
TEST_F(CanvasDrawTest, ANewSceneDropsTheGlyphSizesOfTheClosedOne) {
    auto label = [](Object& parent, const char* text, float size) {
        Object& object = Object::Create(text, &parent);
        RectOf(object).SetSizeDelta({1000, 400});
        object.AddComponent<Text>().SetText(text).SetFontSize(size).SetColor({1, 1, 1, 1});
    };
    SceneManager::Register(0, "big words", [&] { label(MakeCanvas(), "WIDE", 300); });
    SceneManager::Register(1, "small words", [&] { label(MakeCanvas(), "SMALL", 120); });
    Object& stays = MakeCanvas("Stays", 5);
    stays.DontDestroyOnLoad();
    label(stays, "KEPT", 200);
    SceneManager::LoadScene("big words");
    Run();
    Draw();
    const uint64_t before = GlyphAtlasGeneration();

    SceneManager::LoadScene("small words");
    Run();
    const engine::Image picture = Draw();
    EXPECT_NE(GlyphAtlasGeneration(), before);
    EXPECT_GT(At(picture, kReferenceSize * 0.5f - glm::vec2(0, 30)).r, 0) << "the kept text is drawn again";
    const uint64_t after = GlyphAtlasGeneration();
    Run();
    Draw();
    EXPECT_EQ(GlyphAtlasGeneration(), after) << "only a change of scene drops";
    SceneManager::Unregister("big words");
    SceneManager::Unregister("small words");
}

TEST_F(CanvasDrawTest, AShineSweepsAcrossItsControlNowAndThen) {
    Object& root = MakeCanvas();
    Object& pill = Object::Create("Pill", &root);
    RectOf(pill).SetSizeDelta({800, 300});
    pill.AddComponent<Image>().SetCornerRadius(150).SetColor({0.2f, 0.2f, 0.2f, 1});
    auto& shine = pill.AddComponent<Shine>();
    shine.SetTiming(2, 1);
    const glm::vec2 centre = kReferenceSize * 0.5f;

    RunSeconds(0.5);  // the band is halfway across
    ASSERT_TRUE(shine.Sweeping());
    EXPECT_NEAR(shine.Position(), 0.5f, 0.05f);
    EXPECT_GT(At(Draw(), centre).r, 80);
    RunSeconds(0.75);  // between sweeps: the plain control, built once and then left alone
    ASSERT_FALSE(shine.Sweeping());
    EXPECT_EQ(At(Draw(), centre).r, 51);
    const int rebuilds = CanvasSystem::Stats().rebuilds;
    RunSeconds(0.5);
    Draw();
    EXPECT_EQ(CanvasSystem::Stats().rebuilds, rebuilds);
}

}  // namespace
}  // namespace engine::ui
