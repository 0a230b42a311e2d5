#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/app.h"
#include "engine/core/time.h"
#include "tests/autoplay/script.h"

namespace autoplay {

// Drives the real app: frames on a virtual clock of 60 a second, touches and keys as the system would
// send them, and the log read back for "until".
class Driver {
public:
    struct Options {
        tincture::Options app;
        unsigned seed = 1;
        bool draw = false;
        bool realtime = false;
    };
    using Handler = std::function<void(Driver&, const Command&)>;

    explicit Driver(const Options& options);
    ~Driver();

    // Runs the script; false when a command failed (its reason already printed) or an exception reached
    // the frame loop.
    bool Run(const std::vector<Command>& script);

    // The building blocks of commands.
    void Frame();
    void Seconds(double seconds);
    // Runs frames until the condition holds; throws with the reason after the limit.
    void Until(const std::function<bool()>& condition, double limitSeconds, const std::string& what);
    // A point given as fractions of the screen from its top left, in the app's input pixels.
    glm::vec2 ScreenPoint(glm::vec2 fraction) const;
    void Down(glm::vec2 fraction);
    void Move(glm::vec2 fraction);
    void Up();
    void Tap(glm::vec2 fraction);
    // A tap at a point of the app's input pixels (from the bottom left).
    void TapAt(glm::vec2 pixels);
    void Shot(const std::string& file);
    // Log lines written since the driver started.
    std::vector<std::string> LogLines();
    std::mt19937& Random() { return _random; }
    // A check that failed without stopping the script; the run fails at its end.
    void NoteFailure(const Command& command, const std::string& reason);
    tincture::App& App() { return *_app; }

    static void Register(const std::string& name, Handler handler);
    static std::map<std::string, Handler>& Commands();

private:
    struct Timing {
        std::vector<double> frames;
        bool on = true;
    };

    Options _options;
    std::unique_ptr<tincture::App> _app;
    engine::ManualClock* _clock = nullptr;
    std::mt19937 _random;
    std::mutex _logMutex;
    std::vector<std::string> _log;
    std::size_t _untilMark = 0;
    int _listener = 0;
    int _exceptionsAtStart = 0;
    int _failures = 0;
    std::string _pendingShot;
    Timing _timing;
    glm::vec2 _finger{};
    friend void RegisterBasicCommands();
};

}  // namespace autoplay
