#pragma once

#include "../core/frames.h"
#include "engine/core/application.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::test {

// A world with the reference-sized screen, where a canvas unit is a pixel.
class CanvasTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        // The pictures are the program's, beside it, wherever the tests run from.
        Application::SetAssetsPath(ShaderFolder().parent_path());
        EventSystem::Reset();
        CanvasSystem::SetDrawToScreen(false);
        Canvas::SetScreenSize(glm::ivec2(kReferenceSize));
    }
    void TearDown() override {
        EventSystem::Reset();
        Frames::TearDown();
    }

    static Object& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        Object& object = Object::Create(name);
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        object.AddComponent<GraphicRaycaster>();
        return object;
    }

    // A control of a fixed size whose centre is at a point of its parent's rectangle (fractions).
    static Object& MakeBox(Object& parent, const char* name, glm::vec2 at, glm::vec2 size, glm::vec2 offset = {}) {
        Object& object = Object::Create(name, &parent);
        RectOf(object).SetAnchors(at).SetSizeDelta(size).SetAnchoredPosition(offset);
        object.AddComponent<Panel>();
        return object;
    }

    void Touch(PointerPhase phase, glm::vec2 at) {
        EventSystem::Feed({0, phase, at});
        Run();
    }
    // Down, moves in steps of one frame, up.
    void Swipe(glm::vec2 from, glm::vec2 to, int steps) {
        Touch(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i) Touch(PointerPhase::Move, from + (to - from) * (float(i) / float(steps)));
        Touch(PointerPhase::Up, to);
    }
};

// The canvases drawn offscreen into a picture of Width x Height pixels, which is the screen they lay out for.
template <int Width, int Height>
class PictureTest : public CanvasTest {
protected:
    static constexpr glm::ivec2 kPicture{Width, Height};

    static void SetUpTestSuite() {
        window = std::make_unique<Window>(WindowOptions{.size = glm::ivec2(64, 64), .headless = true});
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        CanvasTest::SetUp();
        Canvas::SetScreenSize(kPicture);
        target = RenderTarget::Create(kPicture);
    }

    engine::Image Draw() {
        Clear(target.get(), {0, 0, 0, 1});
        CanvasSystem::Draw(target.get());
        return ReadImage(target.get());
    }

    static inline std::unique_ptr<Window> window;
    std::shared_ptr<RenderTarget> target;
};

}  // namespace engine::ui::test
