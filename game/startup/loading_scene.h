#pragma once

#include "engine/core/object.h"

namespace engine::ui {
class Image;
}

namespace tincture {

// The loader's progress bar: the fill starts a little way in and grows steadily while the SDK starts and the
// remote values come, never past the end of its track.
class LoadingScene final : public engine::Component {
public:
    engine::ui::Image* FillImage = nullptr;

    void Start() override;
    void Update() override;

    float Width() const { return _width; }

    static constexpr float kStartWidth = 255;
    static constexpr float kMaxWidth = 631;
    static constexpr float kGrowth = 220;  // layout units a second

private:
    void Apply();
    float _width = 0;
};

// The loader scene's screen: the game's name over the lavender backdrop and the progress bar.
engine::Object& BuildLoadingScreen();

}  // namespace tincture
