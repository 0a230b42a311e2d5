/*
 * Animates the scale and shine of UI objects through tweens that each component holds and kills
 * before starting another. The scale effects note the object's size when they wake or are enabled,
 * and return it to that size when disabled. A press stops the idle pulse on the same object, and
 * the release restarts it once the size has sprung back.
 */
#include "game/ui/ui_animations.h"

#include "engine/ui/shine.h"

namespace tincture {

void UiLoopAnimation::Awake() {
    _initialScale = GetTransform().LocalScale();
}

void UiLoopAnimation::OnEnable() {
    Play(true);
}

void UiLoopAnimation::OnDisable() {
    Stop();
}

void UiLoopAnimation::Play(bool withDelay) {
    _tween.Kill();
    GetTransform().SetLocalScale(_initialScale);
    _tween = engine::Scale(GetObject(), _initialScale * _scaleMultiplier, _duration)
                 .SetEase(_ease)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetDelay(withDelay ? _delay : 0);
}

void UiLoopAnimation::Stop() {
    _tween.Kill();
    GetTransform().SetLocalScale(_initialScale);
}

void UiPressAnimation::Awake() {
    _initialScale = GetTransform().LocalScale();
    // Empty when the object has no idle pulse; the press then animates alone.
    _loop = GetObject().GetComponent<UiLoopAnimation>();
}

void UiPressAnimation::OnPointerDown() {
    if (auto* loop = _loop.TryGet()) loop->Stop();
    _tween.Kill();
    _tween = engine::Scale(GetObject(), _initialScale * _downScaleMultiplier, _downDuration).SetEase(_downEase);
}

void UiPressAnimation::OnPointerUp() {
    _tween.Kill();
    _tween = engine::Scale(GetObject(), _initialScale, _upDuration).SetEase(_upEase).Then([this] {
        if (auto* loop = _loop.TryGet()) loop->Play(false);
    });
}

void UiPressAnimation::OnDisable() {
    _tween.Kill();
    GetTransform().SetLocalScale(_initialScale);
}

void UIShinePlayer::Awake() {
    if (_playOnAwake) Play();
}

engine::ui::Shine* UIShinePlayer::Target() {
    return GetObject().GetComponentInChildren<engine::ui::Shine>(true);
}

void UIShinePlayer::Play() {
    _tween.Kill();
    auto* shine = Target();
    if (!shine) return;
    shine->SetEnabled(true);
    // The period counts pause and sweep together: by default 1.6 + 0.9 = 2.5 seconds, of which the
    // sweep takes 0.9.
    shine->SetTiming(_delayBetweenLoop + _loopDuration, _loopDuration);
    // The sweep waits out the pause first, as the first loop of the shine does.
    _tween = engine::DelayedCall(*this, _delayBetweenLoop, [this] {
        if (auto* target = Target()) target->Play();
    });
}

void UIShinePlayer::Stop() {
    _tween.Kill();
    if (auto* shine = Target()) shine->SetEnabled(false);
}

void UIShinePlayer::OnDestroy() {
    _tween.Kill();
}

void HoldToInject::OnEnable() {
    // Read afresh on each enable, so OnDisable has to put the size back: a size caught mid-swing
    // would otherwise become the new base.
    initialSize = GetTransform().LocalScale();
    scaleTween.Kill();
    scaleTween = engine::Scale(GetObject(), initialSize * kScale, kLegTime).SetLoops(-1, engine::LoopType::Yoyo);
}

void HoldToInject::OnDisable() {
    scaleTween.Kill();
    GetTransform().SetLocalScale(initialSize);
}

}  // namespace tincture
