/*
 * Runs tweens and sequences from one list of shared states. Make puts a new tween on the list, so
 * it plays from a following Tweens::Step without being started by hand. Step adds the frame's
 * delta to the elapsed time and GoTo turns that into a loop and a fraction, applies the value and
 * fires the callbacks. A tween nested in a sequence leaves the list and is moved by its parent
 * through GoToItems instead. Killed tweens are skipped and taken off the list.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
namespace detail {

// One entry on a sequence's timeline, at seconds from the start of a loop. It holds either a tween
// or a callback; fired keeps the callback to one call per loop.
struct SequenceItem {
    float at = 0;
    std::shared_ptr<TweenState> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
};

struct TweenState {
    LifeToken target;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<Curve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void(float)> apply;
    std::function<void()> begin, onUpdate, onComplete;

    bool isSequence = false;
    std::vector<SequenceItem> items;
    float lastAppendAt = 0;

    float elapsed = 0;   // time since creation, delay included
    float position = 0;  // time within the tween, delay excluded
    int loop = 0;
    bool started = false, completed = false, killed = false, nested = false;

    // Negative loops mean endless: the infinite total is never reached, so such a tween does not
    // complete by itself.
    float Total() const { return loops < 0 ? std::numeric_limits<float>::infinity() : duration * loops; }

    float Eased(float t) const {
        if (curve) return curve->Evaluate(t);
        return Evaluate(ease, t);
    }
};

}  // namespace detail

using detail::TweenState;

namespace {

std::vector<std::shared_ptr<TweenState>>& Roots() {
    static std::vector<std::shared_ptr<TweenState>> roots;
    return roots;
}

void Call(const std::function<void()>& f) {
    if (f) f();
}

void GoTo(TweenState& s, float position);

void Start(TweenState& s) {
    if (s.started) return;
    s.started = true;
    Call(s.begin);
}

// Sets a sequence's children to a position on its timeline.
void GoToItems(TweenState& s, float local, float previous) {
    for (auto& item : s.items) {
        if (item.tween) {
            TweenState& child = *item.tween;
            // A child whose own target is gone is passed over, and the rest of the sequence plays
            // on.
            if (child.killed || !child.target.Alive()) continue;
            const float childTime = local - item.at;
            // A child that has not started is left alone before its time, so its begin does not
            // run early. One that has started is held at its time 0.
            if (childTime < 0 && !child.started) continue;
            // The child gets the sequence's time, so its own unscaled setting plays no part here.
            GoTo(child, std::max(childTime, 0.0f));
        } else if (!item.fired && local >= item.at && (previous < item.at || (item.at == 0 && previous <= 0))) {
            // A callback at 1 s fires on the step from 0.9 to 1.1. One at 0 needs the extra test
            // above, because the first step starts with previous at 0, which is not less than 0.
            item.fired = true;
            Call(item.callback);
        }
    }
}

// Lets the items play again in the next loop. started stays set, so a child's begin runs once and
// the starting value it captured is kept.
void ResetItems(TweenState& s) {
    for (auto& item : s.items) {
        item.fired = false;
        if (item.tween) {
            item.tween->completed = false;
            item.tween->loop = 0;
        }
    }
}

// Moves a tween to a time within itself (delay included for nested tweens). Fires completion on reaching
// the end.
void GoTo(TweenState& s, float time) {
    if (s.killed || s.completed) return;
    const float previous = s.position;
    s.elapsed = time;
    // Returns before Start, so begin runs when the delay is over and captures the value of that
    // moment, not the one at creation.
    if (time < s.delay) return;
    Start(s);
    float position = time - s.delay;
    const float total = s.Total();
    const bool ends = position >= total;
    if (ends) position = total;
    s.position = position;

    const float span = s.duration;
    // A tween without duration has no loops to count and goes straight to its end value.
    int loop = span > 0 ? static_cast<int>(position / span) : 0;
    float within = span > 0 ? position - loop * span : 1;
    // The division gives one loop too many at the very end: with a span of 2 and 3 loops, 6 / 2 is
    // 3, while the last loop is number 2, at its full span.
    if (ends) {
        loop = std::max(s.loops - 1, 0);
        within = span;
    }
    // A long step can cross several loops. With a span of 1, going from 0.5 to 3.2 finishes loops
    // 0, 1 and 2 in turn, so their callbacks are not lost, and then places loop 3 at 0.2.
    while (s.loop < loop) {
        // Finish the loop that was under way before starting the next.
        if (s.isSequence) {
            GoToItems(s, s.loopType == LoopType::Yoyo && s.loop % 2 ? 0 : span,
                      s.loopType == LoopType::Yoyo && s.loop % 2 ? span : previous - s.loop * span);
            ResetItems(s);
        }
        ++s.loop;
    }
    float t = span > 0 ? within / span : 1;
    const bool reversed = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    if (reversed) t = 1 - t;
    if (s.isSequence) {
        const float local = t * span;
        // previous is made relative to this loop, so just after a wrap it is negative and a
        // callback at 0 fires again. In a reversed loop local is passed for both, so no callback
        // after time 0 counts as crossed.
        GoToItems(s, local, reversed ? local : std::max(previous - loop * span, -1.0f));
    } else if (s.apply) {
        s.apply(s.Eased(t));
    }
    Call(s.onUpdate);
    if (ends) {
        // Set before onComplete, so that the callback sees the tween as inactive and killing it
        // there does not complete it again.
        s.completed = true;
        Call(s.onComplete);
    }
}

void Kill(TweenState& s, bool complete) {
    if (s.killed) return;
    // Has to come before killed is set, since GoTo ignores a killed tween. An endless tween has no
    // end to jump to and just stops.
    if (complete && !s.completed && s.loops >= 0) GoTo(s, s.delay + s.Total());
    s.killed = true;
}

void Remove(const TweenState* s) {
    auto& roots = Roots();
    std::erase_if(roots, [s](auto& r) { return r.get() == s; });
}

std::shared_ptr<TweenState> Make(LifeToken target) {
    auto state = std::make_shared<TweenState>();
    state->target = target;
    Roots().push_back(state);
    return state;
}

// Each child counts with its delay and all its loops: one placed at 1 with delay 0.5, duration 2
// and 2 loops ends at 5.5. These are read when an item is nested, so set them on the child
// beforehand.
float RecomputeDuration(const TweenState& s) {
    float end = 0;
    for (auto& item : s.items)
        end = std::max(end, item.at + (item.tween ? item.tween->delay + item.tween->Total() : 0.0f));
    return end;
}

}  // namespace

// ---- Tween ----

Tween& Tween::SetEase(Ease ease) {
    // The curve is cleared because Eased prefers it to the ease.
    if (_state) _state->ease = ease, _state->curve.reset();
    return *this;
}
Tween& Tween::SetEase(Curve curve) {
    if (_state) _state->curve = std::make_shared<Curve>(std::move(curve));
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (_state) _state->delay = std::max(seconds, 0.0f);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_state) _state->loops = loops == 0 ? 1 : loops, _state->loopType = type;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (_state) _state->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_state) _state->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::Then(std::function<void()> callback) {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_state || _state->killed) return;
    // The completion callback may drop or reassign this Tween, so a local pointer keeps the state
    // alive until Remove.
    auto keep = _state;
    try {
        engine::Kill(*keep, complete);
    } catch (const std::exception& e) {
        LogException(e, "a tween's completion");
    }
    Remove(keep.get());
}

bool Tween::IsActive() const {
    return _state && !_state->killed && !_state->completed;
}
float Tween::Duration() const {
    return _state ? _state->duration : 0;
}
float Tween::Elapsed() const {
    return _state ? _state->position : 0;
}

// ---- Sequence ----

Sequence::Sequence(LifeToken owner) : Tween(Make(owner)) {
    _state->isSequence = true;
    _state->ease = Ease::Linear;
}

static void Nest(TweenState& sequence, const std::shared_ptr<TweenState>& child, float at) {
    if (!child || child.get() == &sequence) return;
    // Off the list, or Step would advance the child a second time beside its sequence. The nested
    // flag covers a Step already under way, whose snapshot may still hold it.
    Remove(child.get());
    child->nested = true;
    sequence.items.push_back({at, child, {}, false});
    // Stable, so items placed at the same time keep the order in which they were added.
    std::stable_sort(sequence.items.begin(), sequence.items.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    sequence.duration = RecomputeDuration(sequence);
}

Sequence& Sequence::Append(Tween tween) {
    if (!_state) return *this;
    const float at = _state->duration;
    // Remembered for Join. After appending 1 s and then 2 s, a joined 3 s tween starts at 1 along
    // with the second, and the sequence lasts 4 s.
    _state->lastAppendAt = at;
    Nest(*_state, tween._state, at);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (_state) Nest(*_state, tween._state, _state->lastAppendAt);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
    if (_state) Nest(*_state, tween._state, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_state) {
        _state->lastAppendAt = _state->duration;
        // The empty callback marks the end of the gap. Without it RecomputeDuration, which looks
        // only at the items, would forget a trailing interval at the next Nest.
        _state->items.push_back({_state->duration + seconds, nullptr, [] {}, false});
        _state->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_state) _state->items.push_back({_state->duration, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (_state) {
        _state->items.push_back({at, nullptr, std::move(callback), false});
        std::stable_sort(_state->items.begin(), _state->items.end(),
                         [](const auto& a, const auto& b) { return a.at < b.at; });
        _state->duration = std::max(_state->duration, at);
    }
    return *this;
}

// ---- factories ----

Tween To(LifeToken target, float duration, std::function<void(float)> apply, std::function<void()> begin) {
    auto state = Make(target);
    state->duration = std::max(duration, 0.0f);
    state->apply = std::move(apply);
    state->begin = std::move(begin);
    return Tween(state);
}

// A tween of zero duration that ends on the first step after its delay. If the target dies before
// that, Step kills it and the callback does not run.
Tween DelayedCall(LifeToken target, float seconds, std::function<void()> callback) {
    return To(target, 0, [](float) {}).SetDelay(seconds).SetEase(Ease::Linear).Then(std::move(callback));
}

namespace {

template <class V, class Get, class Set>
Tween TransformTween(Object& object, V to, float duration, Get get, Set set) {
    Ref<Object> ref(object);
    return Value<V>(
        object.Token(), [ref, get] { return get(ref->GetTransform()); },
        [ref, set](V v) { set(ref->GetTransform(), v); }, to, duration);
}

}  // namespace

Tween Move(Object& object, glm::vec3 to, float duration) {
    return TransformTween(
        object, to, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

Tween LocalMove(Object& object, glm::vec3 to, float duration) {
    return TransformTween(
        object, to, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
}

Tween LocalMoveAxis(Object& object, int axis, float to, float duration) {
    return TransformTween(
        object, to, duration, [axis](Transform& t) { return t.LocalPosition()[axis]; },
        [axis](Transform& t, float v) {
            // The position is read afresh at each step and only one axis replaced, so other tweens
            // can drive the other axes at the same time.
            glm::vec3 p = t.LocalPosition();
            p[axis] = v;
            t.SetLocalPosition(p);
        });
}

Tween MoveAxis(Object& object, int axis, float to, float duration) {
    return TransformTween(
        object, to, duration, [axis](Transform& t) { return t.Position()[axis]; },
        [axis](Transform& t, float v) {
            glm::vec3 p = t.Position();
            p[axis] = v;
            t.SetPosition(p);
        });
}

Tween Scale(Object& object, glm::vec3 to, float duration) {
    return TransformTween(
        object, to, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

Tween LocalRotate(Object& object, glm::vec3 eulerDegrees, float duration) {
    // The goal becomes a quaternion, so angles a full turn apart, such as 0 and 360, mean the same
    // end rotation.
    return TransformTween(
        object, Transform::QuatFromEuler(eulerDegrees), duration, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, glm::quat q) { t.SetLocalRotation(q); });
}

Tween PunchScale(Object& object, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Ref<Object> ref(object);
    // Shared by the two functions below: begin stores the scale here and each step adds the swing
    // to it.
    auto start = std::make_shared<glm::vec3>();
    return To(
               object.Token(), duration,
               [ref, start, punch, vibrato, elasticity](float t) {
                   // The swing is 0 at both ends, so the scale returns to where it began. With
                   // vibrato 10, t = 0.05 gives 0.95 of the punch; t = 0.15 gives -0.85, which
                   // elasticity 0.5 reduces to -0.425.
                   const float swing = std::sin(t * vibrato * 3.14159265f) * (1 - t);
                   const float damped = swing * (swing > 0 ? 1.0f : std::clamp(elasticity, 0.0f, 1.0f));
                   ref->GetTransform().SetLocalScale(*start + punch * damped);
               },
               [ref, start] { *start = ref->GetTransform().LocalScale(); })
        .SetEase(Ease::Linear);
}

// ---- the running set ----

void Tweens::Step(float delta, float unscaledDelta) {
    // A copy, because callbacks may add, kill or nest tweens. Those added during this step wait
    // for the next.
    auto snapshot = Roots();
    for (auto& s : snapshot) {
        if (s->killed || s->nested) continue;
        if (!s->target.Alive()) {
            s->killed = true;
            continue;
        }
        try {
            GoTo(*s, s->elapsed + (s->unscaled ? unscaledDelta : delta));
        } catch (const std::exception& e) {
            LogException(e, "a tween");
            // A tween that throws is dropped so that it does not fail again each frame; the others
            // still run.
            s->killed = true;
        }
        if (s->completed) s->killed = true;
    }
    std::erase_if(Roots(), [](auto& s) { return s->killed || s->nested; });
}

void Tweens::Kill(LifeToken target, bool complete) {
    auto snapshot = Roots();
    for (auto& s : snapshot) {
        // Only tweens on the list are compared, so a nested child goes with its sequence, by the
        // sequence's target.
        if (s->target != target || s->killed) continue;
        try {
            engine::Kill(*s, complete);
        } catch (const std::exception& e) {
            LogException(e, "a tween's completion");
        }
    }
    std::erase_if(Roots(), [](auto& s) { return s->killed; });
}

void Tweens::KillAll(bool complete) {
    auto snapshot = Roots();
    for (auto& s : snapshot) {
        try {
            engine::Kill(*s, complete);
        } catch (const std::exception& e) {
            LogException(e, "a tween's completion");
        }
    }
    // Also drops tweens that the completion callbacks have just created.
    Roots().clear();
}

int Tweens::Count() {
    int count = 0;
    // Killed tweens can stay on the list until the current pass ends, so they are left out of the
    // count.
    for (auto& s : Roots()) count += !s->killed;
    return count;
}

}  // namespace engine
