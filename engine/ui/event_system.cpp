/*
 * Queues touches and wheel turns and hands them to the controls beneath them. Process empties the
 * queue in order: Raycast finds the topmost graphic under a point, HandlerFor climbs from it to a
 * component that takes the event, and Send calls that component. One press is followed at a time,
 * and its state lasts from Down to Up, so later samples go to the handlers chosen at the start and
 * not to whatever lies under the finger by then. Raycasts rely on settled layout, which Process
 * refreshes first.
 */
#include "engine/ui/event_system.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// For a wheel turn just the sample's position and `scroll` count; its id and phase are fillers.
struct Queued {
    bool wheel = false;
    PointerSample sample;
    glm::vec2 scroll{0};
};

// The touch in hand. `press` and `drag` may be different components, such as a button inside a
// list that scrolls. `active` without `overControl` is a touch that came down beside the controls:
// it is still followed, but reaches none of them.
struct Press {
    bool active = false;
    int id = 0;
    Ref<Canvas> canvas;
    Ref<Component> press, drag;
    bool overControl = false;
    bool dragging = false;
    PointerEvent event;
};

struct EventState {
    const Input* input = nullptr;
    int inputFinger = -1;  // the input's finger that is routed, while it is down
    std::deque<Queued> queue;
    Press press;
    // Where the last handled sample or wheel turn was, used when no press is active.
    glm::vec2 lastPosition{0};
    bool hasPosition = false;
};

EventState& State() {
    static EventState state;
    return state;
}

// The far edges are outside: on a screen 1920 wide, x = 1919.5 is in and x = 1920 is out.
bool OnScreen(glm::vec2 pixels) {
    const glm::vec2 size(Canvas::ScreenSize());
    return pixels.x >= 0 && pixels.y >= 0 && pixels.x < size.x && pixels.y < size.y;
}

// A canvas without an enabled raycaster is still drawn, but rays pass through it to the canvases
// below.
bool HasRaycaster(const Canvas& canvas) {
    auto* raycaster = canvas.GetObject().GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->Enabled();
}

// The nearest component from the graphic up that handles T (and, for presses, takes this one).
template <class T>
Component* HandlerFor(Graphic& graphic, const PointerEvent& event) {
    // Climbs as far as the object that holds the canvas and includes it, so a handler on the
    // canvas object still gets what its children do not take.
    for (Object* o = &graphic.GetObject(); o; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* handler = dynamic_cast<T*>(component.get());
            if (!handler || !component->IsActiveAndEnabled()) continue;
            // The other handler types have no AcceptsPress, so the call must not be compiled for
            // them. A press that is refused goes on to the next handler up.
            if constexpr (std::is_same_v<T, PressHandler>)
                if (!handler->AcceptsPress(event)) continue;
            return component.get();
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// A null component gives a null handler, so Send quietly does nothing for an empty target.
template <class T>
T* As(const Ref<Component>& ref) {
    return dynamic_cast<T*>(ref.TryGet());
}

// Calls a handler; an exception in one control does not stop the others.
template <class T, class F>
void Send(const Ref<Component>& target, F&& call) {
    if (auto* handler = As<T>(target)) {
        try {
            call(*handler);
        } catch (const std::exception& e) {
            LogException(e, "a control's touch handler");
        }
    }
}

void Fill(PointerEvent& event, glm::vec2 screen, const Canvas* canvas) {
    const glm::vec2 position = canvas ? canvas->ScreenToCanvas(screen) : screen;
    // Must come before the position is overwritten: going from (10, 10) to (14, 10) gives a delta
    // of (4, 0).
    event.delta = position - event.position;
    event.position = position;
    event.screenPosition = screen;
}

// Picks both handlers for the whole touch. The press becomes active before the raycast, so a touch
// that hits nothing still occupies the slot until it lifts and cannot start a press by sliding
// onto a control.
void Down(const PointerSample& sample) {
    auto& press = State().press;
    press = Press{};
    press.active = true;
    press.id = sample.id;
    const auto hit = EventSystem::Raycast(sample.position);
    if (!hit) return;
    press.overControl = true;
    press.canvas = hit->canvas;
    // Filled in before HandlerFor, because AcceptsPress may look at where the press is.
    press.event.position = press.event.pressPosition = hit->position;
    press.event.screenPosition = sample.position;
    press.press = HandlerFor<PressHandler>(*hit->graphic, press.event);
    press.drag = HandlerFor<DragHandler>(*hit->graphic, press.event);
    Send<PressHandler>(press.press, [&](PressHandler& h) { h.OnPointerDown(press.event); });
}

// Begins a drag once the touch is far enough from where it came down, measured from the press
// point and not from the last sample. From (100, 100), a move to (110, 114) is about 17.2 units
// and no drag yet; (110, 115) is about 18.03 and starts one.
void Move(const PointerSample& sample) {
    auto& press = State().press;
    if (!press.active || sample.id != press.id || !press.overControl) return;
    Fill(press.event, sample.position, press.canvas.TryGet());
    if (!press.dragging && press.drag) {
        const glm::vec2 moved = press.event.position - press.event.pressPosition;
        if (glm::length(moved) >= EventSystem::kDragThreshold) {
            press.dragging = true;
            // A component that handles both kinds of event keeps its press when the drag begins.
            if (press.press && press.press != press.drag) {
                // The drag takes the touch over: the control that was pressed lets go without a click.
                press.event.eligibleForClick = false;
                press.event.cancelled = true;
                Send<PressHandler>(press.press, [&](PressHandler& h) { h.OnPointerUp(press.event); });
                // Cleared again, because the same event object goes on to the drag handler, whose
                // drag is not cancelled.
                press.event.cancelled = false;
                // Keeps Up from sending this control a second OnPointerUp.
                press.press = nullptr;
            }
            Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnBeginDrag(press.event); });
        }
    }
    // Not an alternative to the branch above: the sample that starts the drag sends OnBeginDrag
    // and then OnDrag.
    if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnDrag(press.event); });
}

