// Opens one of the SDK's consent screens, as the debug panel's privacy option does for the settings:
//   privacy settings | initial | consent | learn-more | partners | warning | last | delete | access | banner
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "sdk/ui/gdpr_ui.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
namespace {

// The initialiser runs the lambda during static initialisation, so the command is registered
// without main naming it; the bool exists only to give that call a place.
const bool kRegistered = [] {
    Driver::Register("privacy", [](Driver&, const Command& command) {
        // Built on the first use and kept for later ones. Each entry takes the screen object as a
        // parameter, so the table holds no pointer to an instance that could go stale between
        // commands.
        static const std::map<std::string, std::function<void(kivra::GDPRUI&)>> kScreens = {
            {"settings", [](kivra::GDPRUI& ui) { ui.ActivateSettingsPanel(); }},
            {"initial", [](kivra::GDPRUI& ui) { ui.ActivateInitialScreen(); }},
            {"consent", [](kivra::GDPRUI& ui) { ui.ActivateConsentScreen(); }},
            {"learn-more", [](kivra::GDPRUI& ui) { ui.ActivateLearnMoreScreen(); }},
            {"partners", [](kivra::GDPRUI& ui) { ui.ActivatePartnersPanel(); }},
            {"warning", [](kivra::GDPRUI& ui) { ui.ActivateWarningScreen(false, true, true); }},
            {"last", [](kivra::GDPRUI& ui) { ui.ActivateLastScreen(false, true); }},
            {"delete", [](kivra::GDPRUI& ui) { ui.ActivateDeleteScreen(); }},
            {"access", [](kivra::GDPRUI& ui) { ui.ActivateAccessModifyScreen(); }},
            {"banner", [](kivra::GDPRUI& ui) { ui.ActivateSupportBanner(); }},
        };
        // No argument and an unknown name both end at end(), so one check covers them; words after
        // the first are ignored.
        const auto screen = command.args.empty() ? kScreens.end() : kScreens.find(command.args[0]);
        if (screen == kScreens.end()) throw std::runtime_error("privacy needs a screen: settings, initial, ...");
        // Looked up anew for each command, and only once the name is known to be valid.
        auto* ui = kivra::GDPRUI::Instance();
        if (!ui) throw std::runtime_error("the consent screens are not there");
        screen->second(*ui);
    });
    return true;
}();

}  // namespace
}  // namespace autoplay
