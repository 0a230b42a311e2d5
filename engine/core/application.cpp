/*
 * Keeps the app's switches and paths in one shared state behind static accessors, with the version
 * and names as fixed answers. Quit only raises a flag; the frame loop reads it at the end of a
 * frame and shuts down there, so the rest of that frame still runs.
 */
#include "engine/core/application.h"

#include <atomic>

namespace engine {
namespace {

struct AppState {
    std::filesystem::path dataPath;
    std::filesystem::path assetsPath = "assets";
    bool development = false;
    int targetFrameRate = 60;
    bool playing = false;
    bool paused = false;
    // Atomic, unlike its neighbours, so another thread may ask to quit; the plain fields have no
    // such protection.
    std::atomic<bool> quitRequested = false;
};

// Built on first use, so initializers of other statics may already call it.
AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

std::string Application::Version() {
    return TINCTURE_VERSION;
}
std::string Application::Identifier() {
    return "com.tincture.game";
}
std::string Application::ProductName() {
    return "Tincture";
}

// Refers into the shared state: a later SetDataPath changes what the caller sees.
const std::filesystem::path& Application::DataPath() {
    return State().dataPath;
}
void Application::SetDataPath(std::filesystem::path path) {
    State().dataPath = std::move(path);
}
const std::filesystem::path& Application::AssetsPath() {
    return State().assetsPath;
}
void Application::SetAssetsPath(std::filesystem::path path) {
    State().assetsPath = std::move(path);
}

bool Application::IsDevelopmentBuild() {
    return State().development;
}
void Application::SetDevelopmentBuild(bool development) {
    State().development = development;
}
int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Application::IsPlaying() {
    return State().playing;
}
void Application::SetPlaying(bool playing) {
    State().playing = playing;
}
bool Application::IsPaused() {
    return State().paused;
}
void Application::SetPaused(bool paused) {
    State().paused = paused;
}
void Application::Quit() {
    State().quitRequested = true;
}
bool Application::QuitRequested() {
    return State().quitRequested;
}

}  // namespace engine
