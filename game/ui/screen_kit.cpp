/*
 * Small helpers with which the layouts make a screen's canvas, find a button's caption, close a
 * screen and set a colour's alpha.
 */
#include "game/ui/screen_kit.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/ui_element.h"

namespace tincture {

engine::Object& MakeCanvas(engine::Object* parent, const std::string& name, int order) {
    engine::Object& object = engine::Object::Create(name, parent);
    engine::ui::RectOf(object).Stretch();
    object.AddComponent<engine::ui::Canvas>().SetSortOrder(order);
    // Lets the canvas take taps; a caller that wants none can look it up and disable it.
    object.AddComponent<engine::ui::GraphicRaycaster>();
    return object;
}

engine::ui::Text* LabelOf(engine::ui::Button& button) {
    return button.GetObject().GetComponentInChildren<engine::ui::Text>(true);
}

void StartClosed(UIElement& screen) {
    screen.DeactivateCanvas();
    screen.SetEnabled(false);
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    // The new alpha replaces the old one and is not multiplied with it.
    return {color.r, color.g, color.b, alpha};
}

}  // namespace tincture
