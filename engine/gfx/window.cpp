#include "engine/gfx/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/gfx/gl.h"

// Last: its macros (None, True, Status, ...) would reach the headers above.
#include <X11/Xlib.h>

namespace engine {
namespace {

constexpr float kPortraitAspect = 9.0f / 16.0f;
// A default window leaves room for the desktop's title bar and panels.
constexpr float kDisplayShare = 0.9f;
constexpr int kMinimumSize = 1;
constexpr int kGlesMajor = 3;
constexpr int kDepthBits = 24;

bool IsInvisibleDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy";
}

// True when the environment itself asked for a driver without a screen, as the test driver does.
bool AskedForInvisibleDriver() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && IsInvisibleDriver(asked);
}

constexpr int kErrorTextSize = 256;

// Xlib's own answer to a display that went away is exit() from inside whichever call noticed, which runs the
// static destructors under a world that is still running. What is worth keeping is already stored, so the game
// says why in one line and leaves at once. Two threads may notice together: the second waits for the first.
[[noreturn]] void LeaveWithoutDisplay(const std::string& why) {
    static std::once_flag once;
    std::call_once(once, [&] {
        LogError(why);
        std::_Exit(EXIT_FAILURE);
    });
    std::_Exit(EXIT_FAILURE);
}

// The server stopped, or the connection was closed from outside (xkill).
int OnDisplayLost(Display*) {
    LeaveWithoutDisplay("The display connection was lost");
}

// A request that nobody set a handler of their own for failed: the window was destroyed behind the game's back
// (BadWindow, BadDrawable), or worse. Xlib's default would end the program the same way, with exit().
int OnDisplayError(Display* display, XErrorEvent* error) {
    char text[kErrorTextSize] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    LeaveWithoutDisplay(fmt::format("The display refused a request: {} (request {}.{})", text, int(error->request_code),
                                    int(error->minor_code)));
}

// Set once SDL and the GL driver are set up: the handlers they set around calls that may fail keep working,
// since each restores the one it found, which is then ours. Ours replaces SDL's last resort, which only puts back
// a display mode (the game never changes it) before calling Xlib's default. Once SDL's video ends it puts that
// default back; the IO handler stays, and with no display open Xlib never calls it.
void CatchDisplayLoss() {
    XSetIOErrorHandler(OnDisplayLost);
    XSetErrorHandler(OnDisplayError);
}

glm::ivec2 DefaultSize() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return {540, 960};
    glm::vec2 space = glm::vec2(bounds.w, bounds.h) * kDisplayShare;
    Letterbox fit = FitAspect(glm::ivec2(space), kPortraitAspect);
    return glm::max(fit.size, glm::ivec2(kMinimumSize));
}

}  // namespace

struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;

    ~Native() {
        if (context) {
            gl::ContextDestroyed();
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Letterbox FitAspect(glm::ivec2 space, float aspect) {
    Letterbox box;
    box.size = space;
    if (space.x <= 0 || space.y <= 0) return box;
    if (float(space.x) / float(space.y) > aspect)
        box.size.x = std::max(kMinimumSize, int(std::lround(float(space.y) * aspect)));
    else
        box.size.y = std::max(kMinimumSize, int(std::lround(float(space.x) / aspect)));
    box.offset = (space - box.size) / 2;
    return box;
}

// The sanitizers' leak check reads the stacks of what is still allocated at exit. The graphics driver keeps
// allocations for the life of the process but is unloaded before that, which leaves stacks that no
// suppression can name; keeping it loaded lets tests/lsan.supp name it.
static void KeepGraphicsDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* library : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libglapi.so.0"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"}) {
        const std::string path = std::string("/usr/lib/x86_64-linux-gnu/dri/") + driver;
        dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE);
    }
#endif
}

// With no display server named in the environment, SDL would probe for one and let the system print
// lines of its own; one line of ours says it better.
static bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

