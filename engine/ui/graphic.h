#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// What a graphic is drawn with, as the canvas finds it while walking down to it.
struct DrawContext {
    Placement toCanvas;  // from the control's own units to the canvas's
    Rect rect;           // the control's own rectangle
    float alpha = 1;     // of the groups above
    float pixelsPerUnit = 1;
    glm::vec3 tint{1};  // of the groups above

    glm::vec4 Shade(glm::vec4 color) const { return {glm::vec3(color) * tint, color.a * alpha}; }
};

// Something a canvas draws for a control, and what touches land on. Drawn in hierarchy order: children over
// their parent, later siblings over earlier ones.
class Graphic : public Component {
public:
    glm::vec4 Color() const { return _color; }
    Graphic& SetColor(glm::vec4 color);
    Graphic& SetAlpha(float alpha);
    // Takes touches (the default): the topmost target under a touch gets it.
    bool RaycastTarget() const { return _raycastTarget; }
    Graphic& SetRaycastTarget(bool target);
    // A material of its own in place of the canvas's (its shader takes the canvas's vertices).
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    Graphic& SetMaterial(std::shared_ptr<Material> material);

    RectTransform& GetRect() const;

    // Adds its triangles. Called only when something on the canvas changed.
    virtual void Build(CanvasMesh& mesh, const DrawContext& context) = 0;
    // Whether a point given in the control's own units lands on it (inside its rectangle, by default).
    virtual bool HitTest(glm::vec2 local) const;
    // A rectangle in the control's own units that this graphic, drawn in `context`, covers wholly and
    // opaquely: what is drawn under it there cannot be seen. None by default.
    virtual bool CoversOpaquely(const DrawContext& /*context*/, Rect& /*inside*/) const { return false; }
    // Lets the canvas rebuild.
    void SetDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;

private:
    glm::vec4 _color{1};
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    mutable RectTransform* _rect = nullptr;
};

// A plain rectangle, for what needs only a colour or a touch area.
class Panel final : public Graphic {
public:
    float Radius() const { return _style.radius; }
    Panel& SetRadius(float radius);
    void Build(CanvasMesh& mesh, const DrawContext& context) override;
    bool CoversOpaquely(const DrawContext& context, Rect& inside) const override;

private:
    ShapeStyle _style;
};

// A soft shadow under its control's rectangle, dropped and blurred. Put it before the control's own graphic on
// the same object, so that it is drawn first.
class DropShadow final : public Graphic {
public:
    DropShadow();
    DropShadow& SetRadius(float radius);
    DropShadow& SetSoftness(float softness);
    DropShadow& SetOffset(glm::vec2 offset);
    DropShadow& SetSpread(float spread);
    void Build(CanvasMesh& mesh, const DrawContext& context) override;

private:
    float _radius = 0, _softness = 40, _spread = 0;
    glm::vec2 _offset{0, -12};
};

}  // namespace engine::ui
