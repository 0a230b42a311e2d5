/*
 * Runs the app's console hook when it is filled, then makes the prepared objects one by one in the
 * order of the table.
 */
#include "sdk/core/auto_initialize.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace kivra {
namespace {

// A path listed here must be registered before OnLoadBeforeScene runs; otherwise it is logged and
// passed over.
constexpr std::string_view kPreparedObjects[] = {"Prefabs/Kivra", "Prefabs/RateUS", "Prefabs/GDPRCanvas",
                                                 "Prefabs/IDFAOptinCanvas"};

}  // namespace

void AutoInitialize::OnLoadBeforeScene() {
    if (RegisterDebugConsole) RegisterDebugConsole();
    for (auto path : kPreparedObjects) {
        // A missing one leaves its service out; the others still start.
        if (!engine::Prefabs::Exists(path)) {
            engine::LogError("The prepared object {} is not registered", path);
            continue;
        }
        engine::Prefabs::Instantiate(path);
    }
}

}  // namespace kivra
