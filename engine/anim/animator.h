#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"

namespace engine {

// Named float parameters that pose parts of a model. Each motion moves one part between two local poses as
// its parameter goes from 0 to 1 (clamped), position linearly and rotation along the shortest turn. Parts are
// posed after the frame's steps, so whatever sets a parameter during a frame is seen in that frame's picture.
class Animator : public Component {
public:
    struct Motion {
        std::string parameter;
        Ref<Object> part;
        glm::vec3 fromPosition{0}, toPosition{0};
        glm::vec3 fromEuler{0}, toEuler{0};  // degrees
    };

    void SetFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    void AddMotion(Motion motion);
    const std::vector<Motion>& Motions() const { return _motions; }

    // Poses every part from the parameters now.
    void Apply();
    void LateUpdate() override { Apply(); }

private:
    struct Parameter {
        std::string name;
        float value = 0;
    };
    std::vector<Parameter> _parameters;
    std::vector<Motion> _motions;
};

}  // namespace engine
