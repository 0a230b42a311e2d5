#pragma once

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tincture {

// Tweens of canvas values, each from wherever the value is when the tween starts; the control is the target.
engine::Tween FillTo(engine::ui::Image& image, float to, float duration);
engine::Tween FadeTo(engine::ui::CanvasGroup& group, float to, float duration);
engine::Tween FadeTo(engine::ui::Graphic& graphic, float to, float duration);
engine::Tween AnchoredXTo(engine::ui::RectTransform& rect, float to, float duration);

// The control's own rectangle, for layouts and behaviours that move it.
engine::ui::RectTransform& RectOfComponent(const engine::Component& component);

}  // namespace tincture

namespace tincture {

// Where a sliding control rests (its anchored position as laid out); it slides in from beside it.
class RestPosition : public engine::Component {
public:
    glm::vec2 anchored{0};
};
// The control's resting anchored x: as laid out, or 0 when the layout recorded none.
float RestX(const engine::Component& component);

}  // namespace tincture
