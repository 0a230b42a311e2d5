#pragma once

namespace engine::ui {

class PopupCard;

// A screen that shows every widget of the kit in the theme, for looking at the kit as a whole. Its menu button
// opens a popup.
void BuildKitDemo();
// Registers the screen as the scene "kit".
void RegisterKitDemo(int buildIndex);
// Opens the demo's popup over the screen built last.
PopupCard& OpenKitDemoPopup();

}  // namespace engine::ui
