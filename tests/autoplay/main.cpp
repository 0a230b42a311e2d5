#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
void RegisterBasicCommands();
}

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

    std::vector<std::string> arguments;
    if (!data.empty()) arguments.insert(arguments.end(), {"--data", data});
    if (!settings.empty()) arguments.insert(arguments.end(), {"--settings", settings});
    arguments.insert(arguments.end(), {"--size", size.empty() ? "720x1280" : size});
    if (!scene.empty()) arguments.insert(arguments.end(), {"--scene", scene});
    int exitCode = 0;
    auto appOptions = tincture::ParseOptions(arguments, exitCode);
    if (!appOptions) return exitCode;
    if (data.empty()) {
        char folder[] = "/tmp/autoplay-XXXXXX";
        if (!mkdtemp(folder)) {
            std::cerr << "autoplay: cannot make a data folder\n";
            return 1;
        }
        appOptions->dataFolder = folder;
    }
    appOptions->headless = true;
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

    autoplay::RegisterBasicCommands();
    try {
        autoplay::Driver driver(options);
        const bool passed = driver.Run(autoplay::ParseScript(text));
        // The app quits here; what it logs on the way out counts too.
        const bool quitCleanly = driver.Quit();
        if (passed && !quitCleanly) std::cerr << "autoplay: an exception was logged while the app quit\n";
        return passed && quitCleanly ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "autoplay: " << e.what() << "\n";
        return 1;
    }
}
