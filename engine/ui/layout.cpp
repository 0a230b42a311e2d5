/*
 * Places an object's active children in a row or a column by writing their anchors, sizes and
 * positions. The setters only store an option and mark the canvas changed; the geometry is worked
 * out in ApplyLayout, which gathers the children, fits its own rectangle, shares out the length
 * and then walks a cursor from child to child. One body serves both directions by indexing vectors
 * with the axis and its opposite.
 */
#include "engine/ui/layout.h"

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// 0, 0.5 or 1 along each axis (y up) for an alignment.
glm::vec2 AlignmentFraction(ChildAlignment alignment) {
    // Relies on the enumerators running row by row from the top left: Right is 5, so x is 2 * 0.5
    // = 1 and y is 1 - 1 * 0.5 = 0.5.
    const int index = static_cast<int>(alignment);
    return {(index % 3) * 0.5f, 1 - (index / 3) * 0.5f};
}

}  // namespace

LinearLayout& LinearLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    MarkCanvasChanged();
    return *this;
}

LinearLayout& LinearLayout::SetPadding(Padding padding) {
    _padding = padding;
    MarkCanvasChanged();
    return *this;
}

LinearLayout& LinearLayout::SetAlignment(ChildAlignment alignment) {
    _alignment = alignment;
    MarkCanvasChanged();
    return *this;
}

LinearLayout& LinearLayout::SetStretchAcross(bool stretch) {
    _stretchAcross = stretch;
    MarkCanvasChanged();
    return *this;
}

LinearLayout& LinearLayout::SetExpand(bool expand) {
    _expand = expand;
    MarkCanvasChanged();
    return *this;
}

LinearLayout& LinearLayout::SetFitContent(bool fit) {
    _fitContent = fit;
    MarkCanvasChanged();
    return *this;
}

void LinearLayout::OnEnable() {
    MarkCanvasChanged();
}

void LinearLayout::OnDisable() {
    MarkCanvasChanged();
}

void LinearLayout::ApplyLayout() {
    auto& self = RectOf(GetObject());
    std::vector<RectTransform*> children;
    for (const auto& child : GetObject().Children())
        if (child->ActiveSelf() && !child->GetComponent<LayoutIgnore>()) children.push_back(&RectOf(*child));
    const int along = _axis, across = 1 - _axis;
    const glm::vec2 padLow{_padding.left, _padding.bottom}, padHigh{_padding.right, _padding.top};
    const float gaps = children.empty() ? 0 : _spacing * static_cast<float>(children.size() - 1);

    float content = gaps;
    for (auto* child : children) content += child->Size()[along];
    if (_fitContent) {
        glm::vec2 size = self.Size();
        size[along] = content + padLow[along] + padHigh[along];
        self.SetSize(size);
    }
    // Read only after the fit above, which may have resized this rectangle.
    const Rect box{self.LocalRect().min + padLow, self.LocalRect().max - padHigh};
    const glm::vec2 space = box.Size();
    if (_expand && !children.empty()) {
        const float each = (space[along] - gaps) / static_cast<float>(children.size());
        for (auto* child : children) {
            glm::vec2 size = child->Size();
            size[along] = each;
            child->SetSize(size);
        }
        // The children now fill the space, so alignment along the axis has nothing left to shift.
        content = space[along];
    }

    const glm::vec2 align = AlignmentFraction(_alignment);
    // Rows run left to right; columns run top to bottom.
    float cursor =
        along == 0 ? box.min.x + (space.x - content) * align.x : box.max.y - (space.y - content) * (1 - align.y);
    for (auto* child : children) {
        // The size is taken before the anchors change, since moving the anchors of a stretched
        // child would alter it.
        glm::vec2 size = child->Size();
        if (_stretchAcross) size[across] = space[across];
        child->SetAnchors({0, 0}, {0, 0});
        child->SetSize(size);
        glm::vec2 low;
        if (along == 0) {
            low.x = cursor;
            cursor += size.x + _spacing;
        } else {
            cursor -= size.y;
            low.y = cursor;
            cursor -= _spacing;
        }
        low[across] = box.min[across] + (space[across] - size[across]) * align[across];
        // The child's anchors sit at the parent's bottom left corner.
        const glm::vec2 parentLow = self.LocalRect().min;
        // The position is that of the pivot: a child 100 wide with pivot 0.5, placed 20 from the
        // corner, gets 20 + 50 = 70.
        child->SetAnchoredPosition(low - parentLow + size * child->Pivot());
    }
}

}  // namespace engine::ui
