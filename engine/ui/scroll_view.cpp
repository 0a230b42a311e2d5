/*
 * Moves a content rectangle within a view in answer to drags, the wheel, flicks and direct
 * requests. Each path works out a wanted anchored position, asks OffsetFor how far that would lie
 * outside the edges, and hands the corrected position to MoveContent. Dragging only moves the
 * content, while LateUpdate samples its speed; once the drag ends, LateUpdate uses that speed to
 * run on or spring back. The wheel and the direct requests clear the speed, so that no earlier
 * flick carries on from the new place.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Speeds below this (canvas units a second) stop.
constexpr float kRestSpeed = 1;
// A spring this close to the edge when it stops lands on it.
constexpr float kSnapDistance = 0.5f;
// How much a drag past the edge still moves the content: less the farther it goes.
constexpr float kRubberStiffness = 0.55f;
// The speed kept while dragging follows the finger over about a tenth of a second.
constexpr float kVelocityFollow = 10;

// The result has the sign of the overshoot and nears the view's size without reaching it: 100 past
// the edge of a view 100 wide gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * kRubberStiffness / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        // The result equals the target by now, so this sets the speed to zero; the lower limit on
        // the step avoids 0 / 0.
        velocity = (result - target) / std::max(deltaTime, 1e-6f);
    }
    return result;
}

ScrollView& ScrollView::SetContent(RectTransform& content) {
    // Only the address is kept, so the content has to stay alive while this component uses it.
    _content = &content;
    return *this;
}

ScrollView& ScrollView::SetAxes(bool horizontal, bool vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    return *this;
}

ScrollView& ScrollView::SetInertia(bool inertia) {
    _inertia = inertia;
    return *this;
}

ScrollView& ScrollView::SetDecelerationRate(float rate) {
    _decelerationRate = std::clamp(rate, 0.0f, 1.0f);
    return *this;
}

ScrollView& ScrollView::SetElasticity(float seconds) {
    _elasticity = std::max(0.0f, seconds);
    return *this;
}

ScrollView& ScrollView::SetWheelSensitivity(float units) {
    _wheelSensitivity = units;
    return *this;
}

ScrollView::Bounds ScrollView::Measure(glm::vec2 shift) const {
    const RectTransform& view = RectOf(GetObject());
    const Rect viewRect = view.LocalRect();
    // Without content, its bounds equal the view's, so callers find no excess and no offset.
    Bounds b{viewRect.min, viewRect.max, viewRect.min, viewRect.max};
    if (!_content) return b;
    // The content is a child of the view: its rectangle in the view's units.
    const Rect content = _content->PlacementIn(viewRect).Apply(_content->LocalRectIn(viewRect));
    b.contentMin = content.min + shift;
    b.contentMax = content.max + shift;
    return b;
}

// Tells how far the content would have to move back after a shift. In a view from 0 to 100,
// content from 30 to 330 leaves a gap at the low end and gets -30; content from -20 to 280 covers
// the view and gets 0. Disabled axes stay at 0.
glm::vec2 ScrollView::OffsetFor(glm::vec2 shift) const {
    const Bounds b = Measure(shift);
    glm::vec2 offset{0};
    const bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float excess = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (excess <= 0) {
            // Content smaller than the view rests at its start: the left, or the top.
            offset[axis] = axis == 0 ? b.viewMin.x - b.contentMin.x : b.viewMax.y - b.contentMax.y;
        } else if (b.contentMin[axis] > b.viewMin[axis]) {
            offset[axis] = b.viewMin[axis] - b.contentMin[axis];
        } else if (b.contentMax[axis] < b.viewMax[axis]) {
            offset[axis] = b.viewMax[axis] - b.contentMax[axis];
        }
    }
    return offset;
}

glm::vec2 ScrollView::EdgeOffset() const {
    return OffsetFor({0, 0});
}

glm::vec2 ScrollView::ToLocal(glm::vec2 canvasPoint) const {
    return RectOf(GetObject()).ToCanvas().Inverse(canvasPoint);
}

void ScrollView::MoveContent(glm::vec2 position) {
    if (!_content) return;
    glm::vec2 now = _content->AnchoredPosition();
    // A disabled axis keeps its present coordinate, whatever the caller computed for it.
    if (_horizontal) now.x = position.x;
    if (_vertical) now.y = position.y;
    _content->SetAnchoredPosition(now);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (!_content) return;
    _dragging = true;
    _velocity = {0, 0};
    // From where the finger came down, so that the content stays under it.
    _dragStartPointer = ToLocal(event.pressPosition);
    _dragStartContent = _content->AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!_dragging || !_content) return;
    // Measured from the start of the drag rather than from the last event, so the rubber effect
    // doesn't build up from one event to the next. The pointer is taken in the view's units, which
    // don't move with the content.
    glm::vec2 position = _dragStartContent + (ToLocal(event.position) - _dragStartPointer);
    // OffsetFor expects a shift from where the content is now, hence the subtraction.
    const glm::vec2 offset = OffsetFor(position - _content->AnchoredPosition());
    position += offset;
    const Bounds b = Measure();
    const glm::vec2 viewSize = b.viewMax - b.viewMin;
    for (int axis = 0; axis < 2; ++axis) {
        if (offset[axis] == 0) continue;
        // The position already stands at the edge, and this gives part of the overshoot back: an
        // offset of -100 in a view 100 wide leaves the content about 35.5 past it. With no
        // elasticity it stays at the edge.
        if (_elasticity > 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEvent&) {
    // The speed is left as it is, for LateUpdate to run on with.
    _dragging = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (!_content) return;
    glm::vec2 delta = event.scroll;
    // A wheel that turns only one way scrolls the one axis there is.
    if (!_vertical && _horizontal && delta.x == 0) delta.x = -delta.y;
    glm::vec2 position = _content->AnchoredPosition();
    if (_horizontal) position.x += delta.x * _wheelSensitivity;
    // A positive y lowers the content and so shows what is nearer its top.
    if (_vertical) position.y -= delta.y * _wheelSensitivity;
    // The wheel stops hard at the edges, with no rubber effect.
    position += OffsetFor(position - _content->AnchoredPosition());
    _velocity = {0, 0};
    MoveContent(position);
}

void ScrollView::LateUpdate() {
    if (!_content) return;
    const float dt = Time::UnscaledDelta();
    // Also guards the division by the step when the drag speed is sampled.
    if (dt <= 0) return;
    glm::vec2 position = _content->AnchoredPosition();
    if (!_dragging) {
        const glm::vec2 offset = EdgeOffset();
        if (offset != glm::vec2(0) || _velocity != glm::vec2(0)) {
            for (int axis = 0; axis < 2; ++axis) {
                // Past an edge the spring takes over from the inertia and starts with the speed
                // the content has, so a flick can carry it a little farther before it returns.
                if (offset[axis] != 0 && _elasticity > 0) {
                    float speed = _velocity[axis];
                    const float edge = position[axis] + offset[axis];
                    position[axis] = SmoothDamp(position[axis], edge, speed, _elasticity, dt);
                    if (std::abs(speed) < kRestSpeed) speed = 0;
                    // The spring only creeps nearer its target, so the last bit is closed in one
                    // go and the content comes to rest.
                    if (speed == 0 && std::abs(edge - position[axis]) < kSnapDistance) position[axis] = edge;
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    // The power makes the slowing independent of the frame rate: at a rate of
                    // 0.135, a speed of 1000 is 135 after one second, however many frames that
                    // took.
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (std::abs(_velocity[axis]) < kRestSpeed) _velocity[axis] = 0;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0;
                }
            }
            // With no elasticity the spring branch isn't taken, so the edges are enforced here.
            if (_elasticity <= 0) position += OffsetFor(position - _content->AnchoredPosition());
            MoveContent(position);
        }
    } else if (_inertia) {
        const glm::vec2 fresh = (position - _previousPosition) / dt;
        // Blends in the newest speed by the frame's length: a step of 0.02 takes 20% of it. The
        // cap at 1 keeps a long frame from overshooting the sample.
        _velocity += (fresh - _velocity) * std::min(1.0f, dt * kVelocityFollow);
    }
    // Recorded while idle too, so the first sample of a drag has a recent position to compare
    // with.
    _previousPosition = _content->AnchoredPosition();
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const Bounds b = Measure();
    glm::vec2 result{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        // With a view from 0 to 100 and content from -50 to 250, the range is 200 and the result
        // 50 / 200 = 0.25. Content that fits reports its start, 0 for the left and 1 for the top.
        result[axis] = range <= 0 ? (axis == 0 ? 0.0f : 1.0f) : (b.viewMin[axis] - b.contentMin[axis]) / range;
    }
    return result;
}

ScrollView& ScrollView::SetNormalizedPosition(glm::vec2 normalized) {
    if (!_content) return *this;
    const Bounds b = Measure();
    glm::vec2 position = _content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = (b.contentMax[axis] - b.contentMin[axis]) - (b.viewMax[axis] - b.viewMin[axis]);
        if (range <= 0) continue;
        // The inverse of NormalizedPosition: 0.25 of a range of 200 puts the content's low edge 50
        // below the view's.
        const float wantedMin = b.viewMin[axis] - std::clamp(normalized[axis], 0.0f, 1.0f) * range;
        position[axis] += wantedMin - b.contentMin[axis];
    }
    _velocity = {0, 0};
    MoveContent(position);
    return *this;
}

ScrollView& ScrollView::ScrollTo(const RectTransform& target) {
    if (!_content) return *this;
    const RectTransform& view = RectOf(GetObject());
    // Going through the canvas lets the target sit at any depth inside the content.
    const glm::vec2 targetCentre = view.ToCanvas().Inverse(target.CanvasRect().Center());
    const glm::vec2 shift = view.LocalRect().Center() - targetCentre;
    glm::vec2 position = _content->AnchoredPosition() + shift;
    position += OffsetFor(position - _content->AnchoredPosition());
    _velocity = {0, 0};
    MoveContent(position);
    return *this;
}

}  // namespace engine::ui
