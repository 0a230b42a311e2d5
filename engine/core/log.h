#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

// The engine's log: one line per message on standard error, the text unchanged. Safe from any thread.
enum class LogType { Info, Warning, Error, Exception };

void Log(LogType type, std::string_view text);
inline void LogInfo(std::string_view text) {
    Log(LogType::Info, text);
}
inline void LogWarning(std::string_view text) {
    Log(LogType::Warning, text);
}
inline void LogError(std::string_view text) {
    Log(LogType::Error, text);
}
// An exception that reached a boundary of ours: written with its type so that it stands out.
void LogException(const std::exception& e, std::string_view where = {});
void LogException(std::exception_ptr e, std::string_view where = {});

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogType::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Listeners see every line after it is written, on the thread that wrote it. Used by the debug console,
// by autoplay's "until" and by the tests, which fail on an exception line they did not expect.
using LogListener = std::function<void(LogType, std::string_view)>;
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);

// Lines of the exception type written so far in this process.
int ExceptionCount();

}  // namespace engine
