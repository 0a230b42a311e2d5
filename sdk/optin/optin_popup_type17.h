#pragma once

#include <cstdint>
#include <string>

namespace gameconfig::v3::config::resources {
class OptinConfig;
}

namespace kivra {

// Popup type 17: no layout of its own, but a chain of system-style dialogs filled with the test's texts: the
// test's own question, a more-info dialog, follow-ups on No, and on Yes the hand-over to the system's prompt.
// Owned by the opt-in controller.
class IDFAOptinPopupType17 {
public:
    const gameconfig::v3::config::resources::OptinConfig* GetConfig() const;
    // The first dialog, with the test's own text.
    void TransitionBase();
    void Activate();
    // A dialog for another text (the message is its system-dialog text).
    void TransitionToMultiple(int index, std::int64_t textId);
    void CallNative(int buttonCount, std::string title, const std::string& message, const std::string& yes,
                    const std::string& no);
    // The answer to the last dialog; true when it was handled here.
    bool OnChoice(bool choice);
    void Refresh() {}

    bool _moreInfoTransitioned = false;
    bool _yesOnce = false;
    std::int32_t _currentMultipleIndex = 0;

private:
    // The dialog on screen offers "Back" for its Yes: taking it is no consent.
    bool _yesIsBack = false;
};

}  // namespace kivra