void Up(const PointerSample& sample, bool cancelled) {
    auto& press = State().press;
    if (!press.active || sample.id != press.id) return;
    if (press.overControl) {
        Fill(press.event, sample.position, press.canvas.TryGet());
        press.event.cancelled = cancelled;
        if (cancelled) press.event.eligibleForClick = false;
        const Ref<Component> pressed = press.press;
        Send<PressHandler>(pressed, [&](PressHandler& h) { h.OnPointerUp(press.event); });
        if (pressed && press.event.eligibleForClick) {
            // A click needs the release over the control that was pressed.
            const auto hit = EventSystem::Raycast(sample.position);
            // Compares handlers and not graphics, so pressing a button's label and releasing over
            // its icon is still a click.
            if (hit && HandlerFor<PressHandler>(*hit->graphic, press.event) == pressed.TryGet())
                Send<PressHandler>(pressed, [&](PressHandler& h) { h.OnPointerClick(press.event); });
        }
        // Runs for a cancelled touch too, so a drag that began also gets its end.
        if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& h) { h.OnEndDrag(press.event); });
    }
    // Reached by touches that hit no control as well; without it the next Down would be ignored.
    press = Press{};
}

// Uses an event of its own and leaves the press alone, so the wheel can turn while a touch is
// held.
void Wheel(glm::vec2 scroll, glm::vec2 position) {
    const auto hit = EventSystem::Raycast(position);
    if (!hit) return;
    PointerEvent event;
    event.position = event.pressPosition = hit->position;
    event.screenPosition = position;
    event.scroll = scroll;
    Ref<Component> target = HandlerFor<ScrollHandler>(*hit->graphic, event);
    Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(event); });
}

// The first finger of the input, and the wheel, as samples in the picture's pixels.
void ReadInput(EventState& state) {
    const Input& input = *state.input;
    const glm::vec2 origin = CanvasSystem::PictureOrigin();
    for (const Touch& touch : input.Touches()) {
        // Takes on a finger just as it comes down and while none is followed. Fingers already
        // resting on the screen are not picked up when the first one lifts.
        if (state.inputFinger < 0 && touch.phase == TouchPhase::Began) state.inputFinger = touch.fingerId;
        if (touch.fingerId != state.inputFinger) continue;
        PointerPhase phase = PointerPhase::Move;
        switch (touch.phase) {
            case TouchPhase::Began: phase = PointerPhase::Down; break;
            case TouchPhase::Moved: phase = PointerPhase::Move; break;
            // A resting finger queues nothing, so handlers get no OnDrag for it.
            case TouchPhase::Stationary: continue;
            case TouchPhase::Ended: phase = PointerPhase::Up; break;
            case TouchPhase::Canceled: phase = PointerPhase::Cancel; break;
        }
        // Input positions count from the window's corner. With the picture starting at (100, 0), a
        // touch at (150, 40) becomes (50, 40).
        state.queue.push_back({false, {touch.fingerId, phase, touch.position - origin}, {}});
        if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) state.inputFinger = -1;
    }
    if (input.Wheel() != glm::vec2(0))
        state.queue.push_back({true, {0, PointerPhase::Move, input.MousePosition() - origin}, input.Wheel()});
}

}  // namespace

