/*
 * Turns distances measured in screen layout terms into an anchor, pivot and y-up offset, which
 * Apply then writes to a rectangle; distances from the top are negated on the way.
 */
#include "engine/ui/kit/place.h"

#include "engine/ui/rect_transform.h"

namespace engine::ui {

Place Centre(float y) {
    return {{0.5f, 1}, {0.5f, 0.5f}, {0, -y}, true};
}

// With the pivot on the right end, a positive overhang of 44 pushes that end 44 units outside the
// parent.
Place RightEdge(float y, float overhang) {
    return {{1, 1}, {1, 0.5f}, {overhang, -y}, true};
}

Place LeftEdge(float y, float overhang) {
    return {{0, 1}, {0, 0.5f}, {-overhang, -y}, true};
}

Place Top(float x, float y) {
    return {{0, 1}, {0.5f, 0.5f}, {x, -y}, true};
}

Place TopRight(float x, float y) {
    return {{1, 1}, {0.5f, 0.5f}, {-x, -y}, true};
}

Place Bottom(float y) {
    return {{0.5f, 0}, {0.5f, 0.5f}, {0, y}, true};
}

Place Middle(glm::vec2 offset) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, offset, true};
}

void Apply(RectTransform& rect, const Place& place, glm::vec2 size) {
    // Anchors, pivot and position stay untouched here, so a layout can own them.
    if (!place.set) {
        rect.SetSize(size);
        return;
    }
    rect.SetAnchors(place.anchor).SetPivot(place.pivot).SetSizeDelta(size).SetAnchoredPosition(place.offset);
}

}  // namespace engine::ui
