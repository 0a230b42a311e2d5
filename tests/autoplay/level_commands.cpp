// The commands that move between levels: enter, level and next.
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/ui/event_system.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_gallery.h"
#include "game/ui/ui_ingame.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
namespace {

using tincture::LevelManager;

constexpr double kEnterLimit = 60;
constexpr double kLevelLimit = 30;
constexpr double kNextLimit = 90;

// Found without the scene singleton's lookup, which logs while the loader scene is up.
LevelManager* Manager() {
    return engine::FindObjectOfType<LevelManager>();
}

bool GalleryOpen() {
    auto* gallery = engine::FindObjectOfType<tincture::UIGallery>();
    return gallery && gallery->IsOpen();
}

bool Playable() {
    auto* manager = Manager();
    return manager && manager->IsPlayable();
}

// The controls that leave a results screen, a reveal or an ad card, in the order they are tried.
constexpr std::array kLeaving = {"Accept", "Close", "NoThanks", "LoseIt", "Skip", "Continue", "Next"};

bool TapLeavingControl(Driver& driver) {
    const auto controls = engine::ui::EventSystem::TappableControls();
    for (const char* wanted : kLeaving)
        for (const auto& control : controls)
            if (control.name.find(wanted) != std::string::npos) {
                driver.TapAt(control.screenPosition);
                return true;
            }
    return false;
}

void Enter(Driver& driver, const Command&) {
    driver.Until(
        [&] {
            if (Playable() || GalleryOpen()) return true;
            // The consent popup, when it comes, is accepted.
            for (const auto& control : engine::ui::EventSystem::TappableControls())
                if (control.name.find("Accept") != std::string::npos) driver.TapAt(control.screenPosition);
            return false;
        },
        kEnterLimit, "a level to play or the gallery");
}

void Level(Driver& driver, const Command& command) {
    if (command.args.empty()) throw std::runtime_error("level needs an id");
    const int id = std::stoi(command.args[0]);
    driver.Until([] { return Manager() && !Manager()->IsLevelEnding(); }, kLevelLimit, "the level's end to close");
    auto* manager = Manager();
    const int loads = manager->LoadCount();
    manager->LoadLevel(id);
    if (auto* gallery = tincture::UIContext::GetElement<tincture::UIGallery>(); gallery && gallery->IsOpen()) {
        gallery->Deactivate();
        if (auto* hud = tincture::UIContext::GetElement<tincture::UIIngame>()) hud->Activate();
    }
    // An ad card left up keeps the app paused until it is closed.
    driver.Until([&] { return !CloseAdCard(driver) && Manager() && Manager()->LoadCount() > loads && Playable(); },
                 kLevelLimit, fmt::format("level {} to be playable", id));
}

// Leaves the results through taps alone: nothing is tapped while a level is in play, so the HUD's own
// controls are never touched.
void Next(Driver& driver, const Command&) {
    auto* manager = Manager();
    if (!manager) throw std::runtime_error("there is no level flow");
    const int loads = manager->LoadCount();
    driver.Until(
        [&] {
            auto* now = Manager();
            if (!now) return false;
            if (GalleryOpen() || (now->LoadCount() > loads && now->IsPlayable())) return true;
            const bool inBetween = now->IsResultsOpen() || !now->Level;
            if (inBetween && !now->IsLevelEnding()) TapLeavingControl(driver);
            return false;
        },
        kNextLimit, "the next level or the gallery");
}

const bool kRegistered = [] {
    Driver::Register("enter", Enter);
    Driver::Register("level", Level);
    Driver::Register("next", Next);
    return true;
}();

}  // namespace
}  // namespace autoplay