void EventSystem::UseInput(const Input* input) {
    State().input = input;
    // The finger number belonged to the former input and means nothing in the new one.
    State().inputFinger = -1;
}

void EventSystem::Feed(const PointerSample& sample) {
    State().queue.push_back({false, sample, {}});
}

void EventSystem::FeedWheel(glm::vec2 scroll, glm::vec2 position) {
    State().queue.push_back({true, {0, PointerPhase::Move, position}, scroll});
}

void EventSystem::Process() {
    auto& state = State();
    CanvasSystem::RefreshLayout();
    if (state.input) ReadInput(state);
    while (!state.queue.empty()) {
        // Copied and removed before any handler runs, since a handler may feed more samples or
        // call Reset. Samples fed that way are handled in this same loop.
        const Queued next = state.queue.front();
        state.queue.pop_front();
        state.lastPosition = next.sample.position;
        state.hasPosition = true;
        if (next.wheel) {
            Wheel(next.scroll, next.sample.position);
            continue;
        }
        switch (next.sample.phase) {
            case PointerPhase::Down:
                // A second touch during a press is dropped here, and its later samples fail the id
                // check in Move and Up.
                if (!state.press.active) Down(next.sample);
                break;
            case PointerPhase::Move: Move(next.sample); break;
            case PointerPhase::Up: Up(next.sample, false); break;
            case PointerPhase::Cancel: Up(next.sample, true); break;
        }
    }
}

// Goes through the canvases from the last drawn to the first and stops at the first that is hit,
// so a lower canvas is not asked once a higher one has an answer.
std::optional<RaycastHit> EventSystem::Raycast(glm::vec2 screenPixels) {
    auto canvases = Canvas::Visible();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!HasRaycaster(canvas)) continue;
        const glm::vec2 point = canvas.ScreenToCanvas(screenPixels);
        Graphic* top = nullptr;
        VisitCanvas(canvas, [&](Object& object, const VisitState& state) {
            // Skips the whole subtree, which is right because a group further down cannot turn
            // blocking on again.
            if (!state.group.blocksRaycasts) return false;
            // A point outside the mask cannot hit the children either, as their clips lie within
            // this one.
            if (state.clipped && !state.clip.Contains(point)) return false;
            for (const auto& component : object.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->Enabled() || !graphic->RaycastTarget()) continue;
                const glm::vec2 local = graphic->GetRect().ToCanvas().Inverse(point);
                // Later graphics are drawn over earlier ones, so the last hit replaces those
                // before it and ends up as the topmost.
                if (graphic->HitTest(local)) top = graphic;
            }
            return true;
        });
        if (top) return RaycastHit{top, &canvas, point};
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverControl() {
    const auto& state = State();
    // While a touch is held, the answer is the one from its start: a slider dragged past its edge
    // still counts, and a touch that began on the scene does not when it slides over a button.
    if (state.press.active) return state.press.overControl;
    return state.hasPosition && IsPointerOverControl(state.lastPosition);
}

bool EventSystem::IsPointerOverControl(glm::vec2 screenPixels) {
    return Raycast(screenPixels).has_value();
}

bool EventSystem::IsFingerOverControl(int fingerId) {
    const auto& state = State();
    return state.press.active && state.press.id == fingerId && state.press.overControl;
}

std::vector<EventSystem::Tappable> EventSystem::TappableControls() {
    CanvasSystem::RefreshLayout();
    std::vector<Tappable> found;
    for (Canvas* canvas : Canvas::Visible()) {
        if (!HasRaycaster(*canvas)) continue;
        VisitCanvas(*canvas, [&](Object& object, const VisitState&) {
            auto* button = object.GetComponent<Button>();
            if (!button || !button->IsInteractable()) return true;
            // Tests just the centre, so a button whose middle is covered is left out even if its
            // edge is free.
            const glm::vec2 screen = canvas->CanvasToScreen(RectOf(object).CanvasRect().Center());
            // A control slid out beside the screen is still hit by a ray there, but no finger reaches it.
            if (!OnScreen(screen)) return true;
            const auto hit = Raycast(screen);
            // Something lying on top leads to another handler, or to none, and so rules the button
            // out.
            if (hit && HandlerFor<PressHandler>(*hit->graphic, PointerEvent{}) == button)
                found.push_back({object.Name(), screen});
            return true;
        });
    }
    return found;
}

// Drops queued samples, the press and the last position, but keeps the input source. The pressed
// control is not told, and a finger still down is not followed again until it is put down anew.
void EventSystem::Reset() {
    const Input* input = State().input;
    State() = EventState{};
    State().input = input;
}

}  // namespace engine::ui
