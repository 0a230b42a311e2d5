/*
 * Lays out a level's row of progress dots and moves it on. OnLevelStart clears the old row,
 * settles the piece count and places a segment for each piece but the last, then the final dot.
 * OnNextPiece fills the segment just passed and lights the next dot. Both go by _count and
 * _segments, so a row has to be laid out before a piece can advance it.
 */
#include "game/ui/progress_bar.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/game_config.h"
#include "game/level/level_manager.h"
#include "game/level/level_prefab_controller.h"
#include "game/ui/screen_shape.h"
#include "game/ui/ui_tweens.h"

namespace tincture {
namespace {

void SetDotAlpha(const ProgressBar::Segment& segment, float alpha) {
    if (auto* dot = segment.dot.TryGet()) dot->SetAlpha(alpha);
}

void Place(const ProgressBar::Segment& segment, float x, float scale) {
    auto* object = segment.object.TryGet();
    if (!object) return;
    engine::ui::RectOf(*object).SetAnchoredPosition({x, 0});
    object->GetTransform().SetLocalScale(glm::vec3(scale));
}

int PiecesOfLevel() {
    auto* manager = LevelManager::Instance();
    auto* level = manager ? manager->Level.TryGet() : nullptr;
    return level ? level->pieceCount : 0;
}

}  // namespace

// Five pieces keep scale 1. From six on it is 5.5 / count, so ten pieces get 0.55, or 0.605 on a
// wide screen with ScaleUp at 1.1.
float ProgressBar::SegmentScale(int count, bool wideScreen, float scaleUp) {
    float scale = count < kFullSizeCount ? 1.0f : kCrowdedSpan / static_cast<float>(count);
    return wideScreen ? scale * scaleUp : scale;
}

void ProgressBar::Start() {
    if (MoveOnWideScreen && IsWideScreen()) {
        auto& rect = RectOfComponent(*this);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, WideScreenY});
    }
}

void ProgressBar::OnLevelStart(int count) {
    // Destroying detaches, so the children are gathered first.
    std::vector<engine::Ref<engine::Object>> children;
    for (auto& child : GetObject().Children()) children.emplace_back(child.get());
    for (auto& child : children)
        if (auto* object = child.TryGet()) engine::Object::Destroy(*object);
    _segments.clear();
    _finalDot = {};
    _count = 0;
    if (GameConfig::Instance().Model.ActivePiecesMode == 2) return;
    // A count of -1 asks the current level; with no level that gives 0 and the bar stays empty.
    _count = count == -1 ? PiecesOfLevel() : count;
    if (_count < 1 || !BarPrefab || !DotPrefab) return;

    const float scale = SegmentScale(_count, IsWideScreen(), ScaleUp);
    // Five pieces at scale 1 give 4 * 150 + 44 = 644, so x starts at -322 and the row is centred.
    const float total = (static_cast<float>(_count - 1) * SegmentWidth + DotWidth) * scale;
    float x = -total / 2;
    for (int i = 0; i < _count - 1; ++i) {
        Segment segment = BarPrefab(GetObject());
        Place(segment, x + SegmentWidth * scale / 2, scale);
        if (auto* fill = segment.fill.TryGet()) fill->SetFillAmount(0);
        SetDotAlpha(segment, i == 0 ? 1 : kDimDotAlpha);
        _segments.push_back(segment);
        x += SegmentWidth * scale;
    }
    _finalDot = DotPrefab(GetObject());
    Place(_finalDot, x + DotWidth * scale / 2, scale);
    SetDotAlpha(_finalDot, _count == 1 ? 1 : kDimDotAlpha);
}

void ProgressBar::OnNextPiece(int index) {
    if (index <= 0 || index >= _count || GameConfig::Instance().Model.ActivePiecesMode == 2) return;
    const Segment& before = _segments.at(index - 1);
    if (auto* fill = before.fill.TryGet()) FillTo(*fill, 1, kFillTime);
    // _segments has one entry fewer than there are pieces, so the last index takes the final dot.
    // The copy keeps the delayed call independent of the vector, which the next level start
    // clears.
    const Segment next = index == _count - 1 ? _finalDot : _segments.at(index);
    engine::DelayedCall(*this, kDotDelay, [next] {
        if (auto* dot = next.dot.TryGet()) FadeTo(*dot, 1, kDotFadeTime);
    }).SetUnscaled();
}

}  // namespace tincture
