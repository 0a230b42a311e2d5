/*
 * Plays a script of named commands against the whole app. Run looks each command up in a static
 * table that Register fills, and the handlers work through steps such as Down, Until and Shot,
 * which advance the app by calling Frame. Frame steps the virtual clock, times the app's frame and
 * throws if the app quit or an unexpected exception was logged; a throw ends the script at that
 * command. The log lines and the exception count are shared with the log listener, so they are
 * used under _logMutex.
 */
#include "tests/autoplay/driver.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include <fmt/format.h>

#include "app/services.h"
#include "engine/core/engine.h"
#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "engine/gfx/sync.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/framework/random.h"

namespace autoplay {

// Thrown by the steps and handlers when a command cannot go on; Run catches it, prints the script
// line with the reason and stops.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The table is a local static so that it exists at its first use: other files register from their
// own static initialisers, which may run before this file's.
std::map<std::string, Driver::Handler>& Driver::Commands() {
    static std::map<std::string, Handler> commands;
    return commands;
}

// A name registered twice keeps the later handler.
void Driver::Register(const std::string& name, Handler handler) {
    Commands()[name] = std::move(handler);
}

Driver::Driver(const Options& options) : _options(options), _random(options.seed) {
    // Listens before the app is created, so that lines logged during its start are kept and
    // counted too.
    _listener = engine::AddLogListener([this](engine::LogType type, std::string_view line) {
        std::lock_guard lock(_logMutex);
        _log.emplace_back(line);
        const auto allowed = [line](const std::string& text) { return line.find(text) != std::string::npos; };
        // Each line goes into _log, but only an exception that contains none of the allowed texts
        // counts as a failure.
        if (type == engine::LogType::Exception && std::ranges::none_of(_options.allowedExceptions, allowed))
            ++_exceptions;
    });
    // Seeded before the app is built, so that random draws made during its start repeat as well.
    tincture::Random::Seed(options.seed);
    _app = std::make_unique<tincture::App>(options.app);
    if (!options.realtime) {
        auto clock = std::make_unique<engine::ManualClock>();
        // Time takes ownership of the clock and _clock only borrows it. It is set only without the
        // realtime option, which is how Frame tells the two modes apart.
        _clock = clock.get();
        engine::Time::SetSource(std::move(clock));
        engine::Time::Reset();
    }
    engine::Engine::SetDrawing(options.draw);
    // Photographs are taken just before the frame is shown.
    engine::Engine::AddHook(engine::Stage::Draw, 999, [this] {
        if (_pendingShot.empty()) return;
        engine::SavePng(engine::ReadImage(nullptr), _pendingShot);
        // The emptied name tells Shot that the picture was taken.
        _pendingShot.clear();
    });
}

// The app goes first, while the listener is still in place to receive what it logs on its way
// down.
Driver::~Driver() {
    Quit();
    engine::RemoveLogListener(_listener);
}

// Can be called before the destructor does so again, since a second reset does nothing. The app is
// destroyed before the lock is taken, because a line logged during shutdown needs the same mutex
// in the listener. No frame can run afterwards.
bool Driver::Quit() {
    _app.reset();
    std::lock_guard lock(_logMutex);
    return _exceptions == 0;
}

void Driver::Frame() {
    auto& services = _app->GetServices();
    if (_clock) {
        // The clock stands still while work is under way off the main thread, so that a seed repeats its run.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // After 30 s of real time the wait ends without an error and the frame runs anyway.
        while ((engine::JobsInFlight() > 0 || services.remoteConfig->Busy()) &&
               std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            engine::MainThreadQueue::Run();
        }
        _clock->Advance(_frameSeconds);
    }
    // Frames that are not drawn still place the canvases on the screen the touches come from.
    engine::ui::Canvas::SetScreenSize(services.window->DrawableSize());
    // Timed from here so that the wait for jobs is left out, while the GPU's work on a drawn frame
    // is counted in.
    const auto start = std::chrono::steady_clock::now();
    if (!_app->Frame()) throw CommandError("the app quit");
    if (engine::Engine::Drawing()) engine::FinishGpu();
    _timing.frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // Locked only after the app's frame, whose own log lines take this mutex. The count is not
    // reset, so once it is above zero each later frame throws too.
    std::lock_guard lock(_logMutex);
    if (_exceptions > 0) throw CommandError("an exception was logged");
}

// Rounds to the nearest whole frame, with at least one: 0.1 s at 30 ms a frame is 3.33, so 3
// frames.
void Driver::Seconds(double seconds) {
    const int frames = std::max(1, static_cast<int>(seconds / _frameSeconds + 0.5));
    for (int i = 0; i < frames; ++i) Frame();
}

// The limit is a number of frames, not measured time. The condition is tested before each frame
// and once more after the last, so one that already holds costs no frame.
void Driver::Until(const std::function<bool()>& condition, double limitSeconds, const std::string& what) {
    const int frames = static_cast<int>(limitSeconds / _frameSeconds);
    for (int i = 0; i < frames; ++i) {
        if (condition()) return;
        Frame();
    }
    if (!condition()) throw CommandError(fmt::format("{} did not happen within {} s", what, limitSeconds));
}

// Fractions count from the bottom left and pixels from the top: on a 1000 x 2000 screen {0.25,
// 0.75} becomes {250, 500}.
glm::vec2 Driver::ScreenPoint(glm::vec2 fraction) const {
    const glm::vec2 size = _app->GetServices().window->DrawableSize();
    return {fraction.x * size.x, (1 - fraction.y) * size.y};
}

// The finger stays down until Up, so a drag or hold is Down, then Move or Seconds, then Up.
void Driver::Down(glm::vec2 fraction) {
    _finger = ScreenPoint(fraction);
    _app->GetServices().pump->InjectTouchDown(_finger);
    Frame();
}

void Driver::Move(glm::vec2 fraction) {
    _finger = ScreenPoint(fraction);
    _app->GetServices().pump->InjectTouchMove(_finger);
    Frame();
}

void Driver::Up() {
    _app->GetServices().pump->InjectTouchUp();
    Frame();
}

void Driver::Tap(glm::vec2 fraction) {
    TapAt(ScreenPoint(fraction));
}

// Takes pixels, as TappableControls gives them, where Tap takes fractions. The touch is held for
// two frames before it is lifted.
void Driver::TapAt(glm::vec2 pixels) {
    _finger = pixels;
    _app->GetServices().pump->InjectTouchDown(pixels);
    Frame();
    Frame();
    _app->GetServices().pump->InjectTouchUp();
    Frame();
}

// Draws this one frame even in a run that does not draw, then puts the setting back.
void Driver::Shot(const std::string& file) {
    const bool drawing = engine::Engine::Drawing();
    engine::Engine::SetDrawing(true);
    _pendingShot = file;
    Frame();
    engine::Engine::SetDrawing(drawing);
    if (!_pendingShot.empty()) throw CommandError("the picture was not taken");
}

// Returns a copy, so the caller can read it without the lock while more lines arrive.
std::vector<std::string> Driver::LogLines() {
    std::lock_guard lock(_logMutex);
    return _log;
}

namespace {

double Number(const Command& command, std::size_t index) {
    if (index >= command.args.size()) throw CommandError(fmt::format("{} needs more numbers", command.name));
    try {
        std::size_t used = 0;
        const double value = std::stod(command.args[index], &used);
        // stod stops at the first character it cannot use: "5x" gives 5 with 1 of 2 characters
        // used, and is refused here.
        if (used != command.args[index].size()) throw std::invalid_argument("trailing");
        return value;
    } catch (const std::logic_error&) {
        // Both errors of stod, not a number and out of range, are logic errors and end up here.
        throw CommandError(fmt::format("{}: '{}' is not a number", command.name, command.args[index]));
    }
}

// Sorts its own copy and rounds the index down: for 100 values p 0.99 gives 98.01, so the value at
// 98.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::clamp(p * (values.size() - 1), 0.0, values.size() - 1.0));
    return values[index];
}

}  // namespace

