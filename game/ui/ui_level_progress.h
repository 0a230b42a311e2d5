#pragma once

#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace tincture {

// A bar between two level captions that fills by states.
class UILevelProgress : public engine::Component {
public:
    engine::Ref<engine::ui::Image> FillImage;
    engine::Ref<engine::ui::Text> FirstLevelText;
    engine::Ref<engine::ui::Text> SecondLevelText;
    float StartFill = 0.17f;
    int TotalStates = 4;

    static constexpr float kFillTime = 0.4f;

    // The fill shown for a state: full on the last one, else spread evenly from StartFill.
    static float FillForState(int state, int totalStates, float startFill);

    void SetState(int state);
    void SetLevelTexts(const std::string& first, const std::string& second);

private:
    engine::Tween _filltween;
};

}  // namespace tincture
