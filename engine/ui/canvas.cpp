/*
 * Holds the state that all canvases share: a revision counter, the screen's size in pixels and the
 * list of enabled canvases. Setters and enable hooks bump the counter when something drawn or
 * touched may differ, which lets readers compare revisions instead of looking for changes. Scaling
 * is computed from the screen size on demand, so only the root rectangles need refitting when that
 * size changes.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/canvas_system.h"

namespace engine::ui {
namespace {

uint64_t gCanvasRevision = 1;
glm::ivec2 gScreenSize{0};

// The canvases that are enabled on active objects, in the order they came on.
std::vector<Canvas*>& EnabledCanvases() {
    // Holds plain pointers without owning them, so a canvas has to leave the list before it dies.
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

uint64_t CanvasRevision() {
    // Adding the rectangles' own revision makes layout changes count without a call to
    // MarkCanvasChanged.
    return gCanvasRevision + RectTransform::Revision();
}

void MarkCanvasChanged() {
    ++gCanvasRevision;
}

CanvasScaling ScaleCanvas(glm::vec2 screenPixels, glm::vec2 reference) {
    // An empty picture would give a scale of zero and a division by it below.
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return {reference, 1};
    // The smaller ratio wins, so neither axis falls below the reference. For 750 x 1218 pixels the
    // ratios are 0.67 and 0.5; scale 0.5 gives a canvas of 1500 x 2436 units.
    const float scale = std::min(screenPixels.x / reference.x, screenPixels.y / reference.y);
    return {screenPixels / scale, scale};
}

void Canvas::SetScreenSize(glm::ivec2 pixels) {
    if (pixels == gScreenSize) return;
    // Stored before the loop, since FitScreen reads it back through Size().
    gScreenSize = pixels;
    MarkCanvasChanged();
    for (Canvas* canvas : FindObjectsOfType<Canvas>(true)) canvas->FitScreen();
}

glm::ivec2 Canvas::ScreenSize() {
    if (gScreenSize.x <= 0 || gScreenSize.y <= 0) return glm::ivec2(kReferenceSize);
    return gScreenSize;
}

CanvasScaling Canvas::Scaling() {
    return ScaleCanvas(glm::vec2(ScreenSize()));
}

Canvas& Canvas::SetSortOrder(int order) {
    if (order != _sortOrder) MarkCanvasChanged();
    _sortOrder = order;
    return *this;
}

std::vector<Canvas*> Canvas::Visible() {
    std::vector<Canvas*> found;
    for (Canvas* canvas : EnabledCanvases())
        if (canvas->IsActiveAndEnabled()) found.push_back(canvas);
    // Stable, so canvases with equal sort orders stay in the order they were enabled, the latest
    // on top.
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return found;
}

void Canvas::FitScreen() {
    auto& rect = RectOf(GetObject());
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(Size());
}

void Canvas::Awake() {
    CanvasSystem::Install();
    FitScreen();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    MarkCanvasChanged();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    MarkCanvasChanged();
}

void Canvas::OnDestroy() {
    // Repeats the removal in OnDisable so that no dangling pointer can stay listed; erasing an
    // absent canvas does nothing.
    std::erase(EnabledCanvases(), this);
}

void GraphicRaycaster::OnEnable() {
    MarkCanvasChanged();
}

void GraphicRaycaster::OnDisable() {
    MarkCanvasChanged();
}

CanvasGroup& CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 does not count as a
    // change.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha != _alpha) MarkCanvasChanged();
    _alpha = alpha;
    return *this;
}

CanvasGroup& CanvasGroup::SetInteractable(bool interactable) {
    if (interactable != _interactable) MarkCanvasChanged();
    _interactable = interactable;
    return *this;
}

CanvasGroup& CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks != _blocksRaycasts) MarkCanvasChanged();
    _blocksRaycasts = blocks;
    return *this;
}

CanvasGroup& CanvasGroup::SetTint(glm::vec3 tint) {
    if (tint != _tint) MarkCanvasChanged();
    _tint = tint;
    return *this;
}

void CanvasGroup::OnEnable() {
    MarkCanvasChanged();
}

void CanvasGroup::OnDisable() {
    MarkCanvasChanged();
}

void RectMask::OnEnable() {
    MarkCanvasChanged();
}

void RectMask::OnDisable() {
    MarkCanvasChanged();
}

GroupState GroupStateOf(const Object& object) {
    GroupState state;
    // Starts at the object itself, so its own groups count as well as those above it.
    for (const Object* o = &object; o; o = o->Parent()) {
        for (auto* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Alphas and tints multiply, so 0.5 inside 0.5 gives 0.25, while one false flag
            // anywhere on the way up settles the result. With no enabled group the defaults stand:
            // opaque, untinted, interactable.
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
            state.tint *= group->Tint();
        }
    }
    return state;
}

}  // namespace engine::ui
