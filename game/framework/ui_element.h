#pragma once

#include <functional>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

// Base of every screen. A screen shows through the canvas on its own object and takes touches through the
// input raycaster there (a screen may have none); both are switched by their enabled flag. Each is taken
// from the object when first needed and then kept.
class UIElement : public engine::Component {
public:
    // How a screen finds its canvas and its raycaster on its object; the canvas layer sets them. An empty
    // lookup finds nothing.
    using PartLookup = std::function<engine::Component*(engine::Object&)>;
    static inline PartLookup FindCanvas;
    static inline PartLookup FindRaycaster;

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

    engine::Component* Canvas();
    engine::Component* Raycaster();

private:
    void SetCanvasEnabled(bool enabled);
    void SetRaycasterEnabled(bool enabled);

    engine::Ref<engine::Component> _canvas;
    engine::Ref<engine::Component> _raycaster;
};

}  // namespace tincture
