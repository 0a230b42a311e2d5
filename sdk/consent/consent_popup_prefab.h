#pragma once

#include <string_view>

namespace kivra {

// Registers the consent popup's template, the prepared object "Prefabs/ConsentPopup": a card over a dimmer on a canvas
// of its own, with the company's logo, a header, the statement (or the ready-made Hindi statement), the links to the
// terms and the privacy policy and the Accept button, wired to its GDPRWindowController. Fonts come from the consent
// settings. Registering again does nothing.
void RegisterConsentPopupPrefab();

inline constexpr std::string_view kConsentPopupPrefab = "Prefabs/ConsentPopup";

}  // namespace kivra
