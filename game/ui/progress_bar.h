#pragma once

#include <functional>
#include <vector>

#include "game/framework/scene_singleton.h"

namespace engine {
class Object;
}

namespace tincture {

// One dot per piece along the top of the HUD, joined by segments that fill as the pieces drop in.
class ProgressBar : public SceneSingleton<ProgressBar> {
public:
    // Build a segment (a track with a fill and the dot at its start) or the final dot under the bar; the
    // layout sets them. A segment's fill is its object's child "Fill", its dot the child "Dot".
    std::function<engine::Object&(engine::Object& parent)> BarPrefab;
    std::function<engine::Object&(engine::Object& parent)> DotPrefab;
    float ScaleUp = 1.1f;
    // Its anchored y on a wide screen.
    float WideScreenY = 1032;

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
    const std::vector<engine::Object*>& Segments() const { return _segments; }
    engine::Object* FinalDot() const { return _finalDot; }

    void Start() override;

private:
    int _count = 0;
    std::vector<engine::Object*> _segments;
    engine::Object* _finalDot = nullptr;
};

}  // namespace tincture
