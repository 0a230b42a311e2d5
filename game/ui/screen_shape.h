#pragma once

namespace tincture {

// The aspect (width / height) above which a screen counts as wide.
inline constexpr float kWideAspect = 0.5f;

// Width / height of the game's camera (the main camera), or of the screen when there is none.
float ScreenAspect();
inline bool IsWideScreen() {
    return ScreenAspect() > kWideAspect;
}

}  // namespace tincture
