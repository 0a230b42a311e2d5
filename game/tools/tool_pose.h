#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace tincture {

class SyringeActor;

// How a tool's body hangs under its place: the needle's tip hovers just over whatever lies beneath (a piece, a
// palette colour or the table), the body leans back from the way it moves, and the hold ring faces the eye.
// The tool's own place stays exactly where the rules put it; only its body follows softly.
class ToolPose : public engine::Component {
public:
    engine::Ref<SyringeActor> Tool;
    engine::Ref<engine::Object> Ring;
    // Height of the tip over the surface under it.
    float HoverGap = 0.012f;
    float MaxLeanDegrees = 16;
    // Degrees of lean per unit of speed (world units a second).
    float LeanPerSpeed = 14;

    void LateUpdate() override;

private:
    float SurfaceHeight(glm::vec3 at) const;

    bool _started = false;
    glm::vec3 _lastPosition{0};
    glm::vec3 _velocity{0};
    float _offset = 0;
};

}  // namespace tincture
