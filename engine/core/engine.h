#pragma once

#include <functional>

namespace engine {

// The stages of one frame, in order.
enum class Stage {
    Input,         // read touches and keys
    Posted,        // work handed over by other threads
    Start,         // Start of components that have not had their first frame
    Physics,       // once per fixed step, with the components' FixedUpdate
    CanvasEvents,  // touches on controls
    Update,        // the components' frame step
    Routines,
    Tweens,
    LateUpdate,  // the components' after-frame step
    Draw,
    EndOfFrame,  // routines waiting for the end of the frame
    Destroy,     // what was destroyed is freed; a pending scene load happens
};

// The frame loop. Subsystems of the engine (physics, canvas, drawing, input) hook into its stages;
// game code uses components, routines and tweens instead.
class Engine {
public:
    // Hooks of one stage run in order of their number.
    static int AddHook(Stage stage, int order, std::function<void()> hook);
    static void RemoveHook(int id);

    // Runs one frame. Returns false once the app has quit.
    static bool Frame();
    // Pauses (minimised, or a full-screen card over the app) or resumes: every component hears of it.
    static void SetPaused(bool paused);
    // Pauses if needed, tells every component, stops routines, tweens and jobs, and destroys the world.
    static void Shutdown();
    // Lets a fresh world run after Shutdown, for tests.
    static void Restart();
    // Whether the Draw stage runs. The test driver draws only the frames it photographs.
    static void SetDrawing(bool drawing);
    static bool Drawing();
};

}  // namespace engine
