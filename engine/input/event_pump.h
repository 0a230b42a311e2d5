#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input.h"

namespace engine {

// What happened to the application since the last frame.
struct AppEvent {
    enum class Type {
        QuitRequested,  // the window was closed, or SIGINT or SIGTERM came
        Minimised,
        Restored,
        FocusLost,
        FocusGained,
        Resized,  // size holds the drawable's new size in pixels
        Paused,   // the system sent the app to the background, as a phone does
        Resumed,
    };
    Type type = Type::QuitRequested;
    glm::ivec2 size{};
    bool operator==(const AppEvent&) const = default;
};

// The frame loop's one call for the outside world: once a frame, Pump() starts the input's new frame,
// drains the system's events into it and returns the application events of the frame, in order.
//
// The test driver's injected events wait here until the next Pump() and then take the path of the
// system's own: an injected touch is a finger of its own, an injected key a press and a release.
class EventPump {
public:
    explicit EventPump(Input& input) : _input(input) {}

    std::vector<AppEvent> Pump();
    // Blocks until the system has an event or the time is up; for a paused app, which should leave the
    // processor idle.
    void Wait(double seconds);

    // Positions are in pixels, from the bottom-left corner with y up.
    void InjectTouchDown(glm::vec2 position);
    void InjectTouchMove(glm::vec2 position);
    void InjectTouchUp();
    void InjectKey(std::string_view name);
    void InjectPause();
    void InjectResume();

private:
    // An injected event: an input event, or an application event when isApp.
    struct Injected {
        InputEvent input;
        AppEvent app{};
        bool isApp = false;
    };

    void Handle(const InputEvent& event);
    void Handle(const AppEvent& event, std::vector<AppEvent>& events);

    Input& _input;
    std::vector<Injected> _injected;
    glm::vec2 _injectedPosition{};
    unsigned _lastWindowId = 0;  // for events that name no window
};

}  // namespace engine
