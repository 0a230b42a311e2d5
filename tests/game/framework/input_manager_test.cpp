/*
 * Plays scripted pointer events through a real input object into the hub and compares the log of
 * what its three events reported. Each scripted step becomes one frame: the control predicate and
 * disabled flag are set first, then the events are applied, then the hub runs once. The log grows
 * across frames and is compared as one string, so order and repeats count as well as content.
 */
#include "game/framework/input_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/core/frames.h"

namespace tincture {
namespace {

using engine::InputEvent;
using Type = engine::InputEvent::Type;

constexpr engine::PointerId kFirst{1, 0};
constexpr engine::PointerId kSecond{1, 1};

// One frame of a script: the pointer events since the last frame, and the hub's state while it reads them.
struct Step {
    std::vector<InputEvent> events;
    // Scripts fill these fields by position, so `{{...}, false, true}` means off any control but
    // disabled.
    bool overControl = false;
    bool disabled = false;
};

// Y stays at 20 and the log prints only x, so a default press held for another frame reads
// "drag10".
InputEvent Down(engine::PointerId p, float x = 10) {
    return {Type::PointerDown, p, {x, 20}};
}
InputEvent Move(engine::PointerId p, float x) {
    return {Type::PointerMove, p, {x, 20}};
}
InputEvent Up(engine::PointerId p, float x = 10) {
    return {Type::PointerUp, p, {x, 20}};
}
InputEvent Cancel(engine::PointerId p, float x = 10) {
    return {Type::PointerCancel, p, {x, 20}};
}

class InputHub : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        InputManager::UseInput(&_input);
        _hub = &engine::Object::Create("InputManager").AddComponent<DefaultInputManager>();
        _hub->InputDownEvent.Subscribe(*_hub, [this](glm::vec2) { _heard += "down "; });
        _hub->InputEvent.Subscribe(*_hub, [this](glm::vec2 p) { _heard += "drag" + std::to_string(int(p.x)) + " "; });
        _hub->InputUpEvent.Subscribe(*_hub, [this](glm::vec2) { _heard += "up "; });
    }
    void TearDown() override {
        // The input and the predicate are set on the class, not on the hub, so both are reset here
        // before the fixture's own input is destroyed.
        InputManager::UseInput(nullptr);
        InputManager::IsPointerOverControl = {};
        Frames::TearDown();
    }

    // Returns the whole log since it was last cleared, not just this script's part.
    std::string Play(const std::vector<Step>& script) {
        for (const auto& step : script) {
            InputManager::IsPointerOverControl = [over = step.overControl](int) { return over; };
            _hub->IsInputDisabled = step.disabled;
            _input.BeginFrame();
            for (const auto& event : step.events) _input.Apply(event);
            _hub->InputControl();
        }
        return _heard;
    }

    engine::Input _input;
    DefaultInputManager* _hub = nullptr;
    std::string _heard;
};

TEST_F(InputHub, TurnsTheFirstFingerIntoPressDragAndRelease) {
    struct Case {
        const char* name;
        std::vector<Step> script;
        std::string heard;
    };
    // A held finger drags once per frame even without events, but not in its press or release
    // frame: down, move to 30, an empty frame and up give "down drag30 drag30 up ". A cancel still
    // yields that frame's drag, but no "up".
    std::vector<Case> cases = {
        {"plain stroke", {{{Down(kFirst)}}, {{Move(kFirst, 30)}}, {}, {{Up(kFirst, 30)}}}, "down drag30 drag30 up "},
        {"press on a control, then onto the playfield",
         {{{Down(kFirst)}, true}, {{Move(kFirst, 30)}}, {{Up(kFirst)}}},
         ""},
        {"cancelled by the system", {{{Down(kFirst)}}, {{Cancel(kFirst)}}}, "down drag10 "},
        {"a second finger is ignored",
         {{{Down(kFirst)}}, {{Down(kSecond, 50)}}, {{Up(kSecond)}}, {{Up(kFirst)}}},
         "down drag10 drag10 up "},
        {"a press held while disabled is released once enabled",
         {{{Down(kFirst)}}, {{Move(kFirst, 30)}, false, true}, {{Up(kFirst)}}},
         "down up "},
        {"a release while disabled is lost; the next press opens anew",
         {{{Down(kFirst)}}, {{Up(kFirst)}, false, true}, {{Down(kFirst)}}, {{Up(kFirst)}}},
         "down down up "},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one hub, so an enabled frame releasing both fingers comes first; its
        // output is then cleared. Assigning to `_input` keeps the address the hub was given.
        Play({{{Up(kFirst), Up(kSecond)}}});
        _input = engine::Input();
        _heard.clear();
        EXPECT_EQ(Play(c.script), c.heard);
    }
}

TEST_F(InputHub, NoFingerMeansNotOverAControlAndPositionZero) {
    // The predicate says yes to everything, so the first false can only come from there being no
    // finger.
    InputManager::IsPointerOverControl = [](int) { return true; };
    EXPECT_FALSE(_hub->IsOverUiElement());
    EXPECT_EQ(_hub->GetInputPosition(), glm::vec2(0, 0));
    _input.BeginFrame();
    _input.Apply(Down(kFirst, 42));
    EXPECT_TRUE(_hub->IsOverUiElement());
    EXPECT_EQ(_hub->GetInputPosition(), glm::vec2(42, 20));
}

}  // namespace
}  // namespace tincture
