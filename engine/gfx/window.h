#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/gfx/image.h"

namespace engine {

struct WindowOptions {
    std::string title = "Tincture";
    // In window units; none means 9:16 fitted to the display.
    std::optional<glm::ivec2> size;
    // SDL's offscreen driver: no display needed (the test driver and the tests).
    bool headless = false;
    bool vsync = true;
    bool resizable = true;
};

// The portrait window and its OpenGL ES 3 context. One at a time. The picture keeps the aspect ratio the
// window started with: a resized window shows it letterboxed, centred between black bars.
// Throws std::runtime_error with a one-line reason when there is no display or no OpenGL ES 3.
class Window {
public:
    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The picture's size in pixels (what the screen's cameras and the canvas draw into).
    glm::ivec2 DrawableSize() const { return _picture.size; }
    // The whole drawable, bars included.
    glm::ivec2 FullDrawableSize() const { return _drawable; }
    // The picture's top left corner inside the drawable, in pixels.
    glm::ivec2 PictureOffset() const { return _picture.offset; }
    float AspectRatio() const { return _aspect; }
    bool Headless() const { return _headless; }
    const std::string& VideoDriver() const { return _driver; }
    const std::string& Renderer() const { return _renderer; }

    // A point in window units (as input events give it) as a fraction of the picture from its top left.
    // Points on the bars fall outside 0..1.
    glm::vec2 ToPicture(glm::vec2 windowPoint) const;

    // Reads the drawable's size again; call after the window was resized (or let Present notice it).
    void UpdateSize();
    // Shows the frame and prepares the next (bars cleared when letterboxed).
    void Present();
    // The picture the desktop shows for the window (its task bar and switcher).
    void SetIcon(const Image& icon);

    // The SDL_Window, for the input and platform code that needs it.
    void* NativeHandle() const;

private:
    struct Picture {
        glm::ivec2 offset{};
        glm::ivec2 size{};
    };
    struct Native;

    std::unique_ptr<Native> _native;
    glm::ivec2 _drawable{};
    glm::ivec2 _windowSize{};
    Picture _picture;
    float _aspect = 9.0f / 16.0f;
    bool _headless = false;
    std::string _driver;
    std::string _renderer;
};

// The largest rectangle of the given aspect (width / height) that fits in the space, centred.
struct Letterbox {
    glm::ivec2 offset{};
    glm::ivec2 size{};
};
Letterbox FitAspect(glm::ivec2 space, float aspect);

}  // namespace engine
