/*
 * Forwards reads and writes to the engine's preference store, asking on each call whether one is
 * open, so nothing is cached here and a store opened later serves the next call. Reads fall back
 * quietly to the caller's default, while the writers and Delete pass through one gate that logs
 * the key they had to drop.
 */
#include "sdk/core/prefs_storage.h"

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"

namespace kivra {
namespace {

// The store commits each write before it returns, which is the "saved at once" that callers rely on.
engine::Prefs* Writable(std::string_view key) {
    if (engine::HasPreferences()) return &engine::Preferences();
    engine::LogError("No preference store is open; \"{}\" was not written", key);
    return nullptr;
}

}  // namespace

bool PrefsStorage::HasKey(std::string_view key) const {
    // The open check stands first because && stops there: without a store the key counts as absent
    // and the store is not touched.
    return engine::HasPreferences() && engine::Preferences().HasKey(key);
}

std::string PrefsStorage::GetString(std::string_view key, std::string_view def) const {
    return engine::HasPreferences() ? engine::Preferences().GetString(key, def) : std::string(def);
}

int PrefsStorage::GetInt(std::string_view key, int def) const {
    return engine::HasPreferences() ? engine::Preferences().GetInt(key, def) : def;
}

float PrefsStorage::GetFloat(std::string_view key, float def) const {
    return engine::HasPreferences() ? engine::Preferences().GetFloat(key, def) : def;
}

void PrefsStorage::SetString(std::string_view key, std::string_view value) {
    if (auto* store = Writable(key)) store->SetString(key, value);
}

void PrefsStorage::SetInt(std::string_view key, int value) {
    if (auto* store = Writable(key)) store->SetInt(key, value);
}

void PrefsStorage::SetFloat(std::string_view key, float value) {
    if (auto* store = Writable(key)) store->SetFloat(key, value);
}

void PrefsStorage::Delete(std::string_view key) {
    if (auto* store = Writable(key)) store->Delete(key);
}

}  // namespace kivra
