/*
 * Turns an image's fill amount into the width of its rectangle, pinned to the parent's left edge.
 */
#include "game/ui/round_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tincture {

void RoundFill::Awake() {
    auto& rect = engine::ui::RectOf(GetObject());
    rect.SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f});
    if (!GetObject().GetComponent<engine::ui::CanvasGroup>()) GetObject().AddComponent<engine::ui::CanvasGroup>();
    LateUpdate();
}

void RoundFill::LateUpdate() {
    auto* image = GetObject().GetComponent<engine::ui::Image>();
    auto* parent = GetObject().Parent();
    if (!image || !parent) return;
    const float fill = std::clamp(image->FillAmount(), 0.0f, 1.0f);
    // Compared with the fill last shown, so slow changes add up until they count; the initial -1
    // lets the first one through.
    if (std::abs(fill - _shown) < 1e-4f) return;
    _shown = fill;
    const glm::vec2 track = engine::ui::RectOf(*parent).Size();
    auto& rect = engine::ui::RectOf(GetObject());
    // On a 720 by 64 track a fill of 0.5 gives 360, while 0.05 gives 36 and is raised to 64.
    rect.SetSizeDelta({std::max(track.y, track.x * fill), 0});
    rect.SetAnchoredPosition({0, 0});
    GetObject().GetComponent<engine::ui::CanvasGroup>()->SetAlpha(fill > 0 ? 1.0f : 0.0f);
}

}  // namespace tincture
