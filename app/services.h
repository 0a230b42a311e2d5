#pragma once

#include <memory>

#include "app/app.h"
#include "engine/gfx/window.h"
#include "engine/input/event_pump.h"
#include "engine/input/input.h"
#include "engine/prefs/data_folder.h"
#include "engine/prefs/prefs.h"
#include "platform/remote_config/remote_config.h"
#include "platform/settings/settings.h"

namespace tincture {

// What the app holds for its whole run, in the order it is opened (and closed in reverse).
struct App::Services {
    platform::Settings settings;
    std::unique_ptr<engine::DataFolder> dataFolder;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::Window> window;
    engine::Input input;
    std::unique_ptr<engine::EventPump> pump;
    std::unique_ptr<platform::RemoteConfig> remoteConfig;
    bool minimised = false;
    bool quit = false;
};

}  // namespace tincture
