#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/lifetime.h"
#include "platform/debug_console/debug_option.h"

namespace platform {

// The in-game debug console: a canvas panel of the registered options, one page per category, over everything on
// the screen. It opens only from its on-screen trigger, which shows once the console has been started and its
// trigger is switched on; nothing else opens it. Main thread only.
class DebugConsole {
public:
    static DebugConsole& Instance();

    // Before the first scene: makes the console's object, which survives every change of scene.
    void RegisterServices();
    // Starts the console. Its own setting shows the trigger once started, so that a development build can reach it.
    void Start();
    bool IsStarted() const { return _started; }
    void SetTriggerEnabled(bool enabled);
    bool IsTriggerEnabled() const { return _triggerEnabled; }
    bool IsTriggerShown() const;

    void AddOptionContainer(std::shared_ptr<DebugOptionContainer> container);
    void RemoveOptionContainer(const DebugOptionContainer& container);
    const std::vector<std::shared_ptr<DebugOptionContainer>>& Containers() const { return _containers; }
    // The registered option of that name, or nullptr.
    const DebugOption* Find(std::string_view name) const;

    bool IsOpen() const;
    void Close();

    // Back to the state before first use, for tests.
    void Forget();

private:
    friend class DebugConsoleView;
    void Refresh();

    bool _started = false;
    bool _triggerEnabled = true;
    std::vector<std::shared_ptr<DebugOptionContainer>> _containers;
    engine::Ref<class DebugConsoleView> _view;
};

}  // namespace platform