// Must run before Driver::Run, which treats a name that is not in the table as an error.
void RegisterBasicCommands() {
    Driver::Register("wait", [](Driver& d, const Command& c) { d.Seconds(Number(c, 0)); });
    Driver::Register("until", [](Driver& d, const Command& c) {
        const std::string text = c.rest;
        if (text.empty()) throw CommandError("until needs a text");
        std::size_t found = 0;
        d.Until(
            [&] {
                // Held only during the search: Until calls Frame between searches, and the
                // listener needs the mutex then.
                std::lock_guard lock(d._logMutex);
                for (std::size_t i = d._untilMark; i < d._log.size(); ++i)
                    if (d._log[i].find(text) != std::string::npos) return found = i + 1, true;
                return false;
            },
            30, fmt::format("a log line with '{}'", text));
        // The next "until" starts after the matched line: a match at 41 sets the mark to 42, so
        // waiting twice for the same text needs two such lines.
        d._untilMark = found;
    });
    // A device this slow from now on: each frame takes that many milliseconds of the virtual clock.
    Driver::Register("frame-time", [](Driver& d, const Command& c) {
        const double milliseconds = Number(c, 0);
        if (milliseconds <= 0) throw CommandError("frame-time takes a positive number of milliseconds");
        if (d._options.realtime) throw CommandError("frame-time needs the virtual clock");
        // Seconds and Until count their frames with this value too: at 50 ms, "wait 1" runs 20
        // frames.
        d._frameSeconds = milliseconds / 1000;
    });
    Driver::Register("down", [](Driver& d, const Command& c) { d.Down({Number(c, 0), Number(c, 1)}); });
    Driver::Register("move", [](Driver& d, const Command& c) { d.Move({Number(c, 0), Number(c, 1)}); });
    Driver::Register("up", [](Driver& d, const Command&) { d.Up(); });
    Driver::Register("key", [](Driver& d, const Command& c) {
        if (c.args.empty()) throw CommandError("key needs a name");
        d.App().GetServices().pump->InjectKey(c.args[0]);
        d.Frame();
    });
    Driver::Register("pause", [](Driver& d, const Command&) {
        d.App().GetServices().pump->InjectPause();
        d.Frame();
    });
    Driver::Register("resume", [](Driver& d, const Command&) {
        d.App().GetServices().pump->InjectResume();
        d.Frame();
    });
    Driver::Register("controls", [](Driver&, const Command&) {
        std::string names;
        for (const auto& control : engine::ui::EventSystem::TappableControls())
            names += (names.empty() ? "" : " ") + control.name;
        std::cout << "controls " << names << "\n" << std::flush;
    });
    Driver::Register("tap", [](Driver& d, const Command& c) {
        if (c.rest.empty()) throw CommandError("tap needs a control's name");
        std::optional<glm::vec2> at;
        d.Until(
            [&] {
                // The name must match in full; if several controls share it, the last one listed
                // is tapped.
                for (const auto& control : engine::ui::EventSystem::TappableControls())
                    if (control.name == c.rest) at = control.screenPosition;
                return at.has_value();
            },
            10, fmt::format("the control '{}'", c.rest));
        d.TapAt(*at);
    });
    // Random taps, drags, holds, keys and pauses; taps go to a control that can be tapped half the time.
    Driver::Register("monkey", [](Driver& d, const Command& c) {
        const int events = static_cast<int>(Number(c, 0));
        std::uniform_real_distribution<float> unit(0.02f, 0.98f);
        std::uniform_int_distribution<int> kind(0, 99), frames(1, 40);
        auto& pump = *d.App().GetServices().pump;
        for (int i = 0; i < events; ++i) {
            // Of 100 rolls 45 are taps, 30 drags, 13 holds, 7 keys and 5 pauses. The choices are
            // drawn from the driver's seeded generator, so that a seed repeats them.
            const int roll = kind(d.Random());
            if (roll < 45) {
                auto controls = engine::ui::EventSystem::TappableControls();
                if (roll < 25 && !controls.empty()) {
                    std::uniform_int_distribution<std::size_t> pick(0, controls.size() - 1);
                    d.TapAt(controls[pick(d.Random())].screenPosition);
                } else {
                    d.Tap({unit(d.Random()), unit(d.Random())});
                }
            } else if (roll < 75) {
                d.Down({unit(d.Random()), unit(d.Random())});
                // Between 1 and 11 moves: 1 / 4 + 1 up to 40 / 4 + 1.
                const int steps = frames(d.Random()) / 4 + 1;
                for (int step = 0; step < steps; ++step) d.Move({unit(d.Random()), unit(d.Random())});
                d.Up();
            } else if (roll < 88) {
                d.Down({unit(d.Random()), unit(d.Random())});
                // Holds for 0.05 to 2 s.
                d.Seconds(frames(d.Random()) / 20.0);
                d.Up();
            } else if (roll < 95) {
                static const char* keys[] = {"Escape", "Space", "Return", "Q", "U", "AC Back"};
                pump.InjectKey(keys[kind(d.Random()) % 6]);
                d.Frame();
            } else {
                pump.InjectPause();
                d.Seconds(frames(d.Random()) / 30.0);
                // Each pause is resumed within the same event, so the run does not end with the
                // app paused by it.
                pump.InjectResume();
                d.Frame();
            }
            if (kind(d.Random()) < 30) d.Seconds(frames(d.Random()) / 60.0);
        }
        // Space is the development key that stops time: the run leaves it going for the commands after it.
        if (engine::Time::Scale() == 0) {
            pump.InjectKey("Space");
            d.Frame();
        }
    });
    Driver::Register("shot", [](Driver& d, const Command& c) {
        if (c.rest.empty()) throw CommandError("shot needs a file");
        d.Shot(c.rest);
    });
    Driver::Register("timing", [](Driver& d, const Command&) {
        auto& frames = d._timing.frames;
        std::cout << fmt::format("frames {} median {:.2f} p99 {:.2f} max {:.2f}\n", frames.size(),
                                 Percentile(frames, 0.5), Percentile(frames, 0.99),
                                 frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()))
                  << std::flush;
        // The next "timing" covers only the frames after this one.
        frames.clear();
    });
}

