/*
 * Puts hand-made SDL events into SDL's own queue and checks what EventPump turns them into. Pump
 * carries pointer and key events into the Input it was built with and returns window and system
 * events as a list of AppEvents. Nothing pushed or injected shows before the next Pump, which also
 * starts a new input frame, so phases and key presses have to be checked between one Pump and the
 * next. Positions go in as SDL gives them, from the top left, and come out in pixels from the
 * bottom left.
 */
#include "engine/input/event_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Width and height differ, so a mix-up of the axes when scaling a finger's position would show.
constexpr int kWidth = 90, kHeight = 160;

// A hidden window of SDL's offscreen driver, whose events the tests push as the system would.
class EventPumpTest : public testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen when the video subsystem starts, so the hint has to come first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window = SDL_CreateWindow("input", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        _pump.Pump();  // whatever the window's creation sent
    }
    void TearDown() override {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // x and y are window pixels from the top. which tells a real mouse from SDL_TOUCH_MOUSEID, the
    // mouse events SDL makes out of touches.
    void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events use different members of the SDL_Event union, so the type
        // decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            event.motion = {.type = type, .windowID = SDL_GetWindowID(_window), .which = which, .x = x, .y = y};
        } else {
            event.button = {.type = type,
                            .windowID = SDL_GetWindowID(_window),
                            .which = which,
                            .button = SDL_BUTTON_LEFT,
                            .state = Uint8(type == SDL_MOUSEBUTTONDOWN),
                            .x = x,
                            .y = y};
        }
        SDL_PushEvent(&event);
    }
    // x and y are fractions of the window, from 0 to 1. The default device and finger stay the
    // same between calls, so a down and a later up belong to one touch.
    void PushFinger(Uint32 type, float x, float y, SDL_TouchID device = 3, SDL_FingerID finger = 9) {
        SDL_Event event{};
        event.tfinger = {
            .type = type, .touchId = device, .fingerId = finger, .x = x, .y = y, .windowID = SDL_GetWindowID(_window)};
        SDL_PushEvent(&event);
    }
    void PushWindow(Uint8 what, int data1 = 0, int data2 = 0) {
        SDL_Event event{};
        event.window = {.type = SDL_WINDOWEVENT,
                        .windowID = SDL_GetWindowID(_window),
                        .event = what,
                        .data1 = data1,
                        .data2 = data2};
        SDL_PushEvent(&event);
    }
    void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    SDL_Window* _window = nullptr;
    Input _input;
    // Declared after _input because it is constructed from it; the tests read _input to see what
    // the pump did.
    EventPump _pump{_input};
};

TEST_F(EventPumpTest, MouseAndFingersBecomeTouchesInPixelsFromTheBottomLeft) {
    // 20 pixels from the top becomes 160 - 20 = 140 from the bottom.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    // 0.5 * 90 is 45 across, and 0.25 * 160 is 40 down, so 120 from the bottom.
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
    // The same finger again, as SDL's copy of it for the mouse, and the mouse as a touch device's.
    PushMouse(SDL_MOUSEBUTTONDOWN, 45, 40, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, 0.1f, 0.1f, SDL_MOUSE_TOUCHID, 0);
    _pump.Pump();
    // Four events but two touches: the copies SDL makes between mouse and touch are dropped, or
    // one press would count twice.
    ASSERT_EQ(_input.TouchCount(), 2);
    EXPECT_EQ(_input.GetTouch(0).position, glm::vec2(10, kHeight - 20));
    EXPECT_EQ(_input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(_input.GetTouch(1).position, glm::vec2(45, 120));
    EXPECT_EQ(_input.GetTouch(1).fingerId, 1);

    PushMouse(SDL_MOUSEMOTION, 15, 30);
    PushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    _pump.Pump();
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Moved);
    // The mouse went 10 pixels down the window, from 140 to 130 above the bottom, so y falls by
    // 10.
    EXPECT_EQ(_input.GetTouch(0).delta, glm::vec2(5, -10));
    EXPECT_EQ(_input.GetTouch(1).phase, TouchPhase::Ended);
    // The up event carries a new position, and the ended touch takes it: half of 160.
    EXPECT_EQ(_input.GetTouch(1).position, glm::vec2(45, 80));
    EXPECT_EQ(_input.MousePosition(), glm::vec2(15, kHeight - 30));
}

TEST_F(EventPumpTest, WindowAndSystemEventsBecomeAppEvents) {
    using T = AppEvent::Type;
    // Pressed and pumped beforehand, so there is a touch for the loss of focus to cancel.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    _pump.Pump();
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, kWidth, kHeight);
    Push(SDL_APP_DIDENTERBACKGROUND);
    Push(SDL_APP_DIDENTERFOREGROUND);
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    Push(SDL_QUIT);
    auto events = _pump.Pump();
    // One AppEvent for each event pushed, in the same order; Resized also carries the new size.
    EXPECT_EQ(events, (std::vector<AppEvent>{{T::FocusLost},
                                             {T::FocusGained},
                                             {T::Minimised},
                                             {T::Restored},
                                             {T::Resized, {kWidth, kHeight}},
                                             {T::Paused},
                                             {T::Resumed},
                                             {T::QuitRequested}}));
    // Losing the focus let go of the finger.
    ASSERT_EQ(_input.TouchCount(), 1);
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(EventPumpTest, InjectedEventsArriveAtTheNextPumpLikeTheSystems) {
    // Injected positions are already pixels from the bottom left, so (30, 40) arrives without a
    // flip.
    _pump.InjectTouchDown({30, 40});
    _pump.InjectTouchUp();
    _pump.InjectKey("Escape");
    // Injecting only queues; Input is untouched until Pump.
    EXPECT_EQ(_input.TouchCount(), 0);
    _pump.Pump();
    ASSERT_EQ(_input.TouchCount(), 1);
    // The up is waiting too, but a touch must be seen as Began for one frame, so Ended shows at
    // the Pump after.
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(_input.GetTouch(0).position, glm::vec2(30, 40));
    // One InjectKey gives both press and release, spread over two frames. Names match whatever
    // their case.
    EXPECT_TRUE(_input.KeyPressed("escape"));
    _pump.Pump();
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(_input.KeyReleased("escape"));

    _pump.InjectTouchDown({1, 2});
    _pump.InjectTouchMove({3, 4});
    // Touches go to Input and are not returned as app events.
    EXPECT_TRUE(_pump.Pump().empty());
    _pump.InjectPause();
    _pump.InjectResume();
    auto events = _pump.Pump();
    EXPECT_EQ(events, (std::vector<AppEvent>{{AppEvent::Type::Paused}, {AppEvent::Type::Resumed}}));
    // The pause cancels a held touch, which keeps the position of its last move, (3, 4).
    EXPECT_EQ(_input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(_input.GetTouch(0).position, glm::vec2(3, 4));

    // A real key goes by the same name.
    SDL_Event key{};
    key.key = {.type = SDL_KEYDOWN,
               .windowID = SDL_GetWindowID(_window),
               .state = SDL_PRESSED,
               .keysym = {.scancode = SDL_SCANCODE_ESCAPE, .sym = SDLK_ESCAPE}};
    SDL_PushEvent(&key);
    // A fresh press from SDL's keysym, as the injected key was released two tests of the queue
    // earlier.
    _pump.Pump();
    EXPECT_TRUE(_input.KeyPressed("Escape"));
}

}  // namespace
}  // namespace engine
