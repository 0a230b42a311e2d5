#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "sdk/core/auto_singleton.h"

namespace kivra {

enum class LogLevel : std::int32_t { Error = 0, Warning = 1, Info = 2, Debug = 3 };

// The text form of a log message: texts as they are, none as the empty text, anything else as fmt writes it
// (numbers the same under every locale).
inline std::string MessageText(std::nullptr_t) {
    return {};
}
inline std::string MessageText(const char* text) {
    return text ? std::string(text) : std::string();
}
inline std::string MessageText(std::string_view text) {
    return std::string(text);
}
inline std::string MessageText(const std::string& text) {
    return text;
}
inline std::string MessageText(const std::exception& e) {
    return e.what();
}
template <class M>
requires(!std::is_convertible_v<const M&, std::string_view> && !std::is_base_of_v<std::exception, M>) std::string
    MessageText(const M& message) {
    return fmt::format("{}", message);
}
template <class M>
std::string MessageText(const std::optional<M>& message) {
    return message ? MessageText(*message) : std::string();
}

// The SDK's logger. A line is written when the level is at least the line's own (Error 0 ... Debug 3), so a
// negative level silences everything but editor lines. Safe from any thread; the level is set on the
// main thread.
class Log final : public AutoSingleton<Log> {
public:
    template <class M>
    void Debug(const M& message, std::string_view tag) {
        if (Allows(LogLevel::Debug)) WriteNormal(Format(tag, "DEBUG", MessageText(message)));
    }
    template <class M>
    void Info(const M& message, std::string_view tag) {
        if (Allows(LogLevel::Info)) WriteNormal(Format(tag, "INFO", MessageText(message)));
    }
    template <class M>
    void Warn(const M& message, std::string_view tag) {
        if (Allows(LogLevel::Warning)) WriteWarning(Format(tag, "WARN", MessageText(message)));
    }
    template <class M>
    void Error(const M& message, std::string_view tag) {
        if (Allows(LogLevel::Error)) WriteError(Format(tag, "ERROR", MessageText(message)));
    }
    // Written as the exception itself, through the engine's exception channel, without level word or tag.
    void Exception(const std::exception& e, std::string_view tag);
    // Written whatever the level.
    template <class M>
    void Editor(const M& message, std::string_view tag) {
        WriteNormal(Format(tag, "EDITOR", MessageText(message)));
    }

    // "[WARN]Kivra/CheckInternetConnection: Not connected..."
    static std::string Format(std::string_view tag, std::string_view levelWord, std::string_view message);

    // force has no effect.
    void SetLogLevel(LogLevel level, bool force = false);
    LogLevel GetLogLevel() const { return static_cast<LogLevel>(_level.load(std::memory_order_relaxed)); }

private:
    friend class AutoSingleton<Log>;
    Log() = default;

    bool Allows(LogLevel line) const { return _level.load(std::memory_order_relaxed) >= static_cast<int>(line); }
    static void WriteNormal(const std::string& line);
    static void WriteWarning(const std::string& line);
    static void WriteError(const std::string& line);

    std::atomic<std::int32_t> _level = static_cast<std::int32_t>(LogLevel::Error);
};

}  // namespace kivra
