#pragma once

#include "engine/core/object.h"

namespace tincture {

// Makes a piece's drawn mesh follow its soft body: after each frame's physics the deformed vertices go into
// the renderer's mesh, when they moved.
class PieceSkin : public engine::Component {
public:
    // Follow the body even while the piece is off the screen (a piece dropping in from above).
    bool updateWhenOffscreen = true;

    void LateUpdate() override;
    // Copies the body's vertices now.
    void Refresh();

private:
    unsigned _version = 0;
    unsigned _transformVersion = 0;
};

}  // namespace tincture
