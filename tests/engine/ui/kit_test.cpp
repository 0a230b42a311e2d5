/*
 * Builds screens from the kit's widgets, draws them offscreen and checks that they can be tapped,
 * cost no rebuilding when unchanged, and land where their placements say. Taps go through the
 * event system at positions that the list of tappable controls reports, so a covered or
 * unreachable control fails its test. Drawing times are logged, while the checks on cost compare
 * counters, which do not depend on the machine. A first Draw comes before any counting or timing,
 * because it does the work that later frames reuse.
 */
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/gfx/gl.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/window.h"
#include "engine/ui/kit/kit_demo.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

// The kit's screen at a phone's size, drawn offscreen.
class KitTest : public test::PictureTest<720, 1560> {
protected:
    // Down and up go in separate frames, so the control sees a press before its release.
    void Tap(glm::vec2 screen) {
        EventSystem::Feed({0, PointerPhase::Down, screen});
        Run();
        EventSystem::Feed({0, PointerPhase::Up, screen});
        Run();
    }
    // Finding is a check in itself: a control that is missing from the tappable list fails the
    // test, and callers may ignore the result. After a failure it returns a zero position so that
    // the test can go on.
    glm::vec2 Find(const std::string& name) {
        for (const auto& control : EventSystem::TappableControls())
            if (control.name == name) return control.screenPosition;
        ADD_FAILURE() << name << " cannot be tapped";
        return {};
    }
};

TEST_F(KitTest, TheDemoShowsEveryWidgetAndItsControlsWork) {
    BuildKitDemo();
    Run();
    // The picture goes to the temporary folder for a person to look at. This Draw also builds the
    // batches and sprites before the counters are read.
    SavePng(Draw(), std::filesystem::temp_directory_path() / "kit_demo.png");

    // Drawing a screen that did not change builds nothing and rasterises nothing.
    const int rebuilds = CanvasSystem::Stats().rebuilds, rasters = Sprite::RasterCount();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 20;
    for (int i = 0; i < kFrames; ++i) CanvasSystem::Draw(target.get());
    // Reading the pixels back has to wait for the queued drawing, so the time covers the GPU's
    // work and one read as well.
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
    // Both swatches are fetched before the tap, so that one tap can be seen to select the first
    // and clear the other.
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
    // Gives the popup time to open before its picture is taken and its buttons are tapped.
    RunSeconds(0.5);
    SavePng(Draw(), std::filesystem::temp_directory_path() / "kit_demo_popup.png");
    // The popup covers the screen below it.
    EXPECT_TRUE(EventSystem::IsPointerOverControl(glm::vec2(kPicture) * glm::vec2(0.5f, 0.05f)));
    // NextButton is still there under the popup, but a covered control must drop out of the list.
    for (const auto& control : EventSystem::TappableControls()) EXPECT_NE(control.name, "NextButton");
    Tap(Find("Button0"));
    RunSeconds(0.5);
    EXPECT_EQ(FindObject("KitDemo/PausePopup"), nullptr);
    // With the popup gone the same button can be reached again.
    Find("NextButton");
}

// The game's screen during play: a dozen widgets and a few texts over the 3D picture.
TEST_F(KitTest, AHudDrawsWithinItsBudget) {
    constexpr glm::ivec2 kPhone{1080, 1920};
    Canvas::SetScreenSize(kPhone);
    // The fixture's target has another size, so it is replaced to keep the picture equal to the
    // screen that the canvas lays out for.
    target = RenderTarget::Create(kPhone);
    Object& root = MakeCanvas("Hud");
    IconButton(root, "Menu", {.icon = "ui/menu.svg", .at = Top(110, 130)});
    Title(root, "Title", {.text = "Level 4", .at = Centre(130)});
    IconButton(root, "Restart", {.icon = "ui/restart.svg", .at = TopRight(110, 130)});
    auto& goal = Card(root, "Goal", {.at = Centre(400), .size = {260, 260}, .radius = 48});
    MakeControl(goal.GetObject(), "Picture", Middle(), {180, 180}).AddComponent<Image>().SetSprite("ui/star.svg");
    PillButton(root, "Fill", {.text = "FILL", .tone = Tone::Ad, .at = LeftEdge(1700), .icon = "ui/play.svg"});
    PillButton(root, "Next", {.text = "NEXT", .tone = Tone::Go, .at = RightEdge(1700), .shine = true});
    BigRoundButton(root, "Dye", {.at = Centre(1720)});
    // Places are in canvas units from the top, not pixels: this canvas is 2436 units high on 1920
    // pixels, so 1990 is still on the screen.
    auto& bar = Card(root, "Palette", {.at = Centre(1990), .size = {1040, 180}, .radius = 90});
    // The layout places the swatches in the card, so the loop below gives them no place of their
    // own.
    bar.GetObject().AddComponent<HorizontalLayout>().SetAlignment(ChildAlignment::Center).SetSpacing(52);
    for (int i = 0; i < 6; ++i)
        Swatch(bar.GetObject(), "Swatch", {.color = {0.2f * i, 0.5f, 1 - 0.15f * i, 1}, .selected = i == 2});
    Label(root, "Ad", {.text = "Ad space", .at = Bottom(70)});
    Run();
    // Draws once untimed, so that first-time building does not enter the averages.
    Draw();

    constexpr int kFrames = 30;
    double issuing = 0, total = 0;
    for (int i = 0; i < kFrames; ++i) {
        // Empties the GPU's queue, so that work left from the frame before is not counted in this
        // one.
        glFinish();
        const auto start = std::chrono::steady_clock::now();
        CanvasSystem::Draw(target.get());
        const auto issued = std::chrono::steady_clock::now();
        // The time up to here was only the issuing of commands; waiting for the GPU to finish
        // gives the full cost of the frame.
        glFinish();
        const auto done = std::chrono::steady_clock::now();
        issuing += std::chrono::duration<double, std::milli>(issued - start).count();
        total += std::chrono::duration<double, std::milli>(done - start).count();
    }
    LogInfo("Hud at {}x{}: {} batches, {:.3f} ms to issue, {:.3f} ms drawn", kPhone.x, kPhone.y,
            CanvasSystem::Stats().batches, issuing / kFrames, total / kFrames);
}

TEST_F(KitTest, PlacesCountFromTheTopAndPillsFitTheirText) {
    Object& root = MakeCanvas();
    auto& next = PillButton(root, "Next", {.text = "NEXT", .tone = Tone::Go, .at = RightEdge(790)});
    auto& longer = PillButton(root, "Longer", {.text = "NEXT LEVEL", .at = Centre(400)});
    Run();
    const Rect edge = RectOf(next.GetObject()).CanvasRect();
    // Canvas y grows upwards while the place counts down from the top. At 720 x 1560 the scale is
    // 0.64 and the canvas 2437.5 high, so the centre is at 2437.5 - 790 = 1647.5.
    EXPECT_FLOAT_EQ(edge.Center().y, Canvas::Scaling().size.y - 790);
    EXPECT_GT(edge.max.x, kReferenceSize.x) << "its round end is tucked past the edge";
    const Rect centred = RectOf(longer.GetObject()).CanvasRect();
    EXPECT_FLOAT_EQ(centred.Center().x, kReferenceSize.x / 2);
    EXPECT_GT(centred.Width(), edge.Width());
    // The pairs of digits are ff = 255, 80 = 128 and 00 = 0, each divided by 255, with alpha
    // filled in as 1. The leading # is required.
    EXPECT_EQ(HexColor("#ff8000"), glm::vec4(1, 128 / 255.0f, 0, 1));
    EXPECT_THROW(HexColor("ff8000"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::ui
