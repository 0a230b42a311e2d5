#pragma once

#include "engine/core/object.h"
#include "engine/ui/kit/place.h"

namespace engine::ui {
class Button;
}

namespace tincture {

// The settings panel and the first level's tutorial, each on a canvas of its own under the parent, closed.
void BuildMenuScreens(engine::Object& parent);

// The gear that opens the settings panel.
engine::ui::Button& SettingsButton(engine::Object& parent, const engine::ui::Place& at);

}  // namespace tincture
