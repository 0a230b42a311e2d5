#include "tests/autoplay/script.h"

#include <cstdlib>
#include <sstream>

namespace autoplay {

namespace {

// "${NAME}" becomes the environment's value of NAME (empty when unset), so scripts can name folders.
std::string ExpandVariables(std::string line) {
    for (std::size_t open; (open = line.find("${")) != std::string::npos;) {
        const std::size_t close = line.find('}', open);
        if (close == std::string::npos) break;
        const char* value = std::getenv(line.substr(open + 2, close - open - 2).c_str());
        line.replace(open, close - open + 1, value ? value : "");
    }
    return line;
}

}  // namespace

std::vector<Command> ParseScript(const std::string& text) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto start = line.find_first_not_of(" \t");
        // A first line of options is for the test runner, which passes them on the command line.
        if (start == std::string::npos || line[start] == '#' || line.compare(start, 2, "--") == 0) continue;
        line = ExpandVariables(line.substr(start));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        Command command;
        command.line = number;
        const auto space = line.find(' ');
        command.name = line.substr(0, space);
        if (space != std::string::npos) {
            command.rest = line.substr(line.find_first_not_of(' ', space));
            std::istringstream words(command.rest);
            for (std::string word; words >> word;) command.args.push_back(word);
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace autoplay
