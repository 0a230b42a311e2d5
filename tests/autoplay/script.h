#pragma once

#include <string>
#include <vector>

namespace autoplay {

// One line of a script: a command and its words. Blank lines and lines starting with # are skipped.
struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string rest;  // everything after the name, as written
};

std::vector<Command> ParseScript(const std::string& text);

}  // namespace autoplay
