#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"

namespace kivra::testing {

// Collects the log's lines while it lives.
class LogCapture {
public:
    LogCapture()
        : _id(engine::AddLogListener([this](engine::LogType type, std::string_view text) {
              Lines.push_back({type, std::string(text)});
          })) {}
    ~LogCapture() { engine::RemoveLogListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogType type) const {
        int n = 0;
        for (auto& line : Lines) n += line.first == type;
        return n;
    }
    int CountContaining(std::string_view text) const {
        int n = 0;
        for (auto& line : Lines) n += line.second.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::pair<engine::LogType, std::string>> Lines;

private:
    int _id;
};

// A fresh preference store in a folder of its own, as the app's store while it lives. The folder is the app's
// data folder meanwhile, so that whatever a test makes the app keep (photographs, records) goes there too.
class TemporaryStore {
public:
    TemporaryStore() : _dataPath(engine::Application::DataPath()) {
        char pattern[] = "/tmp/tincture-store-XXXXXX";
        _folder = mkdtemp(pattern);
        engine::Application::SetDataPath(_folder);
        Open();
    }
    ~TemporaryStore() {
        engine::SetPreferences(nullptr);
        _prefs.reset();
        engine::Application::SetDataPath(_dataPath);
        std::filesystem::remove_all(_folder);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

    // Closes the store and opens it again from its file, as a new start of the app would.
    void Reopen() {
        engine::SetPreferences(nullptr);
        _prefs.reset();
        Open();
    }

    engine::Prefs& Prefs() { return *_prefs; }
    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path File() const { return _folder / "prefs.db"; }

private:
    void Open() {
        _prefs = std::make_unique<engine::Prefs>(File());
        engine::SetPreferences(_prefs.get());
    }

    std::filesystem::path _dataPath, _folder;
    std::unique_ptr<engine::Prefs> _prefs;
};

// The build's assets, which stand beside the test programs as they stand beside the game.
inline std::filesystem::path BuildAssets() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
}

// Points the resources at the build's assets while it lives.
class BuildAssetsInUse {
public:
    BuildAssetsInUse() : _before(engine::Application::AssetsPath()) {
        engine::Application::SetAssetsPath(BuildAssets());
    }
    ~BuildAssetsInUse() { engine::Application::SetAssetsPath(_before); }

private:
    std::filesystem::path _before;
};

}  // namespace kivra::testing
