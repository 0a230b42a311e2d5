/*
 * Checks the letterbox arithmetic, then opens real windows to test their size, their OpenGL ES
 * context and the messages given when either can't be had. Most windows are headless. A Window
 * provides the context that Clear and ReadImage work on, so it has to live through those calls.
 * The failure tests change environment variables before they construct the window, because the
 * choice of driver and GL version is made during construction.
 */
#include "engine/gfx/window.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/gfx/gl.h"
#include "engine/gfx/passes.h"

namespace engine {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied first, since setenv
    // may invalidate the pointer from getenv.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that didn't exist before is removed again, not left as an empty string.
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Kept as a pointer, so the name must outlive the object; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(Letterbox, FitsTheAspectCentred) {
    struct Case {
        glm::ivec2 space, offset, size;
    };
    for (auto c : {Case{{90, 160}, {0, 0}, {90, 160}}, Case{{180, 160}, {45, 0}, {90, 160}},
                   Case{{90, 320}, {0, 80}, {90, 160}}, Case{{1280, 1024}, {352, 0}, {576, 1024}}}) {
        // In 180x160 the height limits: 160 * 9 / 16 is 90 wide, and the spare 90 is split into 45
        // on each side. In 90x320 the width limits, leaving 80 above and below.
        Letterbox box = FitAspect(c.space, 9.0f / 16.0f);
        EXPECT_EQ(box.offset, c.offset) << c.space.x << "x" << c.space.y;
        EXPECT_EQ(box.size, c.size) << c.space.x << "x" << c.space.y;
    }
}

TEST(Window, HeadlessGivesAnOpenGlEs3ContextOfTheAskedSize) {
    Window window({.size = glm::ivec2(90, 160), .headless = true});
    EXPECT_EQ(window.VideoDriver(), "offscreen");
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(90, 160));
    EXPECT_EQ(ScreenSize(), glm::ivec2(90, 160));
    // The same options succeed in the next test; here they throw because the first window is still
    // alive.
    EXPECT_THROW(Window({.headless = true}), std::runtime_error);

    Clear(nullptr, {0, 1, 0, 1});
    Image picture = ReadImage(nullptr);
    ASSERT_EQ(picture.width, 90);
    EXPECT_EQ(picture.At(45, 80), glm::u8vec4(0, 255, 0, 255));
}

TEST(Window, DefaultSizeIsPortraitFittedToTheDisplay) {
    Window window({.headless = true});
    glm::ivec2 size = window.DrawableSize();
    // Whole pixels can't hit 9:16 exactly, hence the tolerance.
    EXPECT_NEAR(float(size.x) / float(size.y), 9.0f / 16.0f, 0.01f);
    EXPECT_GT(size.y, 300);  // the offscreen display is 1024x768
}

TEST(Window, RefusesAnInvisibleFallbackWhenThereIsNoDisplay) {
    // With these three unset, SDL is neither told which driver to use nor given an X11 or Wayland
    // display to find.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    try {
        Window window;
        FAIL() << "opened a window on " << window.VideoDriver();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No display: there is no screen to open the window on (is DISPLAY set?)");
    }
}

TEST(Window, NamesAMissingOpenGlEs3) {
    // Makes Mesa offer OpenGL ES 2.0 at most, so the request for version 3 fails.
    ScopedEnv version("MESA_GLES_VERSION_OVERRIDE", "2.0");
    try {
        Window window({.size = glm::ivec2(8, 8), .headless = true});
        FAIL() << "made a context on " << window.Renderer();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), testing::StartsWith("No OpenGL ES 3: "));
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

TEST(Window, ObjectsOutlivingTheContextAreNotDeletedWithIt) {
    auto window = std::make_unique<Window>(WindowOptions{.size = glm::ivec2(8, 8), .headless = true});
    uint32_t generation = gl::Generation();
    EXPECT_TRUE(gl::Alive(generation));
    window.reset();
    EXPECT_FALSE(gl::Alive(generation));
    window = std::make_unique<Window>(WindowOptions{.size = glm::ivec2(8, 8), .headless = true});
    // A new context must not bring the old generation back: GL may hand out the same object
    // numbers again, and a late delete would then hit an object of the new context.
    EXPECT_FALSE(gl::Alive(generation));
    EXPECT_TRUE(gl::Alive(gl::Generation()));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Needs a real display (Xvfb will do): the offscreen driver's surface never changes size.
TEST(Window, KeepsItsAspectAndLetterboxesWhenResized) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Window window({.size = glm::ivec2(90, 160)});
    auto* native = static_cast<SDL_Window*>(window.NativeHandle());
    SDL_SetWindowSize(native, 200, 160);
    // The window system resizes in its own time, so events are pumped and the size read again for
    // up to 20 * 10 ms.
    for (int i = 0; i < 20 && window.FullDrawableSize() != glm::ivec2(200, 160); ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
        window.UpdateSize();
    }
    if (window.FullDrawableSize() != glm::ivec2(200, 160)) GTEST_SKIP() << "this driver does not resize windows";

    EXPECT_EQ(window.DrawableSize(), glm::ivec2(90, 160));
    // 200 - 90 leaves 110 pixels, 55 on each side, so the picture spans x from 55 to 145.
    EXPECT_EQ(window.PictureOffset(), glm::ivec2(55, 0));
    EXPECT_EQ(window.ToPicture({55, 0}), glm::vec2(0, 0));
    EXPECT_EQ(window.ToPicture({145, 160}), glm::vec2(1, 1));

    window.Present();  // clears the bars
    // This white clear must stay inside the picture and leave the bars black.
    Clear(nullptr, {1, 1, 1, 1});
    Image picture = ReadImage(nullptr);
    EXPECT_EQ(picture.width, 90);
    glm::u8vec4 bar{};
    // Raw GL coordinates count from the whole surface's corner: x = 10 is in the left bar, x = 100
    // in the picture.
    glReadPixels(10, 80, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &bar);
    EXPECT_EQ(bar, glm::u8vec4(0, 0, 0, 255));
    glm::u8vec4 inside{};
    glReadPixels(100, 80, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &inside);
    EXPECT_EQ(inside, glm::u8vec4(255, 255, 255, 255));
}

}  // namespace
}  // namespace engine
