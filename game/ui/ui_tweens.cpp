/*
 * Gives canvas controls tweens for fill, alpha and horizontal position, and finds where a sliding
 * control rests. Each tween supplies a getter and a setter to one shared helper, which guards both
 * against the control being destroyed. The caller keeps the returned tween if it needs to stop it.
 */
#include "game/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tincture {
namespace {

// A tween of one float of a component, looked up through its handle at each step.
template <class T, class Get, class Set>
engine::Tween FloatTween(T& target, float to, float duration, Get get, Set set) {
    // The lambdas outlive this call, so they hold a handle instead of the reference; once the
    // control is gone, reads give 0 and writes are dropped.
    engine::Ref<T> ref = target;
    return engine::Value<float>(
        target.Token(), [ref, get] { return ref ? get(*ref) : 0.0f; },
        [ref, set](float v) {
            if (ref) set(*ref, v);
        },
        to, duration);
}

}  // namespace

engine::Tween FillTo(engine::ui::Image& image, float to, float duration) {
    return FloatTween(
        image, to, duration, [](engine::ui::Image& i) { return i.FillAmount(); },
        [](engine::ui::Image& i, float v) { i.SetFillAmount(v); });
}

engine::Tween FadeTo(engine::ui::CanvasGroup& group, float to, float duration) {
    return FloatTween(
        group, to, duration, [](engine::ui::CanvasGroup& g) { return g.Alpha(); },
        [](engine::ui::CanvasGroup& g, float v) { g.SetAlpha(v); });
}

// Only alpha is read and written, so the graphic's colour can change during the fade.
engine::Tween FadeTo(engine::ui::Graphic& graphic, float to, float duration) {
    return FloatTween(
        graphic, to, duration, [](engine::ui::Graphic& g) { return g.Color().a; },
        [](engine::ui::Graphic& g, float v) { g.SetAlpha(v); });
}

engine::Tween AnchoredXTo(engine::ui::RectTransform& rect, float to, float duration) {
    return FloatTween(
        rect, to, duration, [](engine::ui::RectTransform& r) { return r.AnchoredPosition().x; },
        [](engine::ui::RectTransform& r, float v) {
            // The y is read afresh at each step, so a vertical move made during the slide is kept.
            r.SetAnchoredPosition({v, r.AnchoredPosition().y});
        });
}

float RestX(const engine::Component& component) {
    // The record is looked up on the component's object, so a button and an image on the same
    // object get the same answer.
    auto* rest = component.GetObject().GetComponent<RestPosition>();
    return rest ? rest->anchored.x : 0.0f;
}

engine::ui::RectTransform& RectOfComponent(const engine::Component& component) {
    return engine::ui::RectOf(component.GetObject());
}

}  // namespace tincture
