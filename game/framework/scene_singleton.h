#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/lifetime.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tincture {

// A type's name with its namespaces: "tincture::LevelManager".
std::string FullTypeName(const std::type_info& type);

// Base of the scene's managers. Instance() finds the one T of the loaded scenes and keeps it until it is
// destroyed; it never makes one. While none is found every call looks again (and logs), so a manager
// destroyed with its scene is found anew in the next.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = _sInstance.TryGet()) return cached;
        auto found = engine::FindObjectsOfType<T>();
        _sInstance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine::LogError(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
        } else if (found.empty()) {
            engine::LogInfo(
                "[Singleton] An instance of {} is needed in the scene, so was NOT created with "
                "DontDestroyOnLoad.",
                FullTypeName(typeid(T)));
        }
        return _sInstance.TryGet();
    }

    static void Initialize() { (void)Instance(); }

    // The instance found before, while it lives; never looks and never logs. For letting go of a manager, which
    // may have gone with its scene already (at quit the scene's objects go in no set order).
    static T* Existing() { return _sInstance.TryGet(); }

private:
    static inline engine::Ref<T> _sInstance;
};

}  // namespace tincture
