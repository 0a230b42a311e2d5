#pragma once

#include "engine/core/application.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "sdk/core/kivra_behaviour.h"

namespace kivra {

// Base of the SDK's component singletons. The first T whose creation step runs registers itself; a later
// one keeps running unregistered. Instance() makes a T on an object of its own when none is registered
// and the app is running. Making the object survive changes of scene is each subclass's choice.
template <class T>
class AutoSingletonComponent : public KivraBehaviour {
public:
    static T* Instance() {
        if (T* registered = _instance.TryGet()) return registered;
        if (!engine::Application::IsPlaying()) return nullptr;
        auto& object = engine::Object::Create("_Kivra_" + engine::TypeNameOf<T>());
        T& added = object.template AddComponent<T>();
        // Inside a wiring batch the creation step waits for the batch, so the newcomer is not registered yet.
        if (T* registered = _instance.TryGet()) return registered;
        return &added;
    }

    // Subclasses that override it call it first.
    void Awake() override {
        if (_instance) return;
        _instance = static_cast<T*>(this);
    }

    // A subclass that overrides it without calling it keeps its registration through quit.
    void OnApplicationQuit() override { _instance = nullptr; }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace kivra
