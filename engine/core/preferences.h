#pragma once

namespace engine {

class Prefs;

// The app's one preference store, opened by the app in its data folder before the first scene.
// Throws std::logic_error when none is open.
Prefs& Preferences();
bool HasPreferences();
void SetPreferences(Prefs* store);

}  // namespace engine
