#pragma once

#include <functional>
#include <vector>

#include "engine/core/lifetime.h"
#include "game/framework/scene_singleton.h"

namespace engine {
class Object;
namespace ui {
class Image;
}
}  // namespace engine

namespace tincture {

// One dot per piece along the top of the HUD, joined by segments that fill as the pieces drop in.
class ProgressBar : public SceneSingleton<ProgressBar> {
public:
    // What a segment is made of: a track whose fill runs from 0 to 1, and the dot at its start.
    struct Segment {
        engine::Ref<engine::Object> object;
        engine::Ref<engine::ui::Image> fill;
        engine::Ref<engine::ui::Image> dot;
    };
    // Build a segment or the final dot under the bar (the layout sets them).
    std::function<Segment(engine::Object& parent)> BarPrefab;
    std::function<Segment(engine::Object& parent)> DotPrefab;
    // Widths along the bar: a segment from its dot to the next, and the final dot.
    float SegmentWidth = 150;
    float DotWidth = 44;
    float ScaleUp = 1.1f;
    // Its anchored y on a wide screen (from the top of the screen, downward).
    float WideScreenY = 1032;
    bool MoveOnWideScreen = false;

    static constexpr float kFillTime = 0.5f;
    static constexpr float kDotDelay = 0.5f;
    static constexpr float kDotFadeTime = 0.3f;
    static constexpr float kDimDotAlpha = 0.45f;
    static constexpr int kFullSizeCount = 6;
    static constexpr float kCrowdedSpan = 5.5f;

    // The scale of the segments for that many pieces.
    static float SegmentScale(int count, bool wideScreen, float scaleUp);

    void OnLevelStart(int count);
    void OnNextPiece(int index);

    int Count() const { return _count; }
    const std::vector<Segment>& Segments() const { return _segments; }
    const Segment& FinalDot() const { return _finalDot; }

    void Start() override;

private:
    int _count = 0;
    std::vector<Segment> _segments;
    Segment _finalDot;
};

}  // namespace tincture
