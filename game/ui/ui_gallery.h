#pragma once

#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace tincture {

// The gallery of collections, opened in gallery mode from the third level on and by the HUD's gallery
// button. Until its cells can be shown it has no canvas, and it plays the first cell not yet completed a
// moment after it opens.
class UIGallery : public UIElement {
public:
    void Activate() override;
    void Deactivate() override;
    bool IsOpen() const { return _isOpen; }

    // The global index of the cell to play next: the first not completed, else the one after the last played.
    static int NextCell(const std::vector<int>& completed, int cellCount, int lastPlayed);

    static constexpr float kPickDelay = 0.5f;

private:
    void PlayNextCell();

    bool _isOpen = false;
    engine::Tween _pick;
};

}  // namespace tincture
