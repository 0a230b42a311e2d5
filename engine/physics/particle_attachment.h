#pragma once

#include "engine/core/object.h"

namespace engine {

// Holds a particle group of the soft body on its object to a target. The target stands for the body's
// origin: while the attachment is enabled, each particle of the group sits where the target's transform puts
// its rest position (the mesh's own coordinates), so the group moves rigidly with the target and the rest of
// the body follows softly. That is how a piece hangs and is lowered onto the table. Disabled, the group goes
// free with the speed it had.
class ParticleAttachment : public Component {
public:
    ParticleAttachment() = default;
    ParticleAttachment(Object* target, int group) : _target(target), _group(group) {}

    Object* Target() const { return _target.TryGet(); }
    void SetTarget(Object* target) {
        _target = target;
        _hasLastPose = false;
    }
    // Index into the body's groups.
    int Group() const { return _group; }
    void SetGroup(int group) { _group = group; }

private:
    friend class SoftBody;
    Ref<Object> _target;
    int _group = 0;
    // The target's pose at the last step, from which the substeps move on smoothly.
    glm::mat4 _lastPose{1};
    bool _hasLastPose = false;
};

}  // namespace engine
