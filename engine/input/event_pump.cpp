/*
 * Gathers a frame's happenings from two sources, injected events and SDL's queue, and sorts them
 * into two outlets. Pump starts the input's frame, replays the injected list, then drains SDL;
 * touches, keys, wheel and text go through one Handle to Input::Apply, while application events go
 * through the other into the returned list. SDL's pointer positions are turned into bottom-left
 * pixels by Screen on the way, whereas injected positions are passed on as given. The last window
 * id is kept between calls.
 */
#include "engine/input/event_pump.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine {
namespace {

using Type = InputEvent::Type;

// Window points to drawable pixels, flipped so that y grows upward from the bottom-left corner.
struct Screen {
    // Both start at 1 by 1 so that FromPoints has a divisor other than zero when there is no
    // window to measure.
    glm::vec2 points{1, 1};
    glm::vec2 pixels{1, 1};

    // With 360x640 points and 720x1280 pixels the scale is 2, so point (90, 160) becomes (180,
    // 1280 - 320) = (180, 960).
    glm::vec2 FromPoints(float x, float y) const {
        glm::vec2 scale = pixels / points;
        return {x * scale.x, pixels.y - y * scale.y};
    }
    glm::vec2 FromFraction(float x, float y) const { return {x * pixels.x, (1 - y) * pixels.y}; }
};

Screen ScreenOf(SDL_Window* window) {
    Screen screen;
    if (!window) return screen;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) screen = {{float(w), float(h)}, {float(pw), float(ph)}};
    return screen;
}

// The keycode's name follows the keyboard layout; the scancode's, which names the physical place,
// steps in when the first is null or blank.
std::string KeyName(const SDL_Keysym& key) {
    const char* name = SDL_GetKeyName(key.sym);
    if (!name || !*name) name = SDL_GetScancodeName(key.scancode);
    return name ? name : "";
}

}  // namespace

std::vector<AppEvent> EventPump::Pump() {
    // Has to come first: BeginFrame clears the presses, wheel and text of the last frame, and
    // would wipe those of events applied before it.
    _input.BeginFrame();
    std::vector<AppEvent> events;
    auto injected = std::move(_injected);
    _injected.clear();
    for (auto& event : injected) event.isApp ? Handle(event.app, events) : Handle(event.input);

    SDL_Event event;
    // Id 0 falls back to the last window that an event named. The result may be null, which
    // ScreenOf and the resize case allow for.
    auto windowOf = [&](Uint32 id) {
        if (id) _lastWindowId = id;
        return SDL_GetWindowFromID(id ? id : _lastWindowId);
    };
    auto pointer = [&](Type type, PointerId id, glm::vec2 position) {
        Handle(InputEvent{.type = type, .pointer = id, .position = position});
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: Handle(AppEvent{AppEvent::Type::QuitRequested}, events); break;
            case SDL_APP_DIDENTERBACKGROUND: Handle(AppEvent{AppEvent::Type::Paused}, events); break;
            case SDL_APP_DIDENTERFOREGROUND: Handle(AppEvent{AppEvent::Type::Resumed}, events); break;
            case SDL_WINDOWEVENT: {
                auto window = windowOf(event.window.windowID);
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: Handle(AppEvent{AppEvent::Type::QuitRequested}, events); break;
                    case SDL_WINDOWEVENT_MINIMIZED: Handle(AppEvent{AppEvent::Type::Minimised}, events); break;
                    case SDL_WINDOWEVENT_RESTORED: Handle(AppEvent{AppEvent::Type::Restored}, events); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: Handle(AppEvent{AppEvent::Type::FocusLost}, events); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Handle(AppEvent{AppEvent::Type::FocusGained}, events); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // SDL's data1 and data2 are in window units; they remain only when the
                        // window can't be found. A 360x640 window at scale 2 reports 720x1280.
                        glm::ivec2 size{event.window.data1, event.window.data2};
                        if (window) SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
                        Handle(AppEvent{AppEvent::Type::Resized, size}, events);
                        break;
                    }
                }
                break;
            }
            // A touch screen's fingers also arrive as mouse events, and the mouse as a touch device's:
            // each is taken once, from its own kind of event.
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer(Type::PointerMove, kMousePointer,
                        ScreenOf(windowOf(event.motion.windowID)).FromPoints(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons are dropped, since kMousePointer stands for a single finger and a
                // right click would press or lift it.
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, kMousePointer,
                        ScreenOf(windowOf(event.button.windowID)).FromPoints(event.button.x, event.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A flipped wheel reports its amounts negated, so -0.5 becomes 0.5 and Input sees
                // one convention for direction.
                float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                Handle(InputEvent{.type = Type::Wheel,
                                  .position = flip * glm::vec2(event.wheel.preciseX, event.wheel.preciseY)});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                Type type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                            : event.type == SDL_FINGERUP ? Type::PointerUp
                                                         : Type::PointerMove;
                // Device and finger number together tell fingers apart, as two touch devices may
                // use the same number.
                pointer(type, {event.tfinger.touchId, event.tfinger.fingerId},
                        ScreenOf(windowOf(event.tfinger.windowID)).FromFraction(event.tfinger.x, event.tfinger.y));
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat) break;
                Handle(InputEvent{.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp,
                                  .text = KeyName(event.key.keysym)});
                break;
            case SDL_TEXTINPUT: Handle(InputEvent{.type = Type::Text, .text = event.text.text}); break;
        }
    }
    return events;
}

