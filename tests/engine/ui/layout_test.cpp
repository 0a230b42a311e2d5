#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

using LayoutTest = test::CanvasTest;

TEST(CanvasScaling, KeepsTheReferenceAndGrowsAlongTheSpareAxis) {
    struct Case {
        glm::vec2 screen, size;
        float pixelsPerUnit;
    };
    for (auto c :
         {Case{{1125, 2436}, {1125, 2436}, 1}, Case{{1080, 1920}, {1080 / (1920 / 2436.f), 2436}, 1920 / 2436.f},
          Case{{562.5f, 1500}, {1125, 3000}, 0.5f}, Case{{2250, 2436}, {2250, 2436}, 1}}) {
        const CanvasScaling s = ScaleCanvas(c.screen);
        EXPECT_NEAR(s.size.x, c.size.x, 0.01f);
        EXPECT_NEAR(s.size.y, c.size.y, 0.01f);
        EXPECT_NEAR(s.pixelsPerUnit, c.pixelsPerUnit, 1e-5f);
        // The canvas always covers the screen exactly.
        EXPECT_NEAR(s.size.x * s.pixelsPerUnit, c.screen.x, 0.01f);
    }
}

TEST_F(LayoutTest, AnchorsPivotsAndOffsetsPlaceRectangles) {
    Object& root = MakeCanvas();
    Object& panel = Object::Create("Panel", &root);
    RectOf(panel).Stretch(100);  // 925 x 2236 from (100, 100)
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    const Case cases[] = {
        // Fixed size at the centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {{462.5f, 1168}, {662.5f, 1268}}},
        // Top right corner, pivot at the control's top right, moved in.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {{965, 2256}, {1015, 2316}}},
        // Stretched across the top, 80 high, inset 5 on each side.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-10, 80}, {{105, 2256}, {1020, 2336}}},
        // Stretched fully, 20 bigger than the parent.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20}, {{90, 90}, {1035, 2346}}},
    };
    for (const Case& c : cases) {
        Object& child = Object::Create("Child", &panel);
        auto& rect = RectOf(child).SetAnchors(c.anchorMin, c.anchorMax).SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position).SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rect.CanvasRect(), c.expected);
    }

    // Offsets say the same as position and size; SetSize works whatever the anchors.
    Object& child = Object::Create("Offsets", &panel);
    auto& rect = RectOf(child).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0});
    rect.SetOffsets({10, 20}, {-30, 120});
    EXPECT_EQ(rect.CanvasRect(), (Rect{{110, 120}, {995, 220}}));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, 120));
    Object& sized = Object::Create("Sized", &panel);
    RectOf(sized).SetAnchors({0, 0}, {1, 0.5f}).SetSize({500, 40});
    EXPECT_EQ(RectOf(sized).Size(), glm::vec2(500, 40));

    // The transform scales about the pivot and moves, and that carries to children; a resized parent moves
    // its children's cached rectangles too.
    panel.GetTransform().SetLocalScale(glm::vec3(0.5f));
    panel.GetTransform().SetLocalPosition({10, 0, 0});
    const Rect scaled = RectOf(panel).CanvasRect();
    EXPECT_EQ(scaled, (Rect{{341.25f, 659}, {803.75f, 1777}}));
    EXPECT_EQ(rect.CanvasRect().min, scaled.min + glm::vec2(10, 20) * 0.5f);
    RectOf(panel).Stretch(0);
    EXPECT_EQ(rect.CanvasRect().min, RectOf(panel).CanvasRect().min + glm::vec2(10, 20) * 0.5f);
}

TEST_F(LayoutTest, ColumnsAndRowsPlaceTheirChildren) {
    Object& root = MakeCanvas();
    Object& column = MakeBox(root, "Column", {0.5f, 0.5f}, {400, 1000});
    column.AddComponent<VerticalLayout>()
        .SetSpacing(10)
        .SetPadding({20, 20, 30, 0})
        .SetAlignment(ChildAlignment::Top)
        .SetFitContent(true);
    for (float height : {100.f, 50.f, 200.f}) MakeBox(column, "Item", {0, 0}, {100, height});
    Object& hidden = MakeBox(column, "Hidden", {0, 0}, {100, 999});
    hidden.SetActive(false);
    Object& row = MakeBox(root, "Row", {0.5f, 0.5f}, {600, 100}, {0, -800});
    row.AddComponent<HorizontalLayout>().SetSpacing(20).SetExpand(true).SetStretchAcross(true).SetPadding(
        Padding::All(10));
    for (int i = 0; i < 3; ++i) MakeBox(row, "Cell", {0, 0}, {50, 50});
    Run();

    // The column fits 30 + 100 + 10 + 50 + 10 + 200, top first, centred across.
    EXPECT_EQ(RectOf(column).Size(), glm::vec2(400, 400));
    const Rect box = RectOf(column).CanvasRect();
    float top = box.max.y - 30;
    for (int i = 0; i < 3; ++i) {
        const Rect item = RectOf(*column.Child(i)).CanvasRect();
        EXPECT_FLOAT_EQ(item.max.y, top) << i;
        EXPECT_FLOAT_EQ(item.Center().x, box.Center().x) << i;
        top = item.min.y - 10;
    }
    // The row shares its width: (600 - 20 padding - 40 spacing) / 3 = 180 each, 80 high.
    const Rect rowBox = RectOf(row).CanvasRect();
    for (int i = 0; i < 3; ++i) {
        const Rect cell = RectOf(*row.Child(i)).CanvasRect();
        EXPECT_EQ(cell.Size(), glm::vec2(180, 80)) << i;
        EXPECT_FLOAT_EQ(cell.min.x, rowBox.min.x + 10 + i * 200.0f) << i;
    }

    // Nothing moves again when nothing changed; a new item moves the column.
    const uint64_t revision = CanvasRevision();
    Run();
    EXPECT_EQ(CanvasRevision(), revision);
    MakeBox(column, "Late", {0, 0}, {100, 40});
    Run();
    EXPECT_EQ(RectOf(column).Size().y, 450);
}

TEST_F(LayoutTest, TextFitsItsWidthAndWraps) {
    Object& root = MakeCanvas();
    Object& label = Object::Create("Label", &root);
    auto& text = label.AddComponent<Text>().SetText("NEXT").SetFontSize(60).SetFitWidth(true);
    Run();
    const float oneWord = RectOf(label).Size().x;
    EXPECT_GT(oneWord, 60 * 1.5f);
    EXPECT_LT(oneWord, 60 * 4.0f);
    text.SetText("NEXT NEXT");
    Run();
    EXPECT_GT(RectOf(label).Size().x, oneWord * 1.8f);

    // Wrapped in a narrow box, three words take three lines and the height follows.
    text.SetFitWidth(false).SetFitHeight(true);
    RectOf(label).SetWidth(oneWord * 1.2f);
    text.SetText("NEXT NEXT NEXT");
    Run();
    EXPECT_GT(RectOf(label).Size().y, 60 * 2.5f);
    EXPECT_LT(RectOf(label).Size().y, 60 * 4.5f);
}

}  // namespace
}  // namespace engine::ui
