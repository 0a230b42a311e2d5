#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace tincture {

// What the command line asks of the app.
struct Options {
    std::filesystem::path dataFolder;  // empty: the default one
    std::optional<std::filesystem::path> settingsFile;
    std::optional<glm::ivec2> size;
    std::string scene;  // empty: the game
    // Set by the test driver, not by the command line: no display, the virtual clock.
    bool headless = false;
    bool virtualClock = false;
};

// Parses the arguments. Returns nullopt with exitCode set when the app should stop at once: 0 after
// --help or --version (their text already printed), 2 after a bad option (its one line on stderr).
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, int& exitCode);

}  // namespace tincture
