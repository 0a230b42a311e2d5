#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// A generation-checked name of something that lives on the main thread. It stays cheap to copy and goes
// false for good once the thing it names is gone, even if the memory is reused.
struct LifeToken {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool Alive() const;
    explicit operator bool() const { return Alive(); }
    bool operator==(const LifeToken&) const = default;
};

// Owns one slot of the handle table for as long as it exists. Everything that can own a tween, a routine,
// a subscription or a pending callback carries one, so that those end with it.
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    LifeToken Token() const { return _token; }

protected:
    // Ends the name early (destruction that waits for the end of the frame still makes handles false at once).
    void ReleaseToken();

private:
    LifeToken _token;
};

struct DeadReference : std::logic_error {
    explicit DeadReference(const std::string& what) : std::logic_error(what) {}
};

// A handle to an entity: false once the entity is destroyed; following a false handle throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _token(target ? target->Token() : LifeToken{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : _target(other.TryGet()), _token(other.Token()) {}

    T* Get() const {
        if (!_token.Alive()) throw DeadReference("followed a handle to something destroyed");
        return _target;
    }
    // The target, or nullptr once it is gone.
    T* TryGet() const noexcept { return _token.Alive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return _token.Alive(); }
    LifeToken Token() const { return _token; }
    bool operator==(const Ref& other) const { return _token == other._token; }
    bool operator==(const T* other) const { return TryGet() == other; }

private:
    T* _target = nullptr;
    LifeToken _token;
};

// Anything whose lifetime can own later work.
template <class T>
concept Owner = requires(const T& t) {
    { t.Token() } -> std::same_as<LifeToken>;
};

}  // namespace engine
