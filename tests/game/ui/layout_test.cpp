/*
 * Checks that the HUD, the colour palette and the result screens fit on several screen shapes in
 * each of three accuracy modes. A test brings a screen to rest, Collect walks its object tree and
 * records the rectangles of visible buttons and named panels, and ExpectApart compares them with
 * the canvas and with each other. The rectangles are copies taken at that moment, so tweens have
 * to finish before collecting. All measures are in canvas units, with y growing upwards.
 */
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/accuracy/pixel_calculator_with_job.h"
#include "game/ui/progress_bar.h"
#include "game/ui/stick_button.h"
#include "game/ui/ui_accuracy.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_ingame.h"
#include "game/ui/ui_tweens.h"
#include "tests/game/ui/screens_fixture.h"

namespace tincture {
namespace {

// How far a pill may stand past the screen's side: the part tucked away on purpose.
constexpr float kTuck = 48;

// A control's name and its canvas rectangle at the time of collecting. The object pointer does not
// own anything; it serves to tell nesting from overlap, so the scene must outlive the list.
struct Box {
    std::string name;
    engine::ui::Rect rect;
    const engine::Object* object;
};

class LayoutTest : public testing::ScreensTest, public ::testing::WithParamInterface<std::tuple<glm::ivec2, int>> {
protected:
    // Screen size and modes are set before Build so that the screens are made under them. The
    // pixel calculator is added because the result screens take their score from its counts.
    void SetUp() override {
        ScreensTest::SetUp();
        SetScreen(std::get<0>(GetParam()));
        Config().AccuracyMode = std::get<1>(GetParam());
        Config().ActivePiecesMode = 1;
        Config().ColorPickMode = 1;
        Config().StickWithButton = 1;
        Build();
        engine::Object::Create("Pixels").AddComponent<PixelCalculatorWithJob>();
    }

    // Every shown control that takes a touch, and the named panels, under a root.
    static void Collect(const engine::Object& object, std::vector<Box>& boxes, const std::vector<std::string>& panels) {
        // Stopping here drops the whole branch, since nothing below an inactive object is active
        // in the hierarchy.
        if (!object.ActiveInHierarchy()) return;
        const bool named = std::find(panels.begin(), panels.end(), object.Name()) != panels.end();
        // A button that is also a named panel is recorded once. A named object must have a
        // RectTransform, as the result is used without a check.
        if (object.GetComponent<engine::ui::Button>() || named)
            boxes.push_back({object.Name(), object.GetComponent<engine::ui::RectTransform>()->CanvasRect(), &object});
        for (auto& child : object.Children()) Collect(*child, boxes, panels);
    }

    // Walks up the parents, starting with the object itself, so an object counts as inside itself.
    // An object listed twice is therefore not reported as overlapping itself.
    static bool Inside(const engine::Object* object, const engine::Object* ancestor) {
        for (auto* o = object; o; o = o->Parent())
            if (o == ancestor) return true;
        return false;
    }

