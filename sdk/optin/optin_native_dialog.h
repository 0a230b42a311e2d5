#pragma once

#include <functional>
#include <string>

#include "engine/core/lifetime.h"
#include "sdk/core/kivra_behaviour.h"

namespace engine::ui {
class Text;
}

namespace kivra {

// The system-style tracking dialog that some opt-in tests ask for in place of a drawn popup: a plain alert with a
// title, a message and one or two text buttons, over everything else. It lives on an object of its own, as the
// system's dialogs do, so that it outlasts the opt-in canvas; one dialog at a time (a new one replaces the old).
class OptinNativeDialog final : public KivraBehaviour {
public:
    struct Options {
        std::string title;
        std::string message;
        std::string yes;
        std::string no;
        int buttons = 2;  // 0 to 2: how many of Yes and No it shows
        bool vertical = false;
    };

    // The callback gets true for Yes, false for No, after the dialog has closed.
    static void Show(const Options& options, std::function<void(bool)> onChoice);
    // The dialog on screen, or nullptr.
    static OptinNativeDialog* Current();

    engine::ui::Text* title = nullptr;
    engine::ui::Text* message = nullptr;

    static constexpr int kSortOrder = 1200;

private:
    void Choose(bool choice);
    std::function<void(bool)> _onChoice;
    bool _chosen = false;
};

}  // namespace kivra
