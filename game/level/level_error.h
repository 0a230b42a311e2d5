#pragma once

#include <stdexcept>

namespace tincture {

// A level file that cannot be played. The text is one line that names the file and, where there is one, the
// element at fault ("levels/22.svg:14: <circle id="spot">: ..."), so that a designer can go straight to it.
class LevelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tincture