void EventPump::Handle(const InputEvent& event) {
    _input.Apply(event);
}

// The duplicate check spans one Pump: a close and a quit drained together give one request, but in
// two Pumps they give two.
void EventPump::Handle(const AppEvent& app, std::vector<AppEvent>& events) {
    // Closing the last window also brings SDL's own quit: one request is enough.
    if (app.type == AppEvent::Type::QuitRequested && std::find(events.begin(), events.end(), app) != events.end())
        return;
    // A finger down when the app goes away would otherwise stay down for good.
    if (app.type == AppEvent::Type::FocusLost || app.type == AppEvent::Type::Minimised ||
        app.type == AppEvent::Type::Paused)
        _input.CancelTouches();
    events.push_back(app);
}

// Returns at once when injected events wait, as SDL knows nothing of them. The null event leaves
// what arrives in SDL's queue for Pump. 0.25 becomes 250 ms; a negative time is raised to 0
// because SDL takes -1 as no limit.
void EventPump::Wait(double seconds) {
    if (!_injected.empty()) return;
    SDL_WaitEventTimeout(nullptr, std::max(0, int(seconds * 1000)));
}

void EventPump::InjectTouchDown(glm::vec2 position) {
    // Kept because InjectTouchUp takes no position and lifts the finger where it last was.
    _injectedPosition = position;
    _injected.push_back({InputEvent{.type = Type::PointerDown, .pointer = kInjectedPointer, .position = position}});
}

void EventPump::InjectTouchMove(glm::vec2 position) {
    _injectedPosition = position;
    _injected.push_back({InputEvent{.type = Type::PointerMove, .pointer = kInjectedPointer, .position = position}});
}

void EventPump::InjectTouchUp() {
    _injected.push_back(
        {InputEvent{.type = Type::PointerUp, .pointer = kInjectedPointer, .position = _injectedPosition}});
}

// Both events reach Input in the same Pump; Input holds the release back, so the press shows for a
// frame first.
void EventPump::InjectKey(std::string_view name) {
    _injected.push_back({InputEvent{.type = Type::KeyDown, .text = std::string(name)}});
    _injected.push_back({InputEvent{.type = Type::KeyUp, .text = std::string(name)}});
}

void EventPump::InjectPause() {
    _injected.push_back({.app = {AppEvent::Type::Paused}, .isApp = true});
}
void EventPump::InjectResume() {
    _injected.push_back({.app = {AppEvent::Type::Resumed}, .isApp = true});
}

}  // namespace engine
