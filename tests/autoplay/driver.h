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
        // Exception lines with one of these texts are what the run expects (a record spoiled on purpose).
        std::vector<std::string> allowedExceptions;
    };
    using Handler = std::function<void(Driver&, const Command&)>;

    explicit Driver(const Options& options);
    ~Driver();

    // Runs the script; false when a command failed (its reason already printed) or an exception was logged.
    bool Run(const std::vector<Command>& script);
    // Quits the app; false when an exception was logged on the way out.
    bool Quit();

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
    // Virtual seconds a frame takes.
    double FrameSeconds() const { return _frameSeconds; }
    // A check that failed without stopping the script; the run fails at its end.
    void NoteFailure(const Command& command, const std::string& reason);
    tincture::App& App() { return *_app; }

    static void Register(const std::string& name, Handler handler);
    static std::map<std::string, Handler>& Commands();

private:
    struct Timing {
        std::vector<double> frames;
    };

    Options _options;
    std::unique_ptr<tincture::App> _app;
    engine::ManualClock* _clock = nullptr;
    std::mt19937 _random;
    std::mutex _logMutex;
    std::vector<std::string> _log;
    std::size_t _untilMark = 0;
    int _listener = 0;
    int _exceptions = 0;  // logged and not allowed
    int _failures = 0;
    std::string _pendingShot;
    Timing _timing;
    glm::vec2 _finger{};
    double _frameSeconds = 1.0 / 60.0;
    friend void RegisterBasicCommands();
};

// Taps the close (or skip) control of a full-screen ad card, as a player would; false when none is up.
bool CloseAdCard(Driver& driver);

}  // namespace autoplay
