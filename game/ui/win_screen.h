#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/curve.h"
#include "engine/core/lifetime.h"
#include "engine/core/tween.h"
#include "game/framework/ui_element.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine::ui

namespace tincture {

// The confetti of a won level: every particle object under it bursts again on Play.
class LevelEndConfetti : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> _particles;

    void Play();
    void Stop();
};

// Shown while the end of a level is measured: confetti and a rocking emoji.
class WinScreen : public UIElement {
public:
    engine::Ref<LevelEndConfetti> Confetti;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ui::RectTransform> _emojiContainer;
    engine::Curve _emojiShakeCurve;
    std::vector<std::shared_ptr<engine::ui::Sprite>> _emojiSprites;
    engine::Sequence _emojiAnimSequence;

    static constexpr float kShakeAngle = 25;
    static constexpr float kShakeTime = 1.25f;
    static constexpr float kShakePause = 0.75f;
    static constexpr float kFadeOutTime = 0.3f;

    void Activate() override;
    void Deactivate() override;

    void Awake() override;

private:
    glm::vec3 _initialScale{1};
    glm::vec3 _initialEuler{0};
    glm::vec2 _initialAnchoredPosition{0};
    engine::Tween _fade;
};

}  // namespace tincture
