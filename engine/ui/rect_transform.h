#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/object.h"

namespace engine::ui {

// An axis-aligned rectangle in canvas units, y up.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 max{0};

    static Rect FromSize(glm::vec2 position, glm::vec2 size) { return {position, position + size}; }
    glm::vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect Intersect(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

// Places a point of a child's space in its parent's: scale, then offset. The canvas has no rotation.
struct Placement {
    glm::vec2 offset{0};
    glm::vec2 scale{1};

    glm::vec2 Apply(glm::vec2 p) const { return offset + p * scale; }
    glm::vec2 Inverse(glm::vec2 p) const { return (p - offset) / scale; }
    Rect Apply(const Rect& r) const;
    Placement Then(const Placement& inner) const { return {Apply(inner.offset), scale * inner.scale}; }
};

// Where a control sits in its parent's rectangle. The anchors are fractions of the parent's rectangle (from its
// bottom left); the pivot is a fraction of the control's own. Along an axis whose anchors meet, the control has
// its own size and stands at anchoredPosition from the anchor; where they differ, it stretches with the parent,
// sizeDelta being what it has more than the anchors span. The object's transform adds its local position (in
// canvas units) and scales about the pivot, which is what tweens move.
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }

    RectTransform& SetAnchors(glm::vec2 min, glm::vec2 max);
    RectTransform& SetAnchors(glm::vec2 both) { return SetAnchors(both, both); }
    RectTransform& SetPivot(glm::vec2 pivot);
    RectTransform& SetAnchoredPosition(glm::vec2 position);
    RectTransform& SetSizeDelta(glm::vec2 delta);
    // The size the control should have, whatever its anchors.
    RectTransform& SetSize(glm::vec2 size);
    RectTransform& SetWidth(float width);
    RectTransform& SetHeight(float height);
    // Insets from the anchors' corners: bottom left, then top right (positive up and right).
    RectTransform& SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
    // Fills the parent, inset by a margin on every side.
    RectTransform& Stretch(float margin = 0);
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;

    // The rectangle about the pivot, in the control's own units (before its scale).
    Rect LocalRect() const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    // From the control's own units to the canvas's.
    Placement ToCanvas() const;
    Rect CanvasRect() const { return ToCanvas().Apply(LocalRect()); }
    // The parent's rectangle in the parent's own units; an empty one at the origin with no parent control.
    Rect ParentRect() const;

    // Goes up whenever any control anywhere moves, is resized or reparented; caches compare against it.
    static uint64_t Revision();
    static void BumpRevision();

    // The rectangle and placement of a child given its parent's, without looking anything up.
    Rect LocalRectIn(const Rect& parent) const;
    Placement PlacementIn(const Rect& parent) const;

private:
    struct Cache {
        uint64_t revision = 0;
        unsigned version = 0;
        Rect local;
        Placement toCanvas;
    };
    void Refresh() const;
    void Changed();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0};
    glm::vec2 _sizeDelta{100};
    mutable Cache _cache;
};

// The control's rectangle, adding one when the object has none yet.
RectTransform& RectOf(Object& object);

}  // namespace engine::ui
