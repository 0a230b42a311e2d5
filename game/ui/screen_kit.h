#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace engine {
class Object;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace tincture {

class UIElement;

// What the game's screen layouts share beyond the engine's kit.

// A canvas over the whole screen that takes taps, at its place (order) among the game's canvases.
engine::Object& MakeCanvas(engine::Object* parent, const std::string& name, int order);
// The caption of a button that the kit made.
engine::ui::Text* LabelOf(engine::ui::Button& button);
// A screen starts hidden until the game opens it.
void StartClosed(UIElement& screen);
glm::vec4 WithAlpha(glm::vec4 color, float alpha);

}  // namespace tincture
