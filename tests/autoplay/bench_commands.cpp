// Commands of the benchmark (tests/bench): the figures that frame timing alone does not give, and the steps that
// take a level to its end quickly.
//
//     startup                  runs the first frame; prints how long after the process started it ended
//     memory LABEL             prints the resident memory now and at its peak, the heap in use, and the textures,
//                              buffers and targets that the engine holds in the graphics driver
//     epic                     grants the epic fill, as a watched rewarded video would
//     press-stick              puts a finger down on the stick button (lifted by "up")
//     drag X Y X Y SECONDS     one finger from the first point to the second, a step each frame, then lifted
//     finish                   presses Next until the level has ended and its results are open
//     stages, stages end       from the first to the second, the GPU is finished at each stage's end; the second
//                              prints each stage's median share of a frame and its share of the slowest one (the
//                              waits themselves make frames a little longer), and the median draw calls and
//                              triangles of a frame
//     finish-cells FROM N      plays N gallery cells from the cell FROM to their results with the epic fill; the
//                              game keeps a photograph of each, as after a player's own play
//     record-cells N           stores the player's record as after finishing the first N cells (for photographs
//                              taken by several runs side by side and gathered in one data folder)
#include <algorithm>
#include <chrono>
#include <climits>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/scene_drawing.h"
#include "engine/gfx/sync.h"
#include "engine/ui/event_system.h"
#include "game/data/level_packs.h"
#include "game/data/player_data.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/ui_ingame.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
namespace {

using tincture::LevelManager;

struct BenchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kReadyLimit = 30;
constexpr double kControlLimit = 30;
constexpr double kResultsLimit = 30;
constexpr double kMegabyte = 1024 * 1024;
// The canvases draw at this place of the drawing stage, after the scene and before the frame is shown.
constexpr int kCanvasDrawOrder = 900;

LevelManager& Manager() {
    auto* manager = engine::FindObjectOfType<LevelManager>();
    if (!manager) throw BenchError("there is no level flow");
    return *manager;
}

double Number(const Command& command, std::size_t index) {
    if (index >= command.args.size()) throw BenchError(fmt::format("{} needs more numbers", command.name));
    return std::stod(command.args[index]);
}

// Seconds since the process started, from the start time that the kernel keeps in clock ticks since boot.
double SecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program's name, in brackets, may hold spaces: the fields are counted from its closing bracket.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    constexpr int kStartTimeField = 20;  // the 22nd of the line, the 20th after the name
    for (int i = 0; i < kStartTimeField; ++i) fields >> field;
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double StatusBytes(const std::string& key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) * 1024;
    throw BenchError(fmt::format("/proc/self/status has no {}", key));
}

std::optional<glm::vec2> Control(const std::string& part) {
    for (const auto& control : engine::ui::EventSystem::TappableControls())
        if (control.name.find(part) != std::string::npos) return control.screenPosition;
    return std::nullopt;
}

// Waits for the control, closing any ad card that comes over the level meanwhile.
glm::vec2 WaitForControl(Driver& driver, const std::string& part) {
    std::optional<glm::vec2> at;
    driver.Until(
        [&] {
            if (auto close = Control("AdClose")) driver.TapAt(*close);
            return (at = Control(part)).has_value();
        },
        kControlLimit, fmt::format("a control '{}'", part));
    return *at;
}

void PressStick(Driver& driver) {
    const glm::vec2 button = WaitForControl(driver, "Stick");
    const glm::vec2 size = driver.ScreenPoint({1, 0});
    driver.Down({button.x / size.x, 1 - button.y / size.y});
}

void Finish(Driver& driver) {
    driver.Until(
        [&] {
            if (Manager().IsResultsOpen()) return true;
            if (Manager().IsLevelEnding()) return false;
            if (auto close = Control("AdClose")) driver.TapAt(*close);
            if (auto next = Control("Next")) driver.TapAt(*next);
            return false;
        },
        kResultsLimit, "the level's results");
}

