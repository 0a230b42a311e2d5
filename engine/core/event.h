#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/log.h"

namespace engine {

// A publish/subscribe callback list. Every subscription has an owner and ends with it. A handler may
// subscribe, unsubscribe or destroy anything (its own owner included) while the event is being raised:
// handlers added during a raise wait for the next one, handlers removed during it are not called.
// An exception that leaves a handler is logged and the remaining handlers still run.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <Owner O>
    void Subscribe(const O& owner, std::function<void(Args...)> handler) {
        _slots.push_back({owner.Token(), {}, std::move(handler)});
    }

    // A method subscription can later be removed by naming the same owner and method.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Subscribe(C& owner, M method) {
        _slots.push_back({owner.Token(), Key(method), [&owner, method](Args... args) { (owner.*method)(args...); }});
    }

    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    void Unsubscribe(const C& owner, M method) {
        auto key = Key(method);
        for (auto& slot : _slots)
            if (slot.owner == owner.Token() && slot.method == key) slot.owner = {};
        Compact();
    }

    // Ends every subscription of the owner.
    template <Owner O>
    void Unsubscribe(const O& owner) {
        for (auto& slot : _slots)
            if (slot.owner == owner.Token()) slot.owner = {};
        Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        const auto count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_slots[i].owner.Alive()) continue;
            auto handler = _slots[i].handler;  // the slot may move while the handler runs
            try {
                handler(args...);
            } catch (const std::exception& e) {
                LogException(e, "an event handler");
            }
        }
        --_raising;
        Compact();
    }

    int Count() const {
        int live = 0;
        for (auto& slot : _slots) live += slot.owner.Alive();
        return live;
    }

    void Clear() {
        for (auto& slot : _slots) slot.owner = {};
        Compact();
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    void Compact() {
        if (_raising) return;
        std::erase_if(_slots, [](const Slot& slot) { return !slot.owner.Alive(); });
    }

    struct Slot {
        LifeToken owner;
        MethodKey method;
        std::function<void(Args...)> handler;
    };
    std::vector<Slot> _slots;
    int _raising = 0;
};

}  // namespace engine
