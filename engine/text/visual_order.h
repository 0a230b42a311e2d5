#pragma once

#include <string>
#include <string_view>

namespace engine {

// Turns text in reading order into the order it is drawn in, line by line: Arabic letters become their
// joined presentation forms and right-to-left stretches are turned around. What texts that are shown with
// bidi off expect of their source.
std::string ToVisualOrder(std::string_view utf8);

}  // namespace engine
