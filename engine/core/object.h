#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

// A thing in a scene: a name, a tag, a layer, a transform, components and children. Objects are owned by
// their scene or their parent; code holds them by Ref<Object>.
class Object final : public Entity {
public:
    // Creates an active object at the root of the active scene, or under the parent.
    static Object& Create(std::string name, Object* parent = nullptr);
    // Destruction waits for the end of the frame; the object and its components count as destroyed
    // (their handles turn false) at once, and their destroy steps run at once.
    static void Destroy(Object& object);
    // Frees the memory at once too, when nothing of the object is running right now.
    static void DestroyImmediate(Object& object);
    static void Destroy(Component& component);

    ~Object() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyed; }

    // Survives the next changes of scene.
    void DontDestroyOnLoad();
    Scene* GetScene() const { return _scene; }

    Object* Parent() const { return _parent; }
    void SetParent(Object* parent, bool keepWorldPose = true);
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object* Child(int index) const { return _children.at(index).get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by a path of names separated by "/".
    Object* Find(std::string_view path) const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(*c)) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Component;
    friend class Scene;
    friend class World;
    explicit Object(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) found.push_back(t);
        for (auto& child : _children) child->CollectInChildren(found, includeInactive);
    }
    static bool IsGone(const Component& c);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void MarkDestroyed();
    std::unique_ptr<Object> Detach();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    Transform _transform{*this};
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    Scene* _scene = nullptr;
    Object* _parent = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Behaviour attached to an object. The engine calls the steps below; each one is optional.
// Order for one component: Awake, OnEnable, Start (before its first frame), then each frame FixedUpdate
// (per physics step), Update and LateUpdate; OnDisable, OnDestroy at the end. Awake runs when the
// component is added to an active object (for a prepared object, once its whole tree is wired; for an
// inactive object, at its first activation).
class Component : public Entity {
public:
    ~Component() override;

    Object& GetObject() const { return *_object; }
    Transform& GetTransform() const { return _object->GetTransform(); }
    const std::string& Name() const { return _object->Name(); }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in its hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    template <class T>
    T* GetComponent() const {
        return _object->GetComponent<T>();
    }

    // The class's name without namespaces, for logs and lookups by type name.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class Object;
    friend class World;
    Object* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    std::size_t _registryIndex = 0;
};

std::string DemangledName(const char* mangled);

// A type's name without namespaces: "LevelManager".
template <class T>
std::string TypeNameOf() {
    return DemangledName(typeid(T).name());
}

}  // namespace engine
