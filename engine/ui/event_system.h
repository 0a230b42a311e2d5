#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace engine {
class Input;
}

namespace engine::ui {

class Canvas;
class Graphic;

// One touch on its way through the controls. Positions are in canvas units of the canvas it was pressed on.
struct PointerEvent {
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};           // since the last event
    glm::vec2 screenPosition{0};  // pixels, bottom left, y up
    glm::vec2 scroll{0};          // the wheel, for OnScroll
    // Still a tap: no drag took it over. A release with this false is no click.
    bool eligibleForClick = true;
    // The press ended without a release: a drag took it over, or the touch was cancelled.
    bool cancelled = false;
};

// What a control does with touches. The touch goes to the topmost raycast target under it; each kind of event
// then goes to the nearest component up from that graphic that handles it.
class PressHandler {
public:
    virtual ~PressHandler() = default;
    // Whether this press is for it at all; a text with links takes only presses on a link.
    virtual bool AcceptsPress(const PointerEvent&) { return true; }
    virtual void OnPointerDown(PointerEvent&) {}
    // Also when a drag takes the touch over (cancelled then).
    virtual void OnPointerUp(PointerEvent&) {}
    // Released over the same control without a drag.
    virtual void OnPointerClick(PointerEvent&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent&) {}
};

enum class PointerPhase { Down, Move, Up, Cancel };

// A touch as the input gives it: the screen's pixels from the picture's bottom left, y up.
struct PointerSample {
    int id = 0;
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0};
};

struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 position{0};  // canvas units
};

// Routes the first finger to the controls of every canvas whose raycaster is on, once a frame before the
// components' frame step. Other fingers are the game's.
class EventSystem {
public:
    // A touch that moves farther than this (canvas units) from where it came down is a drag.
    static constexpr float kDragThreshold = 18;

    // Reads the first finger and the wheel from the input each frame (none: only what is fed).
    static void UseInput(const Input* input);
    // Queues what the input saw this frame; handled at the frame's canvas stage, in order.
    static void Feed(const PointerSample& sample);
    static void FeedWheel(glm::vec2 scroll, glm::vec2 position);
    // Handles what was fed, now (the frame loop calls it).
    static void Process();

    // The topmost raycast target under a point of the screen, across canvases.
    static std::optional<RaycastHit> Raycast(glm::vec2 screenPixels);
    // Whether the first finger is over a control, or is held on one since it came down: the game must not
    // act on such a touch itself.
    static bool IsPointerOverControl();
    static bool IsPointerOverControl(glm::vec2 screenPixels);
    // For a finger of the input: only the first one is routed to controls, so others never are.
    static bool IsFingerOverControl(int fingerId);

    // The controls that a tap would reach now (shown, on the screen, interactable and not covered), with the screen
    // point at their centre; for the test driver.
    struct Tappable {
        std::string name;
        glm::vec2 screenPosition{0};
    };
    static std::vector<Tappable> TappableControls();

    // Forgets the touch in hand, for tests and a change of scene.
    static void Reset();
};

}  // namespace engine::ui
