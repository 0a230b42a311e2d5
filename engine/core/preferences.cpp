/*
 * Holds a plain pointer that it doesn't own, so the store must outlive its use here.
 */
#include "engine/core/preferences.h"

#include <stdexcept>

namespace engine {
namespace {
Prefs* store = nullptr;
}

Prefs& Preferences() {
    if (!store) throw std::logic_error("no preference store is open");
    return *store;
}

bool HasPreferences() {
    return store != nullptr;
}

void SetPreferences(Prefs* s) {
    store = s;
}

}  // namespace engine
