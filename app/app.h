#pragma once

#include <memory>

#include "app/options.h"

namespace tincture {

// The app: opens the data folder, the settings, the window and the services, registers the scenes and
// prepared objects, and runs frames. main() runs it to the end; the test driver steps it frame by frame.
class App {
public:
    // Throws std::runtime_error with one line when the app cannot start (settings, display, data folder).
    explicit App(const Options& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One frame. False once the app has quit.
    bool Frame();
    // Runs frames until the app quits, at the target frame rate, idling while minimised.
    void Run();
    // Pauses if needed and quits: routines, tweens and jobs stop, the preferences are checkpointed.
    void Quit();

    struct Services;
    Services& GetServices();

private:
    void PumpEvents();

    std::unique_ptr<Services> _services;
};

}  // namespace tincture
