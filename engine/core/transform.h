#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

// Position, rotation and scale of an object relative to its parent. The world is left-handed: x right,
// y up, z away. Euler angles are degrees, applied z, then x, then y.
class Transform {
public:
    explicit Transform(Object& owner) : _owner(owner) {}

    Object& GetObject() const { return _owner; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return _localPosition; }
    glm::quat LocalRotation() const { return _localRotation; }
    glm::vec3 LocalScale() const { return _localScale; }
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalPosition(glm::vec3 position);
    void SetLocalRotation(glm::quat rotation);
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    glm::vec3 LossyScale() const;
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    void LookAt(glm::vec3 target, glm::vec3 up = {0, 1, 0});

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(glm::vec3 p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 p) const { return glm::vec3(WorldToLocal() * glm::vec4(p, 1)); }
    glm::vec3 TransformDirection(glm::vec3 d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(Rotation()) * d; }

    // A counter that moves whenever this transform or one above it moves; renderers cache against it.
    unsigned Version() const;

    static glm::quat QuatFromEuler(glm::vec3 degrees);
    static glm::vec3 EulerFromQuat(glm::quat q);

private:
    friend class Object;
    void MarkDirty();

    Object& _owner;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    mutable glm::mat4 _world{1};
    mutable bool _dirty = true;
    mutable unsigned _version = 1;
};

}  // namespace engine
