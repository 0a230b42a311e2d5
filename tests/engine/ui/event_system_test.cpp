/*
 * Feeds touches, finger events and wheel turns to the event system and checks which control
 * answers, through ray casts, button signals, link clicks and scroll positions. The fixture's
 * Touch feeds one pointer event and then runs a frame, so the expectations after it see the event
 * already handled. Taps counts a button's signals, which tells a click from a press that ended
 * without one. The scroll tests share a fixture that builds a masked view over a tall column and
 * runs a frame before the test body measures anything.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

using EventTest = test::CanvasTest;

// Counts what a button says.
struct Taps : Entity {
    // A press that ends without a click raises released but not clicked, so the gap between these
    // two counts the cancelled presses.
    int pressed = 0, released = 0, clicked = 0;
    void Watch(Button& button) {
        button.Pressed.Subscribe(*this, [this] { ++pressed; });
        button.Released.Subscribe(*this, [this] { ++released; });
        button.Clicked.Subscribe(*this, [this] { ++clicked; });
    }
};

// Gives the name of the object that owns the hit graphic, or an empty string when nothing is hit,
// so a miss can stand in the same table as the hits.
std::string HitName(glm::vec2 at) {
    auto hit = EventSystem::Raycast(at);
    return hit ? hit->graphic->GetObject().Name() : "";
}

TEST_F(EventTest, TheTopmostTargetTakesTheTouch) {
    Object& low = MakeCanvas("Low", 0);
    Object& high = MakeCanvas("High", 5);
    MakeBox(low, "Back", {0.5f, 0.5f}, {600, 600});
    Object& front = MakeBox(low, "Front", {0.5f, 0.5f}, {200, 200});
    MakeBox(front, "FrontChild", {0.5f, 0.5f}, {50, 50});
    Object& overlay = MakeBox(high, "Overlay", {0.5f, 0.5f}, {100, 100}, {250, 0});
    Object& round = Object::Create("Round", &low);
    RectOf(round).SetAnchors({0.5f, 0.5f}).SetSizeDelta({100, 100}).SetAnchoredPosition({0, 500});
    round.AddComponent<Image>().SetCornerRadius(50);
    Object& clipped = Object::Create("Clip", &low);
    RectOf(clipped).SetAnchors({0.5f, 0.5f}).SetSizeDelta({100, 100}).SetAnchoredPosition({0, -500});
    clipped.AddComponent<RectMask>();
    MakeBox(clipped, "Outside", {0.5f, 0.5f}, {300, 100});
    Run();

    const glm::vec2 centre = kReferenceSize * 0.5f;
    struct Case {
        glm::vec2 at;
        const char* hit;
    };
    // Offsets are from the centre. Back reaches 300 to each side and Front 100, so 150 is on Back
    // alone; Overlay spans 200 to 300 and wins over Back by its canvas's higher sort order. The
    // point (45, 545) is 45 right and 45 up from Round's middle, about 64 away, so it lies in the
    // square but outside the radius of 50. Outside reaches 150 sideways, but its parent's mask
    // cuts it at 50, so 120 misses.
    for (auto c :
         {Case{centre, "FrontChild"}, Case{centre + glm::vec2(60, 0), "Front"},
          Case{centre + glm::vec2(150, 0), "Back"}, Case{centre + glm::vec2(250, 0), "Overlay"},
          Case{centre + glm::vec2(0, 500), "Round"}, Case{centre + glm::vec2(45, 545), ""},
          Case{centre + glm::vec2(0, -500), "Outside"}, Case{centre + glm::vec2(120, -500), ""}, Case{{5, 5}, ""}})
        EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << ", " << c.at.y;

    // A group that lets touches through, a graphic that is no target, a canvas without its raycaster.
    front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // The group sits on Front, yet FrontChild lets the touch through as well: a group's setting
    // reaches the graphics below it.
    EXPECT_EQ(HitName(centre), "Back");
    // Without its raycaster the whole Low canvas stops taking touches, while High, which has a
    // raycaster of its own, still answers.
    low.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(HitName(centre), "");
    EXPECT_EQ(HitName(centre + glm::vec2(250, 0)), "Overlay");
    overlay.GetComponent<Panel>()->SetRaycastTarget(false);
    // Low is already out of play, so no graphic behind Overlay can take the touch in its place.
    EXPECT_FALSE(EventSystem::IsPointerOverControl(centre + glm::vec2(250, 0)));
    high.GetComponent<Canvas>()->SetEnabled(false);
    // Overlay becomes a target again, so the disabled canvas alone must account for the miss that
    // follows.
    overlay.GetComponent<Panel>()->SetRaycastTarget(true);
    EXPECT_FALSE(EventSystem::IsPointerOverControl(centre + glm::vec2(250, 0)));
}

TEST_F(EventTest, ButtonsClickOnReleaseOverThem) {
    Object& root = MakeCanvas();
    Object& object = MakeBox(root, "Go", {0.5f, 0.5f}, {300, 120});
    MakeBox(object, "Label", {0.5f, 0.5f}, {200, 60});  // a child graphic passes presses up
    auto& button = object.AddComponent<Button>();
    Taps taps;
    taps.Watch(button);
    const glm::vec2 centre = kReferenceSize * 0.5f;

    Touch(PointerPhase::Down, centre);
    EXPECT_TRUE(button.IsHeld());
    EXPECT_TRUE(EventSystem::IsPointerOverControl());
    // The scale moves towards its pressed value over several frames, so the test gives it time to
    // settle before it compares.
    RunSeconds(0.2);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, Button::kPressedScale, 1e-4f);
    Touch(PointerPhase::Up, centre);
    EXPECT_EQ(taps.clicked, 1);
    EXPECT_EQ(taps.released, 1);
    RunSeconds(0.2);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1, 1e-4f);

    // Released elsewhere: no click. A touch that comes down beside the button is not over a control.
    Touch(PointerPhase::Down, centre);
    // The button reaches 150 to each side of its centre, so 400 is well clear of it.
    Touch(PointerPhase::Move, centre + glm::vec2(400, 0));
    Touch(PointerPhase::Up, centre + glm::vec2(400, 0));
    EXPECT_EQ(taps.clicked, 1);
    // The press that slid away still raises Released, so each Pressed so far has had its Released
    // even without a click.
    EXPECT_EQ(taps.released, 2);
    Touch(PointerPhase::Down, centre + glm::vec2(400, 0));
    EXPECT_FALSE(EventSystem::IsPointerOverControl());
    // Where the touch came down decides what it belongs to. Sliding onto the button later neither
    // puts it over a control nor presses the button, so pressed stays at 2.
    Touch(PointerPhase::Move, centre);
    EXPECT_FALSE(EventSystem::IsPointerOverControl());
    Touch(PointerPhase::Up, centre);
    EXPECT_EQ(taps.pressed, 2);

    // Not interactable through a group: no press, no click, but it still covers the touch.
    root.AddComponent<CanvasGroup>().SetInteractable(false);
    Touch(PointerPhase::Down, centre);
    EXPECT_TRUE(EventSystem::IsPointerOverControl());
    Touch(PointerPhase::Up, centre);
    EXPECT_EQ(taps.pressed, 2);
    EXPECT_EQ(taps.clicked, 1);
    EXPECT_TRUE(EventSystem::TappableControls().empty());
    root.GetComponent<CanvasGroup>()->SetInteractable(true);
    // An assertion that stops the test here keeps the next line from indexing an empty list.
    ASSERT_EQ(EventSystem::TappableControls().size(), 1u);
    EXPECT_EQ(EventSystem::TappableControls()[0].name, "Go");
    // Slid out beside the screen, it is still in the canvas but out of a finger's reach.
    RectOf(object).SetAnchoredPosition({kReferenceSize.x / 2 + 200, 0});
    // The button's centre is now at 1125 + 200 = 1325 and its left edge at 1325 - 150 = 1175,
    // which is 50 past the screen's right side.
    EXPECT_TRUE(EventSystem::TappableControls().empty());
    RectOf(object).SetAnchoredPosition({0, 0});

    // A handler that destroys its own button while the click is raised.
    button.Clicked.Subscribe(taps, [&] { Object::Destroy(object); });
    Touch(PointerPhase::Down, centre);
    Touch(PointerPhase::Up, centre);
    // The counting handler subscribed first and still runs for the click that destroys the button.
    EXPECT_EQ(taps.clicked, 2);
    Touch(PointerPhase::Down, centre);
    Touch(PointerPhase::Up, centre);
    // The object is gone by now, so the second tap finds no button and the count stays.
    EXPECT_EQ(taps.clicked, 2);
}

TEST_F(EventTest, TheInputsFirstFingerReachesControlsAndOthersDoNot) {
    Object& root = MakeCanvas();
    auto& button = MakeBox(root, "Go", {0.5f, 0.5f}, {300, 120}).AddComponent<Button>();
    Taps taps;
    taps.Watch(button);
    Input input;
    EventSystem::UseInput(&input);
    const glm::vec2 centre = kReferenceSize * 0.5f, aside{100, 100};
    const PointerId second{1, 1};
    // Plays one frame of real input: events go in between BeginFrame and the step of the world,
    // where the event system reads them from the Input it was given.
    auto frame = [&](std::initializer_list<InputEvent> events) {
        input.BeginFrame();
        for (const auto& e : events) input.Apply(e);
        Run();
    };
    using Type = InputEvent::Type;
    frame({{.type = Type::PointerDown, .pointer = kMousePointer, .position = centre}});
    EXPECT_TRUE(EventSystem::IsFingerOverControl(0));
    // A second finger beside it and away again: the game's, not the button's.
    frame({{.type = Type::PointerDown, .pointer = second, .position = aside}});
    EXPECT_FALSE(EventSystem::IsFingerOverControl(1));
    frame({{.type = Type::PointerUp, .pointer = second, .position = aside}});
    frame({{.type = Type::PointerUp, .pointer = kMousePointer, .position = centre}});
    // The second finger's release must not end the first finger's press, and its touch must not
    // add a press of its own.
    EXPECT_EQ(taps.clicked, 1);
    EXPECT_EQ(taps.pressed, 1);
    frame({});
    // The input is a local of this test and the event system was handed its address, so it is
    // detached before it goes out of scope.
    EventSystem::UseInput(nullptr);
}

TEST_F(EventTest, ALinkInALabelTakesOnlyTapsOnIt) {
    Object& root = MakeCanvas();
    Object& object = MakeBox(root, "Button", {0.5f, 0.5f}, {1000, 200});
    auto& button = object.AddComponent<Button>();
    Object& label = Object::Create("Label", &object);
    RectOf(label).Stretch();
    auto& text = label.AddComponent<Text>().SetText(R"(Read <link="rules">the rules</link>)").SetFontSize(80);
    text.SetAnchor(TextAnchor::Left);
    std::vector<std::string> links;
    Taps taps;
    taps.Watch(button);
    text.LinkClicked.Subscribe(taps, [&](const std::string& id) { links.push_back(id); });
    Run();

    const Rect box = RectOf(label).CanvasRect();
    // Taps at a distance from the label's left edge, halfway up. Canvas positions can be fed as
    // screen positions because the fixture's screen has the reference size.
    auto tap = [&](float x) {
        Touch(PointerPhase::Down, {box.min.x + x, box.Center().y});
        Touch(PointerPhase::Up, {box.min.x + x, box.Center().y});
    };
    // The text starts at the label's left edge, so its preferred width is also where its last
    // letter ends, and 60 back from there is inside the link.
    tap(text.PreferredWidth() - 60);  // on "rules"
    EXPECT_EQ(links, std::vector<std::string>{"rules"});
    EXPECT_EQ(taps.clicked, 0);
    tap(40);                // on "Read"
    tap(box.Width() - 40);  // past the text
    EXPECT_EQ(links.size(), 1u);
    // Both taps off the link went up to the button behind the label, while the tap on the link did
    // not count as a click.
    EXPECT_EQ(taps.clicked, 2);
}

// A 400 x 400 view at the centre over a column of 2000, with a button at its top.
class ScrollTest : public test::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        Object& root = MakeCanvas();
        Object& viewObject = MakeBox(root, "View", {0.5f, 0.5f}, {400, 400});
        viewObject.AddComponent<RectMask>();
        Object& contentObject = Object::Create("Content", &viewObject);
        // Anchored along the view's top edge with its pivot at the top, the content has y = 0 when
        // its top meets the view's. Moving up raises y, to at most 2000 - 400 = 1600 at the bottom
        // end.
        content = &RectOf(contentObject).SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({0, 2000});
        contentObject.AddComponent<Panel>();
        Object& item = MakeBox(contentObject, "Item", {0.5f, 1}, {300, 100}, {0, -100});
        button = &item.AddComponent<Button>();
        taps.Watch(*button);
        view = &viewObject.AddComponent<ScrollView>();
        view->SetContent(*content).SetAxes(false, true);
        Run();
    }

    glm::vec2 centre = kReferenceSize * 0.5f;
    RectTransform* content = nullptr;
    ScrollView* view = nullptr;
    Button* button = nullptr;
    Taps taps;
};

TEST_F(ScrollTest, ADragScrollsAndCancelsThePress) {
    // The item's centre is 100 below the content's top, and the view's top is 200 above the
    // centre, so the item starts 100 above it.
    const glm::vec2 onItem = centre + glm::vec2(0, 100);
    Touch(PointerPhase::Down, onItem);
    EXPECT_TRUE(button->IsHeld());
    Touch(PointerPhase::Move, onItem + glm::vec2(0, EventSystem::kDragThreshold * 0.5f));
    EXPECT_TRUE(button->IsHeld()) << "a small wobble is still a tap";
    EXPECT_EQ(content->AnchoredPosition().y, 0);
    for (int i = 1; i <= 10; ++i) Touch(PointerPhase::Move, onItem + glm::vec2(0, 30.0f * i));
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(taps.released, 1);
    // The content follows the finger's whole way of 300; the distance spent on passing the
    // threshold is not lost.
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);
    Touch(PointerPhase::Up, onItem + glm::vec2(0, 300));
    EXPECT_EQ(taps.clicked, 0);
    // Released was raised when the drag took over, so lifting the finger must not raise it again.
    EXPECT_EQ(taps.released, 1);
}

TEST_F(ScrollTest, AFlickRunsOnAndSlowsDown) {
    // 60 units a frame is 3600 a second.
    Swipe(centre - glm::vec2(0, 150), centre + glm::vec2(0, 150), 5);
    const float released = content->AnchoredPosition().y;
    // The finger rests during the frame of its release, and the speed of the moves before it must
    // survive that.
    const float speed = view->Velocity().y;
    EXPECT_GT(speed, 1500);
    Run(10);
    const float afterTen = content->AnchoredPosition().y;
    // Ten frames are a sixth of a second, so this asks for an average of over 600 a second after
    // the release.
    EXPECT_GT(afterTen, released + 100);
    EXPECT_LT(view->Velocity().y, speed);
    RunSeconds(4);
    EXPECT_EQ(view->Velocity().y, 0);
    const float rest = content->AnchoredPosition().y;
    EXPECT_GT(rest, afterTen);
    // The column is 2000 high in a view of 400, so 1600 is the furthest it can rest.
    EXPECT_LE(rest, 1600 + 1e-3f);
    Run(5);
    EXPECT_EQ(content->AnchoredPosition().y, rest);
}

TEST_F(ScrollTest, PastTheEdgeItStretchesAndSpringsBack) {
    // Dragged down past the top: it gives less than the finger moved, then returns.
    Touch(PointerPhase::Down, centre);
    for (int i = 1; i <= 10; ++i) Touch(PointerPhase::Move, centre - glm::vec2(0, 30.0f * i));
    const float stretched = content->AnchoredPosition().y;
    EXPECT_LT(stretched, -20);
    EXPECT_GT(stretched, -300);
    Touch(PointerPhase::Up, centre - glm::vec2(0, 300));
    RunSeconds(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
    EXPECT_EQ(view->EdgeOffset(), glm::vec2(0));

    // The wheel moves within the edges, and normalized positions go both ways (1 is the top).
    EventSystem::FeedWheel({0, -3}, centre);
    Run();
    // Three steps down the wheel move the content by 240, so a step is 80 units.
    EXPECT_NEAR(content->AnchoredPosition().y, 240, 1e-3f);
    // At 80 a step this would be 8000 units, far past the top, so it shows that the wheel stops at
    // the edge without stretching.
    EventSystem::FeedWheel({0, 100}, centre);
    Run();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(view->NormalizedPosition().y, 1, 1e-5f);
    view->SetNormalizedPosition({0, 0.25f});
    // 1 is the top and 0 the bottom, so 0.25 is three quarters of the way down: 0.75 * 1600 =
    // 1200.
    EXPECT_NEAR(content->AnchoredPosition().y, 1200, 1e-3f);
    // The [0] only turns the component pointer into the reference that ScrollTo takes.
    view->ScrollTo(button->GetObject().GetComponent<RectTransform>()[0]);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1e-3f) << "the top item can come no lower than the edge";
}

}  // namespace
}  // namespace engine::ui
