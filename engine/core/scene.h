#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

// The objects of one loaded scene. Objects marked to survive a change of scene move to a scene of their own.
class Scene final : public Entity {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }

private:
    friend class Object;
    friend class World;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<Object>> _roots;
};

// Scenes are builder functions registered by build index and name. A load happens at the end of the
// frame in which it is asked for: every object that does not survive is destroyed, then the builder runs,
// and the new objects wake once the whole scene is wired.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(int buildIndex, std::string name, Builder build);
    static void Unregister(std::string_view name);
    static bool Exists(std::string_view name);
    static std::vector<std::string> Names();

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static Scene& Active();

    // Raised after a scene has been built and its objects have woken.
    static Event<Scene&>& SceneLoaded();
};

// Prepared objects: builder functions registered under a resource path, each making a tree of objects.
// The tree's components wake only once the whole tree is wired, so that their references are set.
class Prefabs {
public:
    using Builder = std::function<Object&(Object* parent)>;
    static void Register(std::string path, Builder build);
    static bool Exists(std::string_view path);
    // Throws std::runtime_error naming the path when nothing is registered under it.
    static Object& Instantiate(std::string_view path, Object* parent = nullptr);
};

// Opens a wiring batch: components added while one is open wake together when the last one closes.
class WiringBatch {
public:
    WiringBatch();
    ~WiringBatch();
    WiringBatch(const WiringBatch&) = delete;
    WiringBatch& operator=(const WiringBatch&) = delete;
};

// Every component of type T on an object active in its hierarchy, in order of creation. With
// includeInactive, those on inactive objects too.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}
// The first root object (or descendant, by path) with that name in any loaded scene.
Object* FindObject(std::string_view name);

// The engine's bookkeeping of scenes and components. The frame loop drives it; game code does not call it.
class World {
public:
    static const std::vector<Component*>& Registry();
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    // Frees what was destroyed and performs a pending scene load.
    static void EndFrame();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    // Destroys every scene and object, for tests and at the very end.
    static void Clear();
    // True while the engine is inside a component's step, a routine, a tween or an event.
    static bool Busy();

    // Internal: used by Object and Component.
    static void Register(Component& component);
    static void Unregister(Component& component);
    static void Wake(Object& root);
    static void Bury(std::unique_ptr<Object> object);
    static void Bury(std::unique_ptr<Component> component);
    static bool BatchOpen();
    static void Defer(Object& object);
    static Scene& SceneForNewObjects();
    static Scene& PersistentScene();
    static void Call(Component& component, void (Component::*step)(), const char* stepName);

private:
    friend class WiringBatch;
};

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (Component* c : World::Registry()) {
        if (!c || c->IsDestroyed()) continue;
        if (!includeInactive && !c->GetObject().ActiveInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
}

}  // namespace engine
