/*
 * Opens and closes the end-of-level screen: it restarts the confetti, draws one sprite at random
 * for the emoji and rocks it in a loop. Awake records the emoji container's resting pose, and
 * Activate returns to that pose before each new rock, so Awake has to run first. Deactivate fades
 * the group out and does the real closing only in the fade's continuation.
 */
#include "game/ui/win_screen.h"

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/random.h"
#include "game/framework/ui_context.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_tweens.h"

namespace tincture {

void LevelEndConfetti::Play() {
    for (auto& particle : _particles) {
        auto* object = particle.TryGet();
        if (!object) continue;
        object->SetActive(true);
        if (auto* system = object->GetComponent<CanvasParticles>()) {
            // Stopping first lets a system still running from an earlier win begin its burst anew.
            system->Stop(true);
            system->Play();
        }
    }
}

void LevelEndConfetti::Stop() {
    for (auto& particle : _particles)
        if (auto* object = particle.TryGet()) object->SetActive(false);
}

void WinScreen::Awake() {
    if (auto* container = _emojiContainer.TryGet()) {
        auto& transform = container->GetTransform();
        _initialScale = transform.LocalScale();
        _initialEuler = transform.LocalEulerAngles();
        _initialAnchoredPosition = container->AnchoredPosition();
    }
}

void WinScreen::Activate() {
    // A fade-out still under way would otherwise end by closing the screen that is being opened
    // here.
    _fade.Kill();
    // Colours are picked no more once the level is won; the palette makes way for the confetti.
    if (auto* swatch = UIContext::GetElement<UIColorSwatch>()) swatch->Deactivate();
    if (auto* group = CanvasGroup.TryGet()) group->SetAlpha(1);
    if (auto* confetti = Confetti.TryGet()) confetti->Play();
    if (auto* container = _emojiContainer.TryGet()) {
        auto& object = container->GetObject();
        if (auto* emoji = object.GetComponentInChildren<TurnedImage>(true); emoji && !_emojiSprites.empty())
            emoji->sprite = _emojiSprites[Random::Range(0, static_cast<int>(_emojiSprites.size()))];
        _emojiAnimSequence.Kill();
        auto& transform = object.GetTransform();
        // The last rock may have been killed in mid-swing; without this reset the next one would
        // start from that tilt.
        transform.SetLocalScale(_initialScale);
        transform.SetLocalEulerAngles(_initialEuler);
        container->SetAnchoredPosition(_initialAnchoredPosition);
        auto rock = engine::LocalRotate(object, {0, 0, kShakeAngle}, kShakeTime);
        if (!_emojiShakeCurve.Empty()) rock.SetEase(_emojiShakeCurve);
        // One round is 1.25 s of rocking and 0.75 s of rest, so a new rock starts every 2 s until
        // the sequence is killed.
        _emojiAnimSequence = engine::Sequence(*this).Append(rock).AppendInterval(kShakePause).SetLoops(-1);
    }
    UIElement::Activate();
    engine::LogInfo("WinScreen: the level is won");
}

void WinScreen::Deactivate() {
    auto* group = CanvasGroup.TryGet();
    auto close = [this] {
        _emojiAnimSequence.Kill();
        UIElement::Deactivate();
    };
    // With no group there is nothing to fade, so the screen closes at once.
    if (!group) return close();
    _fade.Kill();
    _fade = FadeTo(*group, 0, kFadeOutTime).Then(close);
}

}  // namespace tincture
