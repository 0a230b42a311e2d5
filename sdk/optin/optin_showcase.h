#pragma once

#include <memory>
#include <string>

namespace gameconfig::v3::config::resources {
class Optin;
}

namespace kivra {

// A set of opt-in tests with one test for each popup type ("showcase_<type>") and variants of the busiest layouts
// ("showcase_101" on), in our own words, with the extras that show off each layout.
std::shared_ptr<gameconfig::v3::config::resources::Optin> OptinShowcaseSet();
std::string ShowcaseTestId(int id);

// The development scene "optin": a button for each popup type, which opens that type's test through the real
// controller, as the debug console's place does.
void RegisterOptinShowcase(int buildIndex);

}  // namespace kivra