    // No box leaves the screen (but for a tucked edge), and no two overlap unless one holds the other.
    static void ExpectApart(const std::vector<Box>& boxes) {
        const glm::vec2 screen = engine::ui::Canvas::Scaling().size;
        for (const Box& box : boxes) {
            // The allowance holds for the left and right sides only: a left edge at -40 passes and
            // one at -50 fails, while top and bottom have none.
            EXPECT_GE(box.rect.min.x, -kTuck) << box.name;
            EXPECT_LE(box.rect.max.x, screen.x + kTuck) << box.name;
            EXPECT_GE(box.rect.min.y, 0) << box.name;
            EXPECT_LE(box.rect.max.y, screen.y) << box.name;
        }
        // Starting j after i compares each pair once and no box with itself.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                // A button on its own panel always overlaps it, so nested pairs are skipped in
                // either direction.
                if (Inside(a.object, b.object) || Inside(b.object, a.object)) continue;
                EXPECT_TRUE(a.rect.Intersect(b.rect).Empty())
                    << a.name << " overlaps " << b.name << ": " << a.rect.min.x << "," << a.rect.min.y << " "
                    << a.rect.max.x << "," << a.rect.max.y << " and " << b.rect.min.x << "," << b.rect.min.y << " "
                    << b.rect.max.x << "," << b.rect.max.y;
            }
    }
};

TEST_P(LayoutTest, TheHudAndThePaletteLeaveEachOtherAndTheModelRoom) {
    auto& hud = *UIContext::GetElement<UIIngame>();
    hud.OnLevelStart(22);
    // Everything the HUD can show at once, at rest.
    for (auto* button :
         {hud.NextButton.TryGet(), hud.NextButton2.TryGet(), hud.NextButton3.TryGet(), hud.EpicFillButton.TryGet()}) {
        // The buttons are forced on together, though a level shows one Next button at a time, so
        // that a single pass covers each place. Only x is set to the resting place; y stays as
        // laid out.
        button->GetObject().SetActive(true);
        auto& rect = engine::ui::RectOf(button->GetObject());
        rect.SetAnchoredPosition({RestX(*button), rect.AnchoredPosition().y});
    }
    hud.HoldToInjectImage->GetObject().SetActive(true);
    auto* swatch = UIContext::GetElement<UIColorSwatch>();
    swatch->Activate();
    RunSeconds(1);

    std::vector<Box> boxes;
    const std::vector<std::string> panels{"AccuracyRefHolder", "ParentBanner", "AdStrip", "HoldToInject",
                                          "LevelTextHolder"};
    for (auto* root : {&hud.GetObject(), &swatch->GetObject()}) Collect(*root, boxes, panels);
    // The strip hangs under the HUD's parent, outside both collected roots, so it is looked up by
    // path and added by hand.
    engine::Object* strip = hud.GetObject().Parent()->Find("AdSpace/AdStrip");
    ASSERT_TRUE(strip);
    boxes.push_back({"AdStrip", engine::ui::RectOf(*strip).CanvasRect(), strip});
    ExpectApart(boxes);

    // The model shows between the goal picture (or the piece bar) and the big button's row.
    const auto* above =
        Config().AccuracyMode >= 1 ? &hud.AccuracyRefHolder->GetObject() : hud.ProgressBarObject.TryGet();
    // With y upwards, min.y is the lower edge of the upper panel and max.y the upper edge of the
    // button's row, so the difference is the free height between them.
    const float top = engine::ui::RectOf(const_cast<engine::Object&>(*above)).CanvasRect().min.y;
    const float rowTop = engine::ui::RectOf(hud.StickButton->GetObject()).CanvasRect().max.y;
    EXPECT_GT(top - rowTop, 900) << "room for the model";
}

TEST_P(LayoutTest, TheResultsFitWithTheirButtons) {
    // A loaded ad lets the rewarded button show, so it takes part in the check.
    LoadRewarded();
    for (UIElement* screen :
         std::vector<UIElement*>{UIContext::GetElement<UIAccuracy>(), UIContext::GetElement<UIAccuracyNoProgress>()}) {
        screen->Activate();
        // Four seconds let the count-up finish and late buttons slide in before anything is
        // measured.
        RunSeconds(4);
        std::vector<Box> boxes;
        Collect(screen->GetObject(), boxes, {"Card", "Progress", "AccuracyText"});
        ExpectApart(boxes);
        // An empty list would pass ExpectApart without checking anything, so a minimum number of
        // boxes is required.
        EXPECT_GE(boxes.size(), 3u);
    }
}

// Three screens times three modes run each test nine times.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Combine(::testing::Values(glm::ivec2(720, 1280), glm::ivec2(720, 1560),
                                                              glm::ivec2(1200, 1600)),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             const glm::ivec2 size = std::get<0>(info.param);
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so both parameters go in, as in 720x1280_accuracy0.
                             return fmt::format("{}x{}_accuracy{}", size.x, size.y, std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tincture