// Taps at most one control in a call and tells whether it did. The name must hold both an ad word
// and a closing word, so a plain "Close" is left alone.
bool CloseAdCard(Driver& driver) {
    for (const auto& control : engine::ui::EventSystem::TappableControls()) {
        const auto& name = control.name;
        const bool ad = name.find("Ad") != std::string::npos || name.find("Interstitial") != std::string::npos;
        if (ad && (name.find("Close") != std::string::npos || name.find("Skip") != std::string::npos)) {
            driver.TapAt(control.screenPosition);
            return true;
        }
    }
    return false;
}

// Counts a failure without stopping the script; Run then returns false at its end.
void Driver::NoteFailure(const Command& command, const std::string& reason) {
    ++_failures;
    std::cerr << fmt::format("autoplay: line {}: {}: {}\n", command.line, command.name, reason);
}

bool Driver::Run(const std::vector<Command>& script) {
    for (const Command& command : script) {
        auto it = Commands().find(command.name);
        try {
            if (it == Commands().end()) throw CommandError(fmt::format("unknown command '{}'", command.name));
            it->second(*this, command);
        } catch (const std::exception& e) {
            std::cerr << fmt::format("autoplay: line {}: {}: {}\n", command.line, command.name, e.what());
            return false;
        }
    }
    return _failures == 0;
}

}  // namespace autoplay