void LoadCell(Driver& driver, int cell, int levelId) {
    auto& manager = Manager();
    driver.Until([&] { return !Manager().IsLevelEnding(); }, kResultsLimit, "the level's end to close");
    const int loads = manager.LoadCount();
    manager.SelectedLevelIndex = cell;
    manager.LoadLevel(levelId);
    if (auto* gallery = tincture::UIContext::GetElement<tincture::UIGallery>(); gallery && gallery->IsOpen()) {
        gallery->Deactivate();
        if (auto* hud = tincture::UIContext::GetElement<tincture::UIIngame>()) hud->Activate();
    }
    driver.Until([&] { return Manager().LoadCount() > loads && Manager().IsPlayable(); }, kReadyLimit,
                 fmt::format("cell {} to be playable", cell));
}

constexpr double kEpicHold = 3;

void FinishCells(Driver& driver, const Command& command) {
    const int from = static_cast<int>(Number(command, 0)), wanted = static_cast<int>(Number(command, 1));
    int cell = 0;
    for (const auto& pack : tincture::LevelPacks::Instance().Packs)
        for (const auto& level : pack.Levels) {
            if (cell >= from + wanted) return;
            if (cell >= from) {
                LoadCell(driver, cell, level.LevelId);
                Manager().OnEpicFillUnlocked();
                PressStick(driver);
                driver.Seconds(kEpicHold);
                driver.Up();
                Finish(driver);
            }
            ++cell;
        }
    if (cell < from + wanted) throw BenchError(fmt::format("the gallery has only {} cells", cell));
}

void RecordCells(Driver& driver, const Command& command) {
    const int cells = static_cast<int>(Number(command, 0));
    auto& player = tincture::PlayerData::Instance().Model;
    player.CompletedGalleryLevels.clear();
    for (int cell = 0; cell < cells; ++cell) player.CompletedGalleryLevels.push_back(cell);
    player.CurrentLevel = cells + 1;
    tincture::PlayerData::SaveData();
    driver.Frame();
}

// The stretches of a frame, each ended by a hook at the end (or start) of a stage.
struct StageMark {
    const char* name;
    engine::Stage stage;
    int order;
};
constexpr StageMark kStageMarks[] = {
    {"input-physics", engine::Stage::CanvasEvents, INT_MIN},
    {"update", engine::Stage::Update, INT_MAX},
    {"routines-tweens-late", engine::Stage::LateUpdate, INT_MAX},
    {"scene", engine::Stage::Draw, engine::SceneDrawing::kSceneDrawOrder + 1},
    {"before-canvas", engine::Stage::Draw, kCanvasDrawOrder - 1},
    {"canvas", engine::Stage::Draw, kCanvasDrawOrder + 1},
    {"present", engine::Stage::Draw, INT_MAX},
    {"end-of-frame", engine::Stage::Destroy, INT_MAX},
};

// What "stages" measures: each stretch's length in every frame since the hooks were added.
struct StageSpans {
    std::map<std::string, std::vector<double>> spans;
    std::chrono::steady_clock::time_point last;
    std::vector<int> hooks;
    std::vector<double> drawCalls, triangles;  // of the scene and the canvases, each frame
};

StageSpans& Spans() {
    static StageSpans spans;
    return spans;
}

void StartStages() {
    using Clock = std::chrono::steady_clock;
    auto& state = Spans();
    state.spans.clear();
    state.drawCalls.clear();
    state.triangles.clear();
    state.hooks.push_back(engine::Engine::AddHook(engine::Stage::Draw, kCanvasDrawOrder + 2, [&state] {
        state.drawCalls.push_back(static_cast<double>(engine::Stats().drawCalls));
        state.triangles.push_back(static_cast<double>(engine::Stats().triangles));
    }));
    state.hooks.push_back(engine::Engine::AddHook(engine::Stage::Input, INT_MIN, [&state] {
        engine::FinishGpu();
        state.last = Clock::now();
    }));
    for (const auto& mark : kStageMarks)
        state.hooks.push_back(engine::Engine::AddHook(mark.stage, mark.order, [&state, name = mark.name] {
            engine::FinishGpu();
            const auto now = Clock::now();
            state.spans[name].push_back(std::chrono::duration<double, std::milli>(now - state.last).count());
            state.last = now;
        }));
}

