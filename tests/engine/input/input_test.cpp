/*
 * Drives Input with hand-made events, without SDL or a window, and checks the state it reports.
 * The order is the same throughout: BeginFrame, then Apply for that frame's events, then the
 * queries. Events that come too fast to be seen, such as a down and an up in one frame, are spread
 * over the following frames, so many tests run extra frames without events. Touches, keys, wheel,
 * text and the mouse view of the first finger are covered in turn.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Type = InputEvent::Type;
// A pointer different from kMousePointer, so both can be down together.
constexpr PointerId kFinger{7, 1};

// Stands for the mouse unless another pointer is given.
InputEvent Pointer(Type type, glm::vec2 position, PointerId pointer = kMousePointer) {
    return {.type = type, .pointer = pointer, .position = position};
}
InputEvent Key(Type type, const char* name) {
    return {.type = type, .text = name};
}

// The phases of the touches, frame by frame, for the events given to each frame.
// extraFrames follow with no events.
std::vector<std::vector<TouchPhase>> Phases(const std::vector<std::vector<InputEvent>>& frames, int extraFrames) {
    Input input;
    std::vector<std::vector<TouchPhase>> seen;
    // The extra frames let delayed phases come out and show when the touches are gone.
    for (size_t i = 0; i < frames.size() + extraFrames; ++i) {
        input.BeginFrame();
        if (i < frames.size())
            for (auto& event : frames[i]) input.Apply(event);
        // A frame without touches still gets an empty list, so the lists line up with the frames.
        seen.emplace_back();
        for (auto& touch : input.Touches()) seen.back().push_back(touch.phase);
    }
    return seen;
}

TEST(Input, EveryTouchIsSeenBeganAndEndedEvenWithinOneFrame) {
    using P = TouchPhase;
    using Frames = std::vector<std::vector<TouchPhase>>;
    auto down = Pointer(Type::PointerDown, {10, 10});
    auto move = Pointer(Type::PointerMove, {12, 10});
    auto up = Pointer(Type::PointerUp, {12, 10});
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> frames;
        Frames phases;
    };
    // Each case lists the events per frame and the phases expected per frame. In a drag within one
    // frame the move gets no phase of its own: Began is followed by Ended. A second tap in the
    // same frame waits until the first has shown its end, so two taps take four frames.
    const Case cases[] = {
        {"drag", {{down}, {move}, {}, {up}}, {{P::Began}, {P::Moved}, {P::Stationary}, {P::Ended}, {}}},
        {"tap in one frame", {{down, up}}, {{P::Began}, {P::Ended}, {}}},
        {"drag in one frame", {{down, move, up}}, {{P::Began}, {P::Ended}, {}}},
        {"two taps in one frame", {{down, up, down, up}}, {{P::Began}, {P::Ended}, {P::Began}, {P::Ended}, {}}},
        {"move to the same place",
         {{down}, {Pointer(Type::PointerMove, {10, 10})}},
         {{P::Began}, {P::Stationary}, {P::Stationary}}},
        {"up without down", {{up}, {move}}, {{}, {}, {}}},
        {"mouse and finger",
         {{down, Pointer(Type::PointerDown, {5, 5}, kFinger)}, {up}},
         {{P::Began, P::Began}, {P::Ended, P::Stationary}, {P::Stationary}}},
    };
    // phases is never shorter than frames in the table; the difference is the number of empty
    // frames to run.
    for (auto& c : cases) EXPECT_EQ(Phases(c.frames, int(c.phases.size() - c.frames.size())), c.phases) << c.name;
}

TEST(Input, TouchHasPositionDeltaAndTheLowestFreeFingerId) {
    Input input;
    input.BeginFrame();
    // The finger lands before the mouse, so it takes id 0: ids go by order of arrival, not by kind
    // of pointer.
    input.Apply(Pointer(Type::PointerDown, {100, 200}, kFinger));
    input.Apply(Pointer(Type::PointerDown, {300, 400}));
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).delta, glm::vec2(0, 0));

    input.BeginFrame();
    // Several moves in one frame add up: 10 + 5 across and -10 - 5 upwards give (15, -15),
    // measured from where the last frame ended.
    input.Apply(Pointer(Type::PointerMove, {110, 190}, kFinger));
    input.Apply(Pointer(Type::PointerMove, {115, 185}, kFinger));
    input.Apply(Pointer(Type::PointerUp, {115, 185}, kFinger));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(115, 185));
    EXPECT_EQ(input.GetTouch(0).delta, glm::vec2(15, -15));
    // The finger's moves leave the mouse's own position alone.
    EXPECT_EQ(input.MousePosition(), glm::vec2(300, 400));

    // The finger's id is free again once its touch is gone.
    input.BeginFrame();
    input.Apply(Pointer(Type::PointerDown, {1, 2}, kFinger));
    // The mouse touch, still held, moves up to index 0 but keeps id 1, so an index can't stand in
    // for a finger's id.
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    // Two touches, so index 2 is one past the end.
    EXPECT_THROW(input.GetTouch(2), std::out_of_range);

    // The finger that came down in this frame shows Began first.
    input.CancelTouches();
    // The mouse touch was seen in earlier frames and can be cancelled at once; the new finger
    // shows its cancellation a frame later.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    input.BeginFrame();
    // The cancelled mouse touch has had its one frame and is gone, which leaves the finger.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, KeysArePressedHeldAndReleasedOneFrameEach) {
    struct State {
        bool pressed, held, released;
        // Lets EXPECT_EQ compare whole lists of states.
        bool operator==(const State&) const = default;
    };
    // Runs count frames on a new Input; frames beyond the given ones have no events.
    auto run = [](const std::vector<std::vector<InputEvent>>& frames, size_t count) {
        Input input;
        std::vector<State> states;
        for (size_t i = 0; i < count; ++i) {
            input.BeginFrame();
            if (i < frames.size())
                for (auto& event : frames[i]) input.Apply(event);
            // Three spellings of one name, so the lookup must ignore case.
            states.push_back({input.KeyPressed("ESCAPE"), input.KeyHeld("escape"), input.KeyReleased("Escape")});
        }
        return states;
    };
    auto down = Key(Type::KeyDown, "Escape"), up = Key(Type::KeyUp, "Escape");
    // A key counts as held in the frame it is pressed, but no longer in the frame it is released.
    State none{false, false, false}, pressed{true, true, false}, held{false, true, false}, released{false, false, true};
    EXPECT_EQ(run({{down}, {}, {up}}, 4), (std::vector<State>{pressed, held, released, none}));
    // Press and release in one frame are shown in two, so a quick tap isn't lost.
    EXPECT_EQ(run({{down, up}}, 3), (std::vector<State>{pressed, released, none}));
    EXPECT_EQ(run({{down, up, down, up}}, 5), (std::vector<State>{pressed, released, pressed, released, none}));
    // A repeated down while held is not a second press, and an up for a key already up does
    // nothing.
    EXPECT_EQ(run({{down, down}, {up, up}}, 3), (std::vector<State>{pressed, released, none}));
}

TEST(Input, WheelAndTextLastOneFrame) {
    Input input;
    input.BeginFrame();
    input.Apply({.type = Type::Wheel, .position = {0, 1}});
    // Wheel steps within a frame add up: 0 + 0.5 across, 1 + 1 along.
    input.Apply({.type = Type::Wheel, .position = {0.5f, 1}});
    input.Apply({.type = Type::Text, .text = "sh"});
    // One character in two UTF-8 bytes, which must be appended unchanged.
    input.Apply({.type = Type::Text, .text = "\xC3\xA9"});
    EXPECT_EQ(input.Wheel(), glm::vec2(0.5f, 2));
    EXPECT_EQ(input.Text(), "sh\xC3\xA9");
    input.BeginFrame();
    EXPECT_EQ(input.Wheel(), glm::vec2(0, 0));
    EXPECT_EQ(input.Text(), "");
}

TEST(Input, TheFirstFingerIsTheMouseButtonWhateverMovesIt) {
    Input input;
    struct Frame {
        std::vector<InputEvent> events;
        bool down, held, up;
        glm::vec2 pointer;
    };
    // The frames share one Input, so each continues from the state before it. A finger that lands
    // takes over the pointer from the mouse at (5, 5); a second finger at (90, 90) neither moves
    // it nor presses again, and its lifting isn't a button up. When the first finger lifts, the
    // pointer stays at (30, 20) for that frame and then returns to the mouse.
    const Frame frames[] = {
        {{Pointer(Type::PointerMove, {5, 5})}, false, false, false, {5, 5}},
        {{Pointer(Type::PointerDown, {10, 20}, kFinger)}, true, true, false, {10, 20}},
        {{Pointer(Type::PointerMove, {30, 20}, kFinger), Pointer(Type::PointerDown, {90, 90}, {8, 1})},
         false,
         true,
         false,
         {30, 20}},
        {{Pointer(Type::PointerUp, {30, 20}, {8, 1})}, false, true, false, {30, 20}},
        {{Pointer(Type::PointerUp, {30, 20}, kFinger)}, false, false, true, {30, 20}},
        {{}, false, false, false, {5, 5}},
    };
    int index = 0;
    for (const Frame& frame : frames) {
        input.BeginFrame();
        for (const auto& event : frame.events) input.Apply(event);
        EXPECT_EQ(input.MouseButtonDown(), frame.down) << "frame " << index;
        EXPECT_EQ(input.MouseButton(), frame.held) << "frame " << index;
        EXPECT_EQ(input.MouseButtonUp(), frame.up) << "frame " << index;
        EXPECT_EQ(input.PointerPosition(), frame.pointer) << "frame " << index;
        ++index;
    }
}

}  // namespace
}  // namespace engine
