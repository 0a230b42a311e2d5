#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ease.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine::ui {
class Shine;
}

namespace tincture {

// A button's idle pulse: its scale goes out and back for ever while it is enabled.
class UiLoopAnimation : public engine::Component {
public:
    float _scaleMultiplier = 1.075f;
    engine::Ease _ease = engine::Ease::OutBack;
    float _duration = 0.625f;
    float _delay = 1;

    void Play(bool withDelay = true);
    void Stop();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 _initialScale{1};
    engine::Tween _tween;
};

// Press feedback: the control shrinks while held and springs back, pausing its idle pulse meanwhile.
class UiPressAnimation : public engine::Component {
public:
    float _downScaleMultiplier = 0.85f;
    float _downDuration = 0.15f;
    engine::Ease _downEase = engine::Ease::OutSine;
    float _upDuration = 0.3f;
    engine::Ease _upEase = engine::Ease::OutBack;

    void OnPointerDown();
    void OnPointerUp();

    void Awake() override;
    void OnDisable() override;

private:
    glm::vec3 _initialScale{1};
    engine::Ref<UiLoopAnimation> _loop;
    engine::Tween _tween;
};

// Sweeps a shine across its graphic, pausing between sweeps.
class UIShinePlayer : public engine::Component {
public:
    bool _playOnAwake = true;
    float _loopDuration = 0.9f;
    float _delayBetweenLoop = 1.6f;

    void Play();
    void Stop();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::ui::Shine* Target();
    engine::Tween _tween;
};

// The breathing "hold to inject" hint.
class HoldToInject : public engine::Component {
public:
    static constexpr float kScale = 1.07f;
    static constexpr float kLegTime = 0.7f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween scaleTween;
    glm::vec3 initialSize{1};
};

}  // namespace tincture