void PrintStages() {
    auto& state = Spans();
    for (int hook : state.hooks) engine::Engine::RemoveHook(hook);
    state.hooks.clear();
    auto& spans = state.spans;
    // The slowest frame is the one whose stages add up to the most.
    std::size_t frames = spans.empty() ? 0 : spans.begin()->second.size(), slowest = 0;
    for (const auto& [name, values] : spans) frames = std::min(frames, values.size());
    auto total = [&](std::size_t frame) {
        double sum = 0;
        for (const auto& [name, values] : spans) sum += values[frame];
        return sum;
    };
    for (std::size_t frame = 1; frame < frames; ++frame)
        if (total(frame) > total(slowest)) slowest = frame;
    for (const auto& mark : kStageMarks) {
        auto values = spans[mark.name];
        if (values.size() < frames || frames == 0) continue;
        const double inSlowest = values[slowest];
        std::sort(values.begin(), values.end());
        std::cout << fmt::format("stages {} median {:.2f} ms, {:.2f} in the slowest frame\n", mark.name,
                                 values[values.size() / 2], inSlowest);
    }
    for (auto* values : {&state.drawCalls, &state.triangles})
        if (!values->empty()) std::sort(values->begin(), values->end());
    if (!state.drawCalls.empty())
        std::cout << fmt::format("stages draw calls median {:.0f}, triangles median {:.0f}\n",
                                 state.drawCalls[state.drawCalls.size() / 2],
                                 state.triangles[state.triangles.size() / 2]);
    std::cout << std::flush;
}

const bool kRegistered = [] {
    Driver::Register("stages", [](Driver&, const Command& c) {
        if (c.rest == "end")
            PrintStages();
        else
            StartStages();
    });
    Driver::Register("startup", [](Driver& d, const Command&) {
        d.Frame();
        std::cout << fmt::format("startup first-frame {:.0f} ms\n", SecondsSinceProcessStart() * 1000) << std::flush;
    });
    Driver::Register("memory", [](Driver&, const Command& c) {
        const auto heap = mallinfo2();
        std::cout << fmt::format("memory {} rss {:.1f} MB peak {:.1f} MB heap {:.1f} MB gpu {:.1f} MB\n",
                                 c.rest.empty() ? "now" : c.rest, StatusBytes("VmRSS") / kMegabyte,
                                 StatusBytes("VmHWM") / kMegabyte,
                                 static_cast<double>(heap.uordblks + heap.hblkhd) / kMegabyte,
                                 static_cast<double>(engine::Stats().gpuBytes) / kMegabyte)
                  << std::flush;
    });
    Driver::Register("epic", [](Driver& d, const Command&) {
        Manager().OnEpicFillUnlocked();
        d.Frame();
    });
    Driver::Register("press-stick", [](Driver& d, const Command&) { PressStick(d); });
    Driver::Register("drag", [](Driver& d, const Command& c) {
        const glm::vec2 from{Number(c, 0), Number(c, 1)}, to{Number(c, 2), Number(c, 3)};
        const int steps = std::max(1, static_cast<int>(Number(c, 4) * 60));
        d.Down(from);
        for (int step = 1; step <= steps; ++step) d.Move(from + (to - from) * (static_cast<float>(step) / steps));
        d.Up();
    });
    Driver::Register("finish", [](Driver& d, const Command&) { Finish(d); });
    Driver::Register("finish-cells", FinishCells);
    Driver::Register("record-cells", RecordCells);
    return true;
}();

}  // namespace
}  // namespace autoplay
