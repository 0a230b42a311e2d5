/*
 * Appends each event as one JSON line to a file and moves a full file aside first; a lock keeps
 * the check, the move and the write together.
 */
#include "platform/analytics/analytics_log.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace platform {

AnalyticsLog::AnalyticsLog(std::filesystem::path folder, std::uintmax_t cap) : _folder(std::move(folder)), _cap(cap) {}

std::filesystem::path AnalyticsLog::Rotated() const {
    return _folder / (std::string(kFileName) + ".1");
}

void AnalyticsLog::Write(std::string_view event, const EventParams& params) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (auto& [key, value] : params) std::visit([&](auto& v) { values[key] = v; }, value);
    const nlohmann::ordered_json line = {{"event", event}, {"params", std::move(values)}};
    // Invalid UTF-8 is replaced instead of making dump throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::lock_guard lock(_mutex);
    std::error_code error;
    // For a missing file file_size returns the largest number, which passes the cap test, so the
    // error must be checked too.
    if (std::filesystem::file_size(File(), error) >= _cap && !error) std::filesystem::rename(File(), Rotated(), error);
    std::ofstream file(File(), std::ios::app | std::ios::binary);
    file << text;
    if (!file) engine::LogError("Could not write the event {} to {}", event, File().string());
}

}  // namespace platform
