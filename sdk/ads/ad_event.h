#pragma once

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "sdk/core/log.h"

namespace kivra {

// The callback list of an ad object's event: handlers are added to those already there and dropped all at once.
// A handler that throws is logged, and the others still run.
template <class... Args>
class AdEvent {
public:
    void Add(std::function<void(Args...)> handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }
    void Clear() { _handlers.clear(); }
    int Count() const { return static_cast<int>(_handlers.size()); }

    // The handlers there were at the call; those added meanwhile wait for the next.
    void Raise(Args... args) const { Run(_handlers, args...); }
    // Each handler runs once: they are dropped before they run, so one that adds a handler keeps it for the next.
    void RaiseOnce(Args... args) { Run(Take(), args...); }
    std::vector<std::function<void(Args...)>> Take() { return std::exchange(_handlers, {}); }

    static void Run(const std::vector<std::function<void(Args...)>>& handlers, Args... args) {
        for (const auto& handler : std::vector(handlers)) {
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Instance().Exception(e, "AdEvent");
            }
        }
    }

private:
    std::vector<std::function<void(Args...)>> _handlers;
};

}  // namespace kivra
