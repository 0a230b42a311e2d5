/*
 * Keeps the touches and keys that a frame shows. BeginFrame drops finished touches, resets the
 * per-frame values and replays _waiting through Apply; Apply then takes the new events and puts
 * into _waiting a step that would hide one still on show. _touches, _pointers and _framePositions
 * share an index, so an entry is added to or removed from all three together.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

using Type = InputEvent::Type;

// The unsigned cast is needed because tolower is undefined for a negative char other than EOF.
std::string KeyOf(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

bool IsPointer(Type type) {
    return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp ||
           type == Type::PointerCancel;
}

bool IsKey(Type type) {
    return type == Type::KeyDown || type == Type::KeyUp;
}

bool Finished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

bool Input::KeyPressed(std::string_view name) const {
    return _pressed.contains(KeyOf(name));
}
bool Input::KeyHeld(std::string_view name) const {
    return _held.contains(KeyOf(name));
}
bool Input::KeyReleased(std::string_view name) const {
    return _released.contains(KeyOf(name));
}

// Looks by id, not by place: if finger 0 lifts while finger 1 stays, the next finger gets id 0 but
// sits last in the list.
const Touch* Input::PrimaryTouch() const {
    for (const Touch& touch : _touches)
        if (touch.fingerId == 0) return &touch;
    return nullptr;
}

bool Input::MouseButton() const {
    const Touch* touch = PrimaryTouch();
    return touch && !Finished(touch->phase);
}
bool Input::MouseButtonDown() const {
    const Touch* touch = PrimaryTouch();
    return touch && touch->phase == TouchPhase::Began;
}
bool Input::MouseButtonUp() const {
    const Touch* touch = PrimaryTouch();
    return touch && Finished(touch->phase);
}
glm::vec2 Input::PointerPosition() const {
    const Touch* touch = PrimaryTouch();
    return touch ? touch->position : _mousePosition;
}

void Input::BeginFrame() {
    // Runs backwards so that an erase leaves the indices still to visit unchanged.
    for (int i = TouchCount() - 1; i >= 0; --i) {
        if (!Finished(_touches[i].phase)) continue;
        _touches.erase(_touches.begin() + i);
        _pointers.erase(_pointers.begin() + i);
        _framePositions.erase(_framePositions.begin() + i);
    }
    for (size_t i = 0; i < _touches.size(); ++i) {
        // Leaving Began here is what lets a waiting release through in the replay below.
        _touches[i].phase = TouchPhase::Stationary;
        _touches[i].delta = {};
        _framePositions[i] = _touches[i].position;
    }
    _pressed.clear();
    _released.clear();
    _wheel = {};
    _text.clear();

    // Moved out first because Apply may queue events again. Down, up, down, up of one finger in
    // one frame shows as Began, Ended, Began, Ended over four frames.
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& event : waiting) Apply(event);
}

// An event waits behind an earlier waiting one of the same finger or key, so their order holds.
bool Input::Waits(const InputEvent& event) const {
    return std::any_of(_waiting.begin(), _waiting.end(), [&](const InputEvent& earlier) {
        if (IsPointer(event.type)) return IsPointer(earlier.type) && earlier.pointer == event.pointer;
        return IsKey(earlier.type) && KeyOf(earlier.text) == KeyOf(event.text);
    });
}

void Input::Apply(const InputEvent& event) {
    // Wheel and text never wait: they add up within the frame.
    if ((IsPointer(event.type) || IsKey(event.type)) && Waits(event)) {
        _waiting.push_back(event);
        return;
    }
    switch (event.type) {
        case Type::Wheel: _wheel += event.position; break;
        case Type::Text: _text += event.text; break;
        case Type::KeyDown:
        case Type::KeyUp: ApplyKey(event); break;
        default: ApplyPointer(event); break;
    }
}

void Input::ApplyPointer(const InputEvent& event) {
    // Set before the touch is looked up, so the position also follows the mouse with no button
    // down.
    if (event.pointer == kMousePointer) _mousePosition = event.position;
    int index = Find(event.pointer);
    if (event.type == Type::PointerDown) {
        // The same finger's last touch is still being shown ending.
        if (index >= 0 && Finished(_touches[index].phase)) _waiting.push_back(event);
        if (index >= 0) return;
        _touches.push_back({.fingerId = FreeFingerId(), .position = event.position, .phase = TouchPhase::Began});
        _pointers.push_back(event.pointer);
        _framePositions.push_back(event.position);
        return;
    }
    if (index < 0 || Finished(_touches[index].phase)) return;
    Touch& touch = _touches[index];
    bool ends = event.type == Type::PointerUp || event.type == Type::PointerCancel;
    if (ends && touch.phase == TouchPhase::Began) {
        _waiting.push_back(event);
        return;
    }
    touch.position = event.position;
    // Measured from the frame's start, not from the last event: 100 to 110 to 130 gives 30, and a
    // later return to 100 counts as Stationary.
    touch.delta = touch.position - _framePositions[index];
    if (ends)
        touch.phase = event.type == Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
    else if (touch.phase != TouchPhase::Began)
        touch.phase = touch.delta == glm::vec2() ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Input::ApplyKey(const InputEvent& event) {
    auto key = KeyOf(event.text);
    if (event.type == Type::KeyDown) {
        // A press after this frame's release waits, or both would show at once. A press of a key
        // already held changes nothing.
        if (_released.contains(key))
            _waiting.push_back(event);
        else if (_held.insert(key).second)
            _pressed.insert(key);
        return;
    }
    if (!_held.contains(key)) return;
    // The release waits a frame so that KeyHeld is true in the frame of the press.
    if (_pressed.contains(key)) {
        _waiting.push_back(event);
        return;
    }
    _held.erase(key);
    _released.insert(key);
}

// Goes through Apply, so a touch still in its Began frame has its cancel queued for the next one.
void Input::CancelTouches() {
    auto pointers = _pointers;
    for (auto pointer : pointers) {
        int index = Find(pointer);
        Apply({.type = Type::PointerCancel, .pointer = pointer, .position = _touches[index].position});
    }
}

int Input::Find(PointerId pointer) const {
    auto found = std::find(_pointers.begin(), _pointers.end(), pointer);
    return found == _pointers.end() ? -1 : int(found - _pointers.begin());
}

// With ids 0 and 2 taken it returns 1; a finished touch keeps its id until BeginFrame removes it.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == id; })) return id;
}

}  // namespace engine
