#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One parameter of an outside service's event: a text, a 64-bit integer or a decimal.
using EventValue = std::variant<std::string, std::int64_t, double>;
using EventParams = std::vector<std::pair<std::string, EventValue>>;

// Where the stand-ins of the analytics, attribution, social and game services put what they were told: one line
// {"event": name, "params": {...}} each in analytics.jsonl of the data folder, the parameters in the order given.
// When the file has grown past the cap it moves to analytics.jsonl.1 (replacing an older one) and a new file begins.
// Safe from any thread.
class AnalyticsLog {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::uintmax_t kDefaultCap = 4u << 20;

    explicit AnalyticsLog(std::filesystem::path folder, std::uintmax_t cap = kDefaultCap);

    void Write(std::string_view event, const EventParams& params);

    std::filesystem::path File() const { return _folder / kFileName; }
    std::filesystem::path Rotated() const;

private:
    std::filesystem::path _folder;
    std::uintmax_t _cap;
    std::mutex _mutex;
};

}  // namespace platform
