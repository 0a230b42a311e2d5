#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are in the drawable's pixels, from its bottom-left
// corner with y up; delta is the motion since the last frame.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{};
    glm::vec2 delta{};
    TouchPhase phase = TouchPhase::Began;
};

// What moves a finger: the mouse, the test driver's finger, or one finger of a touch device.
struct PointerId {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool operator==(const PointerId&) const = default;
};
inline constexpr PointerId kMousePointer{INT64_MIN, 0};
inline constexpr PointerId kInjectedPointer{INT64_MIN + 1, 0};

// One happening since the last frame, already in the game's terms. The event pump makes them from the
// system's events and from the test driver's.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Wheel, Text };
    Type type = Type::PointerMove;
    PointerId pointer{};
    glm::vec2 position{};  // pointer position in pixels, or the wheel's scroll
    std::string text;      // key name or typed text
};

// The input state that the game reads during a frame. Touches are listed in the order their fingers came
// down; a finger's id is the lowest one free when it came down, so the mouse alone, or a phone's first
// finger, is finger 0.
//
// Every change shows for at least one frame: a finger that comes down and goes up between two frames is
// Began in one frame and Ended in the next, and a key pressed and let go likewise; what cannot be shown
// yet waits for the next frame, in order.
class Input {
public:
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return int(_touches.size()); }
    // Throws std::out_of_range past the count.
    const Touch& GetTouch(int index) const { return _touches.at(index); }

    // Keys by name, in any case: "Escape", "Space", "A", "Return", "Left" ...
    bool KeyPressed(std::string_view name) const;
    bool KeyHeld(std::string_view name) const;
    bool KeyReleased(std::string_view name) const;

    // The mouse pointer, pressed or not, in the touches' pixels.
    glm::vec2 MousePosition() const { return _mousePosition; }
    // The primary button as a mouse-driven scene reads it: the first finger (finger 0), whichever device moves
    // it, so that a phone's finger and the test driver's work the same. Down and Up show for one frame each;
    // the button is held from its Down frame to the frame before its Up.
    bool MouseButton() const;
    bool MouseButtonDown() const;
    bool MouseButtonUp() const;
    // Where the first finger is while it is down, else the mouse pointer.
    glm::vec2 PointerPosition() const;
    // Scroll of this frame: x right, y away from the user.
    glm::vec2 Wheel() const { return _wheel; }
    // What was typed this frame, as UTF-8.
    const std::string& Text() const { return _text; }

    // Driven by the event pump: a new frame, then the events since the last one, in order.
    void BeginFrame();
    void Apply(const InputEvent& event);
    // Ends every touch as Canceled, as when the app loses focus with a finger down.
    void CancelTouches();

private:
    int Find(PointerId pointer) const;
    const Touch* PrimaryTouch() const;
    int FreeFingerId() const;
    bool Waits(const InputEvent& event) const;
    void ApplyPointer(const InputEvent& event);
    void ApplyKey(const InputEvent& event);

    std::vector<Touch> _touches;
    std::vector<PointerId> _pointers;        // beside _touches
    std::vector<glm::vec2> _framePositions;  // beside _touches: where each was when the frame began
    std::deque<InputEvent> _waiting;
    std::set<std::string, std::less<>> _held, _pressed, _released;
    glm::vec2 _mousePosition{};
    glm::vec2 _wheel{};
    std::string _text;
};

}  // namespace engine
