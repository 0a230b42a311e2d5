#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/curve.h"
#include "engine/core/ease.h"
#include "engine/core/lifetime.h"

namespace engine {

class Object;
class Transform;
namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo };

// A handle to a tween: a value that moves toward its end over time, eased (out-quad unless told
// otherwise). Every tween has a target whose lifetime it follows: it looks the target up at each step
// and ends quietly once the target is gone. Handles are cheap to copy and stay safe after the tween ends.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Curve curve);
    Tween& SetDelay(float seconds);
    // -1 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time, so that a time scale of 0 does not stop it.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once when the tween reaches its end (not when it is killed without completing).
    Tween& Then(std::function<void()> callback);

    // Stops the tween; with complete, first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Still running or waiting to run.
    bool IsActive() const;
    float Duration() const;
    float Elapsed() const;

    explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenState> _state;
};

// Tweens and callbacks on one timeline. A nested tween plays from the moment its place on the timeline
// is reached, and time left over at the end of one step carries into the next.
class Sequence : public Tween {
public:
    Sequence() = default;
    template <Owner O>
    explicit Sequence(const O& owner) : Sequence(owner.Token()) {}
    explicit Sequence(LifeToken owner);

    Sequence& Append(Tween tween);
    // Plays alongside the tween appended last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    Sequence& SetEase(Ease ease) { return Tween::SetEase(ease), *this; }
    Sequence& SetDelay(float seconds) { return Tween::SetDelay(seconds), *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Tween::SetLoops(loops, type), *this; }
    Sequence& SetUnscaled(bool unscaled = true) { return Tween::SetUnscaled(unscaled), *this; }
    Sequence& Then(std::function<void()> callback) { return Tween::Then(std::move(callback)), *this; }
};

// The general tween: apply receives the eased progress (0 at the start, 1 at the end). begin, when given,
// runs once as the tween starts (after its delay), which is when tweens capture their start values.
Tween To(LifeToken target, float duration, std::function<void(float)> apply, std::function<void()> begin = {});

template <class V>
V LerpValue(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}
template <>
inline glm::quat LerpValue(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, t);
}

// A value from a fixed start to an end.
template <class V>
Tween Value(LifeToken target, V from, V to, float duration, std::function<void(V)> set) {
    return To(target, duration, [=](float t) { set(LerpValue(from, to, t)); });
}
// A value from wherever it is when the tween starts to an end.
template <class V>
Tween Value(LifeToken target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
    auto from = std::make_shared<V>();
    return To(
        target, duration, [=](float t) { set(LerpValue(*from, to, t)); }, [=] { *from = get(); });
}

// Calls back after a delay.
Tween DelayedCall(LifeToken target, float seconds, std::function<void()> callback);
template <Owner O>
Tween DelayedCall(const O& target, float seconds, std::function<void()> callback) {
    return DelayedCall(target.Token(), seconds, std::move(callback));
}

// Transform tweens; the object is the target.
Tween Move(Object& object, glm::vec3 to, float duration);
Tween LocalMove(Object& object, glm::vec3 to, float duration);
Tween LocalMoveAxis(Object& object, int axis, float to, float duration);
Tween MoveAxis(Object& object, int axis, float to, float duration);
Tween Scale(Object& object, glm::vec3 to, float duration);
inline Tween Scale(Object& object, float to, float duration) {
    return Scale(object, glm::vec3(to), duration);
}
Tween LocalRotate(Object& object, glm::vec3 eulerDegrees, float duration);
// Springs the scale out by punch and back, vibrating.
Tween PunchScale(Object& object, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// The running tweens, driven by the frame loop.
class Tweens {
public:
    static void Step(float delta, float unscaledDelta);
    static void Kill(LifeToken target, bool complete = false);
    template <Owner O>
    static void Kill(const O& target, bool complete = false) {
        Kill(target.Token(), complete);
    }
    // Stops every tween at once; with complete, each first jumps to its end.
    static void KillAll(bool complete = false);
    static int Count();
};

}  // namespace engine
