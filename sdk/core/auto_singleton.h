#pragma once

namespace kivra {

// Base of the SDK's plain-object singletons. T makes its constructor private and befriends this base,
// so that no other code builds a T. The one T is built on first use, from any thread (concurrent first
// uses wait for that one construction), and lives until the process ends.
template <class T>
class AutoSingleton {
public:
    static T& Instance() {
        // Never released: other singletons may still log or store while the process winds down.
        static T* const instance = new T();
        return *instance;
    }

protected:
    AutoSingleton() = default;
    ~AutoSingleton() = default;
    AutoSingleton(const AutoSingleton&) = delete;
    AutoSingleton& operator=(const AutoSingleton&) = delete;
};

}  // namespace kivra
