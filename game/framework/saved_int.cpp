/*
 * Reads and writes the integer straight through the engine's preferences without keeping a copy,
 * so two objects with the same key see each other's changes.
 */
#include "game/framework/saved_int.h"

#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"

namespace tincture {

int SavedInt::Value() const {
    auto& prefs = engine::Preferences();
    if (!prefs.HasKey(_key)) prefs.SetInt(_key, 0);
    return prefs.GetInt(_key);
}

void SavedInt::SetValue(int value) const {
    engine::Preferences().SetInt(_key, value);
}

void SavedInt::Delete() const {
    engine::Preferences().Delete(_key);
}

SavedInt& SavedInt::Add(int n) {
    SetValue(Value() + n);
    return *this;
}

}  // namespace tincture
