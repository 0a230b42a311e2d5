// Commands that check what the game stored: its preferences and the analytics events it wrote.
//
//     stored KEY [TEXT]   the preference KEY exists (and its value holds TEXT)
//     missing KEY         the preference KEY does not exist
//     analytics TEXT      a line of analytics.jsonl holds TEXT
//     absent NAME         no control of that name can be tapped now
//     store KEY TEXT      stores TEXT under KEY, as an earlier run (or an older version of the app) left it
//     file NAME           the data folder holds a file NAME that is not empty

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/application.h"
#include "engine/core/preferences.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"
#include "tests/autoplay/driver.h"

namespace autoplay {
namespace {

struct RecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value as text, whatever SQL type it was stored in.
std::string StoredText(const std::string& key) {
    auto& prefs = engine::Preferences();
    std::string text = prefs.GetString(key);
    if (text.empty()) text = fmt::format("{}", prefs.GetInt(key));
    if (text == "0") text = fmt::format("{}", prefs.GetFloat(key));
    return text;
}

void Stored(Driver&, const Command& c) {
    if (c.args.empty()) throw RecordError("stored needs a key");
    const std::string& key = c.args[0];
    if (!engine::Preferences().HasKey(key)) throw RecordError(fmt::format("nothing is stored under {}", key));
    const std::string text = c.rest.substr(std::min(c.rest.size(), key.size() + 1));
    const std::string value = StoredText(key);
    if (!text.empty() && value.find(text) == std::string::npos)
        throw RecordError(fmt::format("{} holds {}, without {}", key, value, text));
}

void Missing(Driver&, const Command& c) {
    if (c.args.empty()) throw RecordError("missing needs a key");
    if (engine::Preferences().HasKey(c.args[0]))
        throw RecordError(fmt::format("{} is stored: {}", c.args[0], StoredText(c.args[0])));
}

void Analytics(Driver&, const Command& c) {
    if (c.rest.empty()) throw RecordError("analytics needs a text");
    std::ifstream in(engine::Application::DataPath() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (line.find(c.rest) != std::string::npos) return;
    throw RecordError(fmt::format("no analytics event holds {}", c.rest));
}

void Absent(Driver&, const Command& c) {
    if (c.rest.empty()) throw RecordError("absent needs a control's name");
    for (const auto& control : engine::ui::EventSystem::TappableControls())
        if (control.name == c.rest) throw RecordError(fmt::format("the control '{}' can be tapped", c.rest));
}

// Before the first command that runs frames, this is what the loader finds when it merges the records.
void Store(Driver&, const Command& c) {
    if (c.args.size() < 2) throw RecordError("store needs a key and a text");
    const std::string& key = c.args[0];
    if (!engine::Preferences().SetString(key, c.rest.substr(key.size() + 1)))
        throw RecordError(fmt::format("{} could not be stored", key));
}

void File(Driver&, const Command& c) {
    if (c.rest.empty()) throw RecordError("file needs a name");
    std::error_code error;
    const auto size = std::filesystem::file_size(engine::Application::DataPath() / c.rest, error);
    if (error || size == 0) throw RecordError(fmt::format("the data folder has no {}", c.rest));
}

const bool kRegistered = [] {
    Driver::Register("absent", Absent);
    Driver::Register("stored", Stored);
    Driver::Register("missing", Missing);
    Driver::Register("analytics", Analytics);
    Driver::Register("store", Store);
    Driver::Register("file", File);
    return true;
}();

}  // namespace
}  // namespace autoplay
