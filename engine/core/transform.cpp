/*
 * Stores each transform relative to its parent and derives world values on demand. Setters change
 * the local value and mark the whole subtree dirty; LocalToWorld rebuilds a dirty matrix, going up
 * through the parents. World setters convert into the parent's space and then use the local
 * setters.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Normalised so that rounding from repeated multiplication does not build up.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    MarkDirty();
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

// Multiplies the scales axis by axis and ignores rotation, so a rotated child of an unevenly
// scaled parent gets only an approximation.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(glm::vec3 position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(glm::quat rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(glm::vec3 target, glm::vec3 up) {
    const glm::vec3 forward = target - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(forward, forward) < 1e-12f) return;
    // glm's quatLookAt is right-handed (looks down -z); our forward is +z.
    SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1), _localScale);
        const Transform* parent = Parent();
        _world = parent ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

unsigned Transform::Version() const {
    return _version;
}

void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    // Descendants are marked too, since their cached matrices contain this one.
    for (auto& child : _owner.Children()) child->GetTransform().MarkDirty();
}

glm::quat Transform::QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // z first, then x, then y: the rightmost factor acts first.
    return qy * qx * qz;
}

glm::vec3 Transform::EulerFromQuat(glm::quat q) {
    // Inverse of QuatFromEuler for R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    // Near x = 90 or 270 degrees, y and z turn about the same axis and cannot be told apart, so z
    // becomes 0 and y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    // Negative angles move up by a full turn, so -30 is returned as 330.
    for (int i = 0; i < 3; ++i)
        if (degrees[i] < 0) degrees[i] += 360;
    return degrees;
}

}  // namespace engine
