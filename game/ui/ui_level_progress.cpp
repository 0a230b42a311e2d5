/*
 * Turns a level's state into a fill for the bar and eases the image to it, each new state taking
 * over from the fill showing at that moment.
 */
#include "game/ui/ui_level_progress.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tincture {

float UILevelProgress::FillForState(int state, int totalStates, float startFill) {
    // With 4 states and a start of 0.17, states 0 and 1 give 0.17 and 0.5. State 2 would reach
    // just 0.83 by the formula below, so full is returned first.
    if (totalStates == state + 2) return 1;
    if (totalStates <= 2) return startFill;
    return startFill + (1 - 2 * startFill) * static_cast<float>(state) / static_cast<float>(totalStates - 2);
}

void UILevelProgress::SetState(int state) {
    _filltween.Kill();
    auto* fill = FillImage.TryGet();
    if (!fill) return;
    const float target = FillForState(state, TotalStates, StartFill);
    engine::Ref<engine::ui::Image> image = fill;
    _filltween = engine::Value<float>(
        fill->Token(), [image] { return image ? image->FillAmount() : 0.0f; },
        [image](float v) {
            if (image) image->SetFillAmount(v);
        },
        target, kFillTime);
}

void UILevelProgress::SetLevelTexts(const std::string& first, const std::string& second) {
    if (auto* text = FirstLevelText.TryGet()) text->SetText(first);
    if (auto* text = SecondLevelText.TryGet()) text->SetText(second);
}

}  // namespace tincture
