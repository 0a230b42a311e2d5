#pragma once

#include "engine/core/object.h"

namespace tincture {

// Shows a bar's fill image as a rounded bar as long as its fill amount says, from the left edge of its parent.
// It never gets shorter than it is tall, so that its ends stay round, and shows nothing at zero.
class RoundFill : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    float _shown = -1;
};

}  // namespace tincture