Window::Window(const WindowOptions& options) : _native(std::make_unique<Native>()) {
    if (gl::Alive(gl::Generation())) throw std::runtime_error("A window is already open");
    if (!options.headless && !DisplayNamed())
        throw std::runtime_error("No display: there is no screen to open the window on (is DISPLAY set?)");
    KeepGraphicsDriverLoaded();
    if (options.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(fmt::format("No display: {}", SDL_GetError()));
    _native->videoStarted = true;
    _driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    _headless = IsInvisibleDriver(_driver);
    // With no screen to use, SDL quietly picks a driver whose windows nobody sees.
    if (_headless && !options.headless && !AskedForInvisibleDriver())
        throw std::runtime_error("No display: there is no screen to open the window on (is DISPLAY set?)");
    if (SDL_GetNumVideoDisplays() < 1) throw std::runtime_error("No display: the video driver reports none");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlesMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    glm::ivec2 size = options.size.value_or(DefaultSize());
    if (size.x < kMinimumSize || size.y < kMinimumSize)
        throw std::runtime_error(fmt::format("Bad window size {}x{}", size.x, size.y));
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _native->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!_native->window) throw std::runtime_error(fmt::format("No window: {}", SDL_GetError()));

    _native->context = SDL_GL_CreateContext(_native->window);
    if (!_native->context) throw std::runtime_error(fmt::format("No OpenGL ES 3: {}", SDL_GetError()));
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (major < kGlesMajor || !version || std::string_view(version).find("OpenGL ES") == std::string_view::npos)
        throw std::runtime_error(fmt::format("No OpenGL ES 3: the context is {}", version ? version : "unknown"));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _renderer = renderer ? renderer : "";
    gl::ContextCreated();
    // Triangles wind clockwise seen from their front, the left-handed world's way.
    glFrontFace(GL_CW);

    // A headless run follows a virtual clock, so it must not wait for a screen that is not there.
    if (options.vsync && !_headless) {
        if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0)
            LogInfo("The display does not offer vertical sync: frames are paced by the clock");
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    SDL_GetWindowSize(_native->window, &_windowSize.x, &_windowSize.y);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_native->window, &width, &height);
    _aspect = float(width) / float(height);
    UpdateSize();
    if (_driver == "x11") CatchDisplayLoss();
    LogInfo("Window {}x{} on {} with {} ({})", _drawable.x, _drawable.y, _driver, version, _renderer);
}

Window::~Window() = default;

void Window::UpdateSize() {
    // The offscreen driver's surface keeps the size it was made with, whatever the window is told.
    if (_headless && _drawable != glm::ivec2(0)) return;
    SDL_GetWindowSize(_native->window, &_windowSize.x, &_windowSize.y);
    SDL_GL_GetDrawableSize(_native->window, &_drawable.x, &_drawable.y);
    Letterbox box = FitAspect(_drawable, _aspect);
    _picture = {box.offset, box.size};
    // GL counts rows from the bottom.
    int bottom = _drawable.y - box.offset.y - box.size.y;
    gl::SetScreenRect(box.offset.x, bottom, box.size.x, box.size.y);
}

glm::vec2 Window::ToPicture(glm::vec2 windowPoint) const {
    glm::vec2 scale = glm::vec2(_drawable) / glm::max(glm::vec2(_windowSize), glm::vec2(1.0f));
    glm::vec2 pixel = windowPoint * scale - glm::vec2(_picture.offset);
    return pixel / glm::max(glm::vec2(_picture.size), glm::vec2(1.0f));
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->window);
    ResetFrameStats();
    if (!_headless) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(_native->window, &width, &height);
        if (glm::ivec2(width, height) != _drawable) UpdateSize();
    }
    if (_picture.size != _drawable) {
        gl::BindFramebuffer(0);
        gl::Scissor(false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void Window::SetIcon(const Image& icon) {
    if (icon.Empty() || !_native->window) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(_native->window, surface);
    SDL_FreeSurface(surface);
}

void* Window::NativeHandle() const {
    return _native->window;
}

}  // namespace engine
