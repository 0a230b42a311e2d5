#pragma once

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class RectTransform;

// Shows part of a larger content through its own rectangle (put a RectMask beside it to clip). The content is
// a child that is dragged along the enabled axes, runs on after a flick and slows down, stretches past its edges
// and springs back, and moves with the wheel.
class ScrollView final : public Component, public DragHandler, public ScrollHandler {
public:
    ScrollView& SetContent(RectTransform& content);
    RectTransform* Content() const { return _content; }
    ScrollView& SetAxes(bool horizontal, bool vertical);
    ScrollView& SetInertia(bool inertia);
    // The share of the speed left after a second of running on.
    ScrollView& SetDecelerationRate(float rate);
    // Seconds the content takes to spring back past an edge; 0 stops it at the edges instead.
    ScrollView& SetElasticity(float seconds);
    // Canvas units moved per step of the wheel.
    ScrollView& SetWheelSensitivity(float units);

    glm::vec2 Velocity() const { return _velocity; }
    bool Dragging() const { return _dragging; }
    // 0 to 1 along each axis: 0 shows the left or bottom end, 1 the right or top end.
    glm::vec2 NormalizedPosition() const;
    ScrollView& SetNormalizedPosition(glm::vec2 position);
    // Moves the content so that a control inside it is centred, as far as the edges allow.
    ScrollView& ScrollTo(const RectTransform& target);
    // How far the content must move to be within its edges (zero when it is).
    glm::vec2 EdgeOffset() const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 viewMin, viewMax, contentMin, contentMax;
    };
    Bounds Measure(glm::vec2 shift = {0, 0}) const;
    glm::vec2 OffsetFor(glm::vec2 shift) const;
    glm::vec2 ToLocal(glm::vec2 canvasPoint) const;
    void MoveContent(glm::vec2 position);

    RectTransform* _content = nullptr;
    bool _horizontal = false, _vertical = true;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _elasticity = 0.1f;
    float _wheelSensitivity = 80;
    bool _dragging = false;
    glm::vec2 _velocity{0};
    glm::vec2 _dragStartPointer{0}, _dragStartContent{0};
    glm::vec2 _previousPosition{0};
};

// One step of a critically damped spring toward a target; velocity carries over between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace engine::ui
