/*
 * Shows and hides the rate-us panel and plays the thank-you sequence after a yes. The steps are
 * chained tweens, each started when the one before it ends, and the caller's completion is carried
 * through them to Close.
 */
#include "sdk/ui/rate_us_panel_middle.h"

#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kivra {

void RateUsPanelMiddle::Open(std::function<void()> /*completion*/) {
    GetObject().SetActive(true);
    // Zero scale hides the text while its object stays active; OnYes scales it back to 1.
    if (auto* text = _reviewText.TryGet()) text->GetTransform().SetLocalScale(glm::vec3(0));
}

void RateUsPanelMiddle::Close(std::function<void()> completion) {
    GetObject().SetActive(false);
    if (completion) completion();
}

void RateUsPanelMiddle::OnYes(std::function<void()> completion) {
    auto* text = _reviewText.TryGet();
    auto* yes = _yesButton.TryGet();
    auto* no = _noButton.TryGet();
    // With any part missing there is nothing to animate, but the completion must still run.
    if (!text || !yes || !no) return Close(std::move(completion));
    auto& rect = engine::ui::RectOf(text->GetObject());
    // Kept before the text is lowered, as the target of the rise: from y 50 it drops to -50 and
    // climbs back to 50.
    const glm::vec2 start = rect.AnchoredPosition();
    rect.SetAnchoredPosition(start - glm::vec2(0, kTextRise));

    engine::Scale(yes->GetObject(), 0.0f, kButtonShrinkSeconds);
    // Both buttons shrink for the same time, so following one of them is enough.
    engine::Scale(no->GetObject(), 0.0f, kButtonShrinkSeconds)
        .Then([this, text, &rect, start, completion = std::move(completion)] {
            text->GetTransform().SetLocalScale(glm::vec3(1));
            text->SetAlpha(0);
            engine::Value<float>(text->Token(), 0.0f, 1.0f, kTextFadeSeconds, [text](float a) { text->SetAlpha(a); });
            // The 0.2 s delay equals the fade, so the text is fully visible when its 0.3 s rise
            // begins.
            engine::Value<glm::vec2>(
                rect.Token(), [&rect] { return rect.AnchoredPosition(); },
                [&rect](glm::vec2 at) { rect.SetAnchoredPosition(at); }, start, kTextRiseSeconds)
                .SetDelay(kTextRiseDelay)
                .Then([this, completion] {
                    engine::DelayedCall(*this, kCloseWaitSeconds, [this, completion] {
                        Close(completion);
                    }).SetUnscaled();
                });
        });
}

void RateUsPanelMiddle::Update() {
    if (!Keys) return;
    if (Keys->KeyPressed("R")) Open();
    if (Keys->KeyPressed("T")) Close();
}

}  // namespace kivra
