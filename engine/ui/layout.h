#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/ui/canvas_system.h"

namespace engine::ui {

// Where children sit in the space a row or column leaves them, on both axes.
enum class ChildAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static Padding All(float p) { return {p, p, p, p}; }
};

// Children of an object (active ones, in sibling order) one after another along an axis, with spacing and
// padding, aligned within the rest of the space. A child keeps its size unless the layout controls it.
class LinearLayout : public Component, public LayoutController {
public:
    LinearLayout& SetSpacing(float spacing);
    LinearLayout& SetPadding(Padding padding);
    LinearLayout& SetAlignment(ChildAlignment alignment);
    // Stretches children across the other axis.
    LinearLayout& SetStretchAcross(bool stretch);
    // Shares the free length along the axis among the children.
    LinearLayout& SetExpand(bool expand);
    // Sizes its own rectangle along the axis to its children (a scroll view's content).
    LinearLayout& SetFitContent(bool fit);

    void ApplyLayout() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LinearLayout(int axis) : _axis(axis) {}

private:
    int _axis;  // 0: a row, 1: a column
    float _spacing = 0;
    Padding _padding;
    ChildAlignment _alignment = ChildAlignment::TopLeft;
    bool _stretchAcross = false, _expand = false, _fitContent = false;
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
};

// A child that rows and columns leave where it is.
class LayoutIgnore final : public Component {};

}  // namespace engine::ui
