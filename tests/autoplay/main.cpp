/*
 * Builds the app's options and the script's text from the command line, plays the script through a
 * Driver, and turns the outcome into the process's exit code. The harness's own options are
 * translated into a second argument list, which the app's parser reads as if it had been typed for
 * the app. The data folder has to exist before the settings are resolved, because the resolved
 * overlay is written into it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
void RegisterBasicCommands();

// A script names its settings file, and any "file:" remote values in it, from the script's own folder; the overlay
// handed to the app is that file with those addresses made absolute, written into the data folder.
std::string ResolveSettings(const std::string& settings, const std::string& script, const std::string& data) {
    namespace fs = std::filesystem;
    fs::path file = settings;
    // A path that exists from the working directory wins; only otherwise is the script's folder
    // tried. With script "levels/a.txt", "ads.json" becomes "levels/ads.json". A script from
    // standard input has no folder to try.
    if (file.is_relative() && !fs::exists(file) && script != "-") file = fs::path(script).parent_path() / file;
    std::ifstream in(file);
    if (!in) return settings;
    // With exceptions off, malformed JSON yields a discarded value, which is no object, so the
    // name is returned as it was given.
    nlohmann::json overlay = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!overlay.is_object()) return settings;
    if (auto remote = overlay.find("remote_config"); remote != overlay.end() && remote->is_string()) {
        const std::string value = *remote;
        if (value.rfind("file:", 0) == 0 && value.size() > 5 && value[5] != '/')
            *remote = "file://" + fs::absolute(file.parent_path() / value.substr(5)).string();
    }
    const fs::path resolved = fs::path(data) / "settings-overlay.json";
    // The temporary stream closes at the end of this statement, so the overlay is flushed before
    // its path is handed on.
    std::ofstream(resolved) << overlay.dump();
    return resolved.string();
}
}  // namespace autoplay

int main(int argc, char** argv) {
    CLI::App cli("Plays the game from a script, with no display, on a virtual clock.", "autoplay");
    std::string script, data, settings, size, scene;
    autoplay::Driver::Options options;
    cli.add_option("SCRIPT", script, "The script, or - for standard input")->required();
    cli.add_option("--data", data, "The data folder (default: a new one under /tmp)");
    cli.add_option("--settings", settings, "A settings file merged over the build's");
    cli.add_option("--size", size, "The screen, WxH (default 720x1280)");
    cli.add_option("--scene", scene, "A development scene instead of the game");
    cli.add_option("--seed", options.seed, "Seed of the random choices");
    cli.add_flag("--draw", options.draw, "Draw every frame, not only those photographed");
    cli.add_flag("--realtime", options.realtime, "Use the wall clock");
    cli.add_option("--allow-exception", options.allowedExceptions, "An exception line with this text is no failure");
    CLI11_PARSE(cli, argc, argv);

    if (data.empty()) {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/autoplay-XXXXXX";
        if (!mkdtemp(folder)) {
            std::cerr << "autoplay: cannot make a data folder\n";
            return 1;
        }
        data = folder;
    }
    std::filesystem::create_directories(data);
    if (!settings.empty()) settings = autoplay::ResolveSettings(settings, script, data);
    std::vector<std::string> arguments;
    arguments.insert(arguments.end(), {"--data", data});
    if (!settings.empty()) arguments.insert(arguments.end(), {"--settings", settings});
    arguments.insert(arguments.end(), {"--size", size.empty() ? "720x1280" : size});
    if (!scene.empty()) arguments.insert(arguments.end(), {"--scene", scene});
    int exitCode = 0;
    auto appOptions = tincture::ParseOptions(arguments, exitCode);
    if (!appOptions) return exitCode;
    appOptions->headless = true;
    // The clock is virtual unless --realtime was given, whatever the parsed arguments held.
    appOptions->virtualClock = !options.realtime;
    options.app = *appOptions;

    std::string text;
    if (script == "-") {
        std::ostringstream in;
        in << std::cin.rdbuf();
        text = in.str();
    } else {
        std::ifstream in(script);
        if (!in) {
            std::cerr << fmt::format("autoplay: cannot read {}\n", script);
            return 2;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }

    // Has to come before Run, which looks for the script's commands.
    autoplay::RegisterBasicCommands();
    try {
        autoplay::Driver driver(options);
        const bool passed = driver.Run(autoplay::ParseScript(text));
        // The app quits here; what it logs on the way out counts too.
        const bool quitCleanly = driver.Quit();
        if (passed && !quitCleanly) std::cerr << "autoplay: an exception was logged while the app quit\n";
        // Quit has run even after a failed script, as both results are taken before they are
        // combined.
        return passed && quitCleanly ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "autoplay: " << e.what() << "\n";
        return 1;
    }
}
