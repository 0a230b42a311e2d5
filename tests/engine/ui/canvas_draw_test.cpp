#include <gtest/gtest.h>

#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/window.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

// Draws into a target a fifth of the reference size, so that a canvas unit is a fifth of a pixel.
class CanvasDrawTest : public test::CanvasTest {
protected:
    static constexpr glm::ivec2 kPicture{225, 487};

    static void SetUpTestSuite() {
        window = std::make_unique<Window>(WindowOptions{.size = glm::ivec2(64, 64), .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        CanvasTest::SetUp();
        Canvas::SetScreenSize(kPicture);
        target = RenderTarget::Create(kPicture);
    }

    engine::Image Draw() {
        Clear(target.get(), {0, 0, 0, 1});
        CanvasSystem::Draw(target.get());
        return ReadImage(target.get());
    }
    // A pixel of the picture by canvas units from the bottom left.
    static glm::u8vec4 At(const engine::Image& picture, glm::vec2 units) {
        const glm::vec2 p = units * 0.2f;
        return picture.At(int(p.x), picture.height - 1 - int(p.y));
    }

    static inline std::unique_ptr<Window> window;
    std::shared_ptr<RenderTarget> target;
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

}  // namespace
}  // namespace engine::ui
