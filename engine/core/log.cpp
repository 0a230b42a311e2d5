/*
 * Writes a message to standard error, then passes it to the listeners in order of id. The
 * listeners and the exception count sit in one state, and one lock is held across the write and
 * the listener calls, so messages from two threads do not mix and a slow listener holds up other
 * writers.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a listener may write a line of its own
    std::map<int, LogListener> listeners;
    int nextId = 1;
    int exceptions = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log(LogType type, std::string_view text) {
    auto& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (type == LogType::Exception) ++state.exceptions;
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    for (auto& [id, listener] : state.listeners) listener(type, text);
}

void LogException(const std::exception& e, std::string_view where) {
    Log(LogType::Exception,
        where.empty() ? fmt::format("Exception: {}", e.what()) : fmt::format("Exception in {}: {}", where, e.what()));
}

// An exception_ptr can't be read directly, so it is rethrown and caught by type. It must not be
// null.
void LogException(std::exception_ptr e, std::string_view where) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex, where);
    } catch (...) {
        Log(LogType::Exception, fmt::format("Exception in {}: unknown", where));
    }
}

int AddLogListener(LogListener listener) {
    auto& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.listeners.emplace(state.nextId, std::move(listener));
    // Returns the id just used: the first listener gets 1, the next 2, and removal doesn't free a
    // number.
    return state.nextId++;
}

void RemoveLogListener(int id) {
    auto& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    state.listeners.erase(id);
}

int ExceptionCount() {
    auto& state = State();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    return state.exceptions;
}

}  // namespace engine
