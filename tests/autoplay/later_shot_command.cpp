// Photographs taken while another command runs (a win screen in the middle of "solve"); drawn only with --draw.
//   shot-in SECONDS FILE       that many seconds of game time from now
//   shot-on SECONDS FILE TEXT  that many seconds after the next log line with TEXT
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/gfx/image.h"
#include "engine/gfx/passes.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
namespace {

constexpr double kNotYet = 1e300;

struct LaterShot {
    double at = kNotYet;
    double delay = 0;
    std::string file;
    std::string text;
    int hook = 0;
    int listener = 0;
    std::atomic<bool> seen = false;  // set from the logging thread; read on the main thread
};

void Schedule(double seconds, std::string file, std::string text) {
    auto shot = std::make_shared<LaterShot>();
    shot->delay = seconds;
    shot->file = std::move(file);
    shot->text = std::move(text);
    if (shot->text.empty())
        shot->at = engine::Time::Now() + seconds;
    else
        shot->listener = engine::AddLogListener([shot](engine::LogType, std::string_view line) {
            if (line.find(shot->text) != std::string_view::npos) shot->seen = true;
        });
    shot->hook = engine::Engine::AddHook(engine::Stage::Draw, 998, [shot] {
        if (shot->hook == 0) return;
        if (shot->at == kNotYet && shot->seen) {
            shot->at = engine::Time::Now() + shot->delay;
            engine::RemoveLogListener(shot->listener);
        }
        if (engine::Time::Now() < shot->at || !engine::Engine::Drawing()) return;
        engine::SavePng(engine::ReadImage(nullptr), shot->file);
        engine::Engine::RemoveHook(shot->hook);
        shot->hook = 0;
    });
}

const bool kRegistered = [] {
    Driver::Register("shot-in", [](Driver&, const Command& command) {
        if (command.args.size() < 2) throw std::runtime_error("shot-in needs seconds and a file");
        Schedule(std::stod(command.args[0]), command.args[1], "");
    });
    Driver::Register("shot-on", [](Driver&, const Command& command) {
        if (command.args.size() < 3) throw std::runtime_error("shot-on needs seconds, a file and a text");
        std::string text = command.args[2];
        for (std::size_t i = 3; i < command.args.size(); ++i) text += " " + command.args[i];
        Schedule(std::stod(command.args[0]), command.args[1], text);
    });
    return true;
}();

}  // namespace
}  // namespace autoplay
