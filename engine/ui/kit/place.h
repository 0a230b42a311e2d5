#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

// Where a widget goes in its parent, in canvas units. Layouts read from the top of the screen down, so y counts
// from the parent's top edge (downward); x from the edge or the centre that each function names.
struct Place {
    glm::vec2 anchor{0.5f, 1};  // a point of the parent: fractions from its bottom left
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0};  // from the anchor to the pivot, y up
    bool set = false;     // a default Place leaves the rectangle as it is
};

// Centred across, its centre y below the top.
Place Centre(float y);
// Against the right (left) edge, its centre y below the top; its round end tucked past the edge by overhang.
Place RightEdge(float y, float overhang = 44);
Place LeftEdge(float y, float overhang = 44);
// Its centre x from the left and y below the top.
Place Top(float x, float y);
// Its centre x from the right and y below the top.
Place TopRight(float x, float y);
// Centred across, its centre y above the bottom.
Place Bottom(float y);
// The middle of the parent, moved by an offset (y up).
Place Middle(glm::vec2 offset = {0, 0});

// Puts the rectangle where the place says, with the given size.
void Apply(RectTransform& rect, const Place& place, glm::vec2 size);

}  // namespace engine::ui
