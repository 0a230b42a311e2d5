#include "sdk/core/log.h"

#include "engine/core/log.h"

namespace kivra {

// The exception goes out as it is: the tag names the caller for the other lines only.
void Log::Exception(const std::exception& e, std::string_view /*tag*/) {
    if (Allows(LogLevel::Error)) engine::LogException(e);
}

std::string Log::Format(std::string_view tag, std::string_view levelWord, std::string_view message) {
    return fmt::format("[{}]Kivra/{}: {}", levelWord, tag, message);
}

void Log::SetLogLevel(LogLevel level, bool /*force*/) {
    _level.store(static_cast<std::int32_t>(level), std::memory_order_relaxed);
}

void Log::WriteNormal(const std::string& line) {
    engine::Log(engine::LogType::Info, line);
}

void Log::WriteWarning(const std::string& line) {
    engine::Log(engine::LogType::Warning, line);
}

void Log::WriteError(const std::string& line) {
    engine::Log(engine::LogType::Error, line);
}

}  // namespace kivra
