#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Facts about the running app and its switches.
class Application {
public:
    static std::string Version();
    static std::string Identifier();
    static std::string ProductName();

    // Where the app keeps its files (the data folder).
    static const std::filesystem::path& DataPath();
    static void SetDataPath(std::filesystem::path path);
    // Where the packed resources are (assets/ beside the program).
    static const std::filesystem::path& AssetsPath();
    static void SetAssetsPath(std::filesystem::path path);

    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool IsPlaying();
    static void SetPlaying(bool playing);
    static bool IsPaused();
    // Asks the frame loop to pause and quit after the current frame.
    static void Quit();
    static bool QuitRequested();

private:
    friend class Engine;
    static void SetPaused(bool paused);
};

}  // namespace engine
