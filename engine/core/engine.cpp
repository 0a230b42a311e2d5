/*
 * Drives the app one frame at a time: Frame walks the stages in a fixed order, calling the world,
 * routines and tweens and then the hooks registered for each stage. Hooks, the fixed-step
 * remainder and the shutdown flag live in one shared state. Shutdown ends the loop until Restart
 * clears that flag.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

struct Hook {
    int id;
    Stage stage;
    int order;
    std::function<void()> run;
};

struct LoopState {
    std::vector<Hook> hooks;
    int nextId = 1;
    double fixedAccumulator = 0;
    bool shutDown = false;
    bool drawing = true;
};

LoopState& State() {
    static LoopState state;
    return state;
}

// Because of the copy, a hook removed by an earlier one of the same stage still runs this time,
// and an added one waits for the stage's next run. A standard exception costs only the hook that
// threw it.
void RunHooks(Stage stage) {
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> due;
    for (auto& hook : State().hooks)
        if (hook.stage == stage) due.push_back(hook.run);
    for (auto& run : due) {
        try {
            run();
        } catch (const std::exception& e) {
            LogException(e, "the frame loop");
        }
    }
}

// The most fixed steps one frame may take, so that a slow frame does not snowball.
constexpr int kMaxFixedSteps = 4;

}  // namespace

int Engine::AddHook(Stage stage, int order, std::function<void()> hook) {
    auto& state = State();
    const int id = state.nextId++;
    state.hooks.push_back({id, stage, order, std::move(hook)});
    // Sorted on insertion so RunHooks can simply walk the list; the stable sort keeps hooks with
    // equal stage and order in the order they were added.
    std::stable_sort(state.hooks.begin(), state.hooks.end(), [](const Hook& a, const Hook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(State().hooks, [id](const Hook& h) { return h.id == id; });
}

bool Engine::Frame() {
    auto& state = State();
    if (state.shutDown) return false;
    Application::SetPlaying(true);
    Time::BeginFrame();
    RunHooks(Stage::Input);
    MainThreadQueue::Run();
    RunHooks(Stage::Posted);
    World::RunStarts();
    RunHooks(Stage::Start);

    int fixedSteps = 0;
    // Carries unused time over to later frames: 2.5 steps' worth runs two steps and keeps half a
    // step.
    state.fixedAccumulator += Time::Delta();
    while (state.fixedAccumulator >= Time::kFixedDelta && fixedSteps < kMaxFixedSteps) {
        state.fixedAccumulator -= Time::kFixedDelta;
        ++fixedSteps;
        World::RunFixedUpdate();
        RunHooks(Stage::Physics);
    }
    // At the limit the backlog is dropped: with six steps' worth, four run and the other two are
    // never made up.
    if (fixedSteps == kMaxFixedSteps) state.fixedAccumulator = 0;

    RunHooks(Stage::CanvasEvents);
    World::RunUpdate();
    RunHooks(Stage::Update);
    Routines::Step();
    RunHooks(Stage::Routines);
    Tweens::Step(Time::Delta(), Time::UnscaledDelta());
    RunHooks(Stage::Tweens);
    World::RunLateUpdate();
    RunHooks(Stage::LateUpdate);
    if (state.drawing) RunHooks(Stage::Draw);
    Routines::StepEndOfFrame();
    RunHooks(Stage::EndOfFrame);
    World::EndFrame();
    RunHooks(Stage::Destroy);

    if (Application::QuitRequested()) {
        Shutdown();
        return false;
    }
    return true;
}

void Engine::SetPaused(bool paused) {
    // Repeated calls stop here, so components hear only real changes.
    if (Application::IsPaused() == paused) return;
    Application::SetPaused(paused);
    World::BroadcastPause(paused);
    // The time spent away does not count as a frame.
    if (!paused) Time::SkipElapsed();
}

// The order matters: components hear of the pause and the quit while the world still exists, then
// pending work is dropped, and only then is the world cleared. A later call returns at once.
void Engine::Shutdown() {
    auto& state = State();
    if (state.shutDown) return;
    SetPaused(true);
    World::BroadcastQuit();
    MainThreadQueue::Close();
    Routines::StopAll();
    Tweens::KillAll();
    World::Clear();
    state.shutDown = true;
}

// Registered hooks and the drawing switch carry over.
void Engine::Restart() {
    State().shutDown = false;
    State().fixedAccumulator = 0;
    Application::SetPaused(false);
    MainThreadQueue::Reopen();
}

void Engine::SetDrawing(bool drawing) {
    State().drawing = drawing;
}
bool Engine::Drawing() {
    return State().drawing;
}

}  // namespace engine
