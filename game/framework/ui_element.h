#pragma once

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"

namespace tincture {

// Base of every screen. A screen shows through the canvas on its own object and takes touches through the
// input raycaster there (a screen may have none); both are switched by their enabled flag. Each is taken
// from the object when first needed and then kept.
class UIElement : public engine::Component {
public:
    // Screens that override these call them as part of their own.
    virtual void Activate();
    virtual void Deactivate();

    // The canvas and raycaster steps of Activate and Deactivate, without the screen component.
    void ActivateCanvas();
    void DeactivateCanvas();
    // The screen stays as it is but takes touches or not.
    void SetInputEnabled(bool enabled);
    // False while no canvas has been taken.
    bool IsCanvasActive() const;

    engine::ui::Canvas* Canvas();
    engine::ui::GraphicRaycaster* Raycaster();

private:
    void SetCanvasEnabled(bool enabled);
    void SetRaycasterEnabled(bool enabled);

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::GraphicRaycaster> _raycaster;
};

}  // namespace tincture
