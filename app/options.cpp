/*
 * Turns the command line into Options, or into an exit code when the app should not start.
 * ParseOptions() lets CLI11 fill strings and converts them afterwards, so an option that was not
 * given leaves its default in Options alone.
 */
#include "app/options.h"

#include <charconv>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/application.h"

namespace tincture {
namespace {

// Both numbers have to use up their whole side of the first 'x': 720x1280 gives {720, 1280}, while
// 720x1280px fails because the second number stops before the end. Each side must lie in 64 to
// 16384, both included; anything else gives nullopt.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    glm::ivec2 size{};
    const char* end = text.data() + text.size();
    auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, size.x);
    auto [hEnd, hError] = std::from_chars(text.data() + x + 1, end, size.y);
    if (wError != std::errc{} || hError != std::errc{} || wEnd != text.data() + x || hEnd != end) return std::nullopt;
    if (size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) return std::nullopt;
    return size;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, int& exitCode) {
    Options options;
    std::string size, data, settings;
    CLI::App cli("Tincture: inject dye into soft, glossy pieces and match the picture.", "tincture");
    cli.add_option("--data", data, "Folder for saved progress and photographs (default $XDG_DATA_HOME/tincture)");
    cli.add_option("--settings", settings, "JSON file merged over assets/settings.json");
    cli.add_option("--size", size, "Window size in pixels, WxH (default 9:16 fitted to the display)");
    cli.add_option("--scene", options.scene, "Open a development scene instead of the game");
    cli.set_version_flag("--version", engine::Application::ProductName() + " " + engine::Application::Version());

    // CLI11's vector overload takes arguments from the back, so they go in last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    // The help and version signals derive from ParseError too, so their handlers have to come
    // before the general one.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion&) {
        std::cout << cli.version() << "\n";
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "tincture: " << e.what() << " (try --help)\n";
        exitCode = 2;
        return std::nullopt;
    }
    if (!size.empty()) {
        options.size = ParseSize(size);
        if (!options.size) {
            std::cerr << fmt::format("tincture: --size wants WxH in pixels, such as 720x1280, not '{}'\n", size);
            exitCode = 2;
            return std::nullopt;
        }
    }
    if (!data.empty()) options.dataFolder = data;
    if (!settings.empty()) options.settingsFile = settings;
    return options;
}

}  // namespace tincture
