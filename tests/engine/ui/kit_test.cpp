#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/window.h"
#include "engine/ui/kit/kit_demo.h"
#include "engine/ui/kit/widgets.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

// The kit's screen at a phone's size, drawn offscreen.
class KitTest : public test::CanvasTest {
protected:
    static constexpr glm::ivec2 kPicture{720, 1560};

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
    void Tap(glm::vec2 screen) {
        EventSystem::Feed({0, PointerPhase::Down, screen});
        Run();
        EventSystem::Feed({0, PointerPhase::Up, screen});
        Run();
    }
    glm::vec2 Find(const std::string& name) {
        for (const auto& control : EventSystem::TappableControls())
            if (control.name == name) return control.screenPosition;
        ADD_FAILURE() << name << " cannot be tapped";
        return {};
    }

    static inline std::unique_ptr<Window> window;
    std::shared_ptr<RenderTarget> target;
};

TEST_F(KitTest, TheDemoShowsEveryWidgetAndItsControlsWork) {
    BuildKitDemo();
    Run();
    SavePng(Draw(), std::filesystem::temp_directory_path() / "kit_demo.png");

    // Drawing a screen that did not change builds nothing and rasterises nothing.
    const int rebuilds = CanvasSystem::Stats().rebuilds, rasters = Sprite::RasterCount();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 20;
    for (int i = 0; i < kFrames; ++i) CanvasSystem::Draw(target.get());
    ReadImage(target.get());
    const double perFrame =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
    LogInfo("Kit demo: {} batches, {} vertices, {:.2f} ms a frame unchanged ({:.3f} ms of it issuing the draws)",
            CanvasSystem::Stats().batches, CanvasSystem::Stats().vertices, perFrame,
            CanvasSystem::Stats().lastDrawMilliseconds);
    EXPECT_EQ(CanvasSystem::Stats().rebuilds, rebuilds);
    EXPECT_EQ(Sprite::RasterCount(), rasters);

    // Every control is where a tap reaches it; a swatch takes the selection, the menu opens the popup.
    for (const char* name : {"MenuButton", "RestartButton", "GetButton", "FillButton", "NextButton", "DyeButton",
                             "SoundToggle", "Swatch0", "Swatch5"})
        Find(name);
    auto* first = FindObject("KitDemo/Palette/Swatch0")->GetComponent<ColorSwatch>();
    auto* selected = FindObject("KitDemo/Palette/Swatch2")->GetComponent<ColorSwatch>();
    EXPECT_TRUE(selected->Selected());
    Tap(Find("Swatch0"));
    EXPECT_TRUE(first->Selected());
    EXPECT_FALSE(selected->Selected());
    auto* sound = FindObject("KitDemo/Settings/SoundToggle")->GetComponent<Toggle>();
    Tap(Find("SoundToggle"));
    EXPECT_FALSE(sound->IsOn());

    Tap(Find("MenuButton"));
    RunSeconds(0.5);
    SavePng(Draw(), std::filesystem::temp_directory_path() / "kit_demo_popup.png");
    // The popup covers the screen below it.
    EXPECT_TRUE(EventSystem::IsPointerOverControl(glm::vec2(kPicture) * glm::vec2(0.5f, 0.05f)));
    for (const auto& control : EventSystem::TappableControls()) EXPECT_NE(control.name, "NextButton");
    Tap(Find("Button0"));
    RunSeconds(0.5);
    EXPECT_EQ(FindObject("KitDemo/PausePopup"), nullptr);
    Find("NextButton");
}

TEST_F(KitTest, PlacesCountFromTheTopAndPillsFitTheirText) {
    Object& root = MakeCanvas();
    auto& next = PillButton(root, "Next", {.text = "NEXT", .tone = Tone::Go, .at = RightEdge(790)});
    auto& longer = PillButton(root, "Longer", {.text = "NEXT LEVEL", .at = Centre(400)});
    Run();
    const Rect edge = RectOf(next.GetObject()).CanvasRect();
    EXPECT_FLOAT_EQ(edge.Center().y, Canvas::Scaling().size.y - 790);
    EXPECT_GT(edge.max.x, kReferenceSize.x) << "its round end is tucked past the edge";
    const Rect centred = RectOf(longer.GetObject()).CanvasRect();
    EXPECT_FLOAT_EQ(centred.Center().x, kReferenceSize.x / 2);
    EXPECT_GT(centred.Width(), edge.Width());
    EXPECT_EQ(HexColor("#ff8000"), glm::vec4(1, 128 / 255.0f, 0, 1));
    EXPECT_THROW(HexColor("ff8000"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::ui
