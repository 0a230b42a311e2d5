#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_mesh.h"

namespace engine {
class RenderTarget;
}

namespace engine::ui {

// What the canvas's walk knows on reaching an object.
struct VisitState {
    GroupState group;
    bool clipped = false;
    Rect clip;  // canvas units
};

// Visits the active objects of a canvas in drawing order (parents before children), with the groups and masks
// above each. The visitor returns false to skip an object's children.
void VisitCanvas(Canvas& canvas, const std::function<bool(Object&, const VisitState&)>& visit);

// Something that sizes or places controls before they are drawn: rows, columns, texts that fit their text.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout() = 0;
};

struct CanvasStats {
    int rebuilds = 0;  // times the triangles were made again, since the start
    int batches = 0;   // of the last build
    int vertices = 0;
    double lastDrawMilliseconds = 0;  // CPU time of the last Draw
};

// The canvases' part of the frame: touches at the canvas stage, drawing after the 3D picture.
class CanvasSystem {
public:
    // Hooks into the frame loop (once; every canvas does it on waking).
    static void Install();
    // Whether the frame's drawing stage draws the canvases to the screen (on while a window is open).
    static void SetDrawToScreen(bool draw);

    // Sizes texts and places rows and columns, when anything changed since the last time.
    static void RefreshLayout();
    // Draws every visible canvas, bottom first, into the target (none: the screen), over what is there.
    static void Draw(RenderTarget* target = nullptr);

    static const CanvasStats& Stats();
    // The picture's bottom left corner in the window's drawable (letterboxed), where touches are counted from.
    static glm::vec2 PictureOrigin();
    // A count that moves when the GL context changes; textures made before are gone with it.
    static uint32_t ContextGeneration();
};

}  // namespace engine::ui
