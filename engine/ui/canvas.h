#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Every canvas is at least this many units and grows along the spare axis, so that a layout made for a tall
// phone keeps its sizes on a wider or a taller screen.
inline constexpr glm::vec2 kReferenceSize{1125, 2436};

struct CanvasScaling {
    glm::vec2 size{kReferenceSize};  // canvas units
    float pixelsPerUnit = 1;
};

// The canvas for a picture of the given size in pixels: the axis that is short for the reference's aspect
// matches it exactly, the other one gets the rest.
CanvasScaling ScaleCanvas(glm::vec2 screenPixels, glm::vec2 reference = kReferenceSize);

// A screen-space overlay drawn over the 3D picture: its object's rectangle covers the screen, and every control
// below it is placed in canvas units from the bottom left, y up. Canvases are drawn in order of their sort order
// (higher on top), and a disabled canvas neither draws nor takes touches.
class Canvas final : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    Canvas& SetSortOrder(int order);

    glm::vec2 Size() const { return Scaling().size; }
    float PixelsPerUnit() const { return Scaling().pixelsPerUnit; }
    // From the screen's pixels (bottom left, y up) to canvas units, and back.
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / PixelsPerUnit(); }
    glm::vec2 CanvasToScreen(glm::vec2 units) const { return units * PixelsPerUnit(); }

    // The picture every canvas covers, in pixels. The drawing code sets it from the window each frame; with no
    // window it is the reference size.
    static void SetScreenSize(glm::ivec2 pixels);
    static glm::ivec2 ScreenSize();
    static CanvasScaling Scaling();

    // The enabled canvases on active objects, bottom first.
    static std::vector<Canvas*> Visible();

    // Keeps the root rectangle over the whole screen.
    void FitScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int _sortOrder = 0;
};

// Lets the canvas on the same object take touches while it is enabled.
class GraphicRaycaster final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades a control and everything below it, and can make them ignore touches. Nested groups multiply their
// alpha; a group that is not interactable or does not block raycasts makes all below it so too.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    CanvasGroup& SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    CanvasGroup& SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    CanvasGroup& SetBlocksRaycasts(bool blocks);
    // Multiplies the colours below (a pressed button darkens this way).
    glm::vec3 Tint() const { return _tint; }
    CanvasGroup& SetTint(glm::vec3 tint);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    glm::vec3 _tint{1};
};

// Clips what is drawn below the control to its rectangle, and touches too. Masks inside masks intersect.
class RectMask final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

// Changes to anything a canvas draws from bump this; the drawing code rebuilds only when it moved.
uint64_t CanvasRevision();
void MarkCanvasChanged();

// What groups above an object say about it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    glm::vec3 tint{1};
};
GroupState GroupStateOf(const Object& object);

}  // namespace engine::ui
