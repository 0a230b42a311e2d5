#pragma once

#include "engine/core/tween.h"

namespace engine {
class Component;
}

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
