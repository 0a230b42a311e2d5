/*
 * Keeps the tree of objects and decides when their components get Awake, OnEnable, OnDisable and
 * OnDestroy. An object is owned by its parent's child list or its scene's root list, so moving it
 * means taking the pointer out of one list and putting it in another. Steps go through World::Call
 * and may change the tree or the component itself, so the flag that records a step is set before
 * the step runs and conditions are read again after it. Destruction runs the steps first, then
 * detaches the object, then gives it to World to free unless it can go at once.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/core/scene.h"

namespace engine {

// Falls back to the mangled text when demangling fails. For "engine::Foo<a::B>" the "::" at index
// 6 sets start to 8, the one inside the brackets is passed over at depth 1, and the result is
// "Foo<a::B>".
std::string DemangledName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // The demangler allocates with malloc, so the buffer is released with free, which accepts
    // null.
    std::free(plain);
    // Keep the last name of a qualified one, but not inside template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

Object::Object(std::string name) : _name(std::move(name)) {}

Object::~Object() {
    // Children and components go first, while this object still exists for them.
    _children.clear();
    _components.clear();
}

Object& Object::Create(std::string name, Object* parent) {
    // The constructor is private, so make_unique can't reach it. The reference taken next stays
    // good because moving the pointer into a list doesn't move the object.
    std::unique_ptr<Object> object(new Object(std::move(name)));
    Object& ref = *object;
    if (parent) {
        ref._parent = parent;
        ref._scene = parent->_scene;
        parent->_children.push_back(std::move(object));
        // Set directly, without UpdateActiveInHierarchy, because a new object has no components or
        // children to notify.
        ref._activeInHierarchy = parent->_activeInHierarchy;
    } else {
        Scene& scene = World::SceneForNewObjects();
        ref._scene = &scene;
        scene._roots.push_back(std::move(object));
        ref._activeInHierarchy = true;
    }
    return ref;
}

bool Object::IsGone(const Component& c) {
    return c._destroyed;
}

// Registers the component, then runs its first steps if the object is active. While a batch is
// open the object is deferred instead, and on an inactive object Awake waits for
// UpdateActiveInHierarchy.
void Object::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = this;
    _components.push_back(std::move(component));
    World::Register(c);
    if (_destroyed) return;
    if (World::BatchOpen()) {
        World::Defer(*this);
        return;
    }
    if (!_activeInHierarchy) return;
    c._awoken = true;
    World::Call(c, &Component::Awake, "Awake");
    // Awake may have disabled or destroyed the component or deactivated the object, which must
    // suppress OnEnable. It may also have switched the component off and on again, in which case
    // SetEnabled already ran OnEnable and _enabledCalled prevents a second call.
    if (c._enabled && !c._destroyed && _activeInHierarchy && !c._enabledCalled) {
        c._enabledCalled = true;
        World::Call(c, &Component::OnEnable, "OnEnable");
    }
}

void Object::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    _activeSelf = active;
    // A root has no parent to hold it back, so it counts as having an active one.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // An unchanged result ends the walk here, since nothing below can change either. A child that
    // is itself switched off stays inactive when its parent wakes, and its subtree is not visited.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // With a batch open only the flags change, and no steps run from here.
    if (!World::BatchOpen()) {
        // Copy: a step may add components or children.
        std::vector<Ref<Component>> components;
        for (auto& c : _components) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.TryGet();
            // A step may destroy a later component or flip this object's state again. In the
            // second case the nested call has already notified the components, so the rest of this
            // pass is skipped.
            if (!c || _activeInHierarchy != now) continue;
            if (now) {
                if (!c->_awoken) {
                    c->_awoken = true;
                    World::Call(*c, &Component::Awake, "Awake");
                }
                // A disabled component still gets Awake on first activation, but OnEnable waits
                // until it is enabled.
                if (c->_enabled && !c->_destroyed && !c->_enabledCalled && _activeInHierarchy) {
                    c->_enabledCalled = true;
                    World::Call(*c, &Component::OnEnable, "OnEnable");
                }
            } else if (c->_enabledCalled) {
                c->_enabledCalled = false;
                World::Call(*c, &Component::OnDisable, "OnDisable");
            }
        }
    }
    // Copied for the same reason as the components. The children get the current flag rather than
    // "now", so a reversal made by a step reaches them correctly.
    std::vector<Ref<Object>> children;
    for (auto& child : _children) children.emplace_back(child.get());
    for (auto& ref : children)
        if (Object* child = ref.TryGet()) child->UpdateActiveInHierarchy(_activeInHierarchy);
}

// Moves the whole tree this object belongs to, from its topmost ancestor down, because a scene
// owns only its roots.
void Object::DontDestroyOnLoad() {
    Object* root = this;
    while (root->_parent) root = root->_parent;
    Scene& persistent = World::PersistentScene();
    if (root->_scene == &persistent) return;
    auto& roots = root->_scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots.end()) return;
    std::unique_ptr<Object> owned = std::move(*it);
    roots.erase(it);
    persistent._roots.push_back(std::move(owned));
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->_scene = &persistent;
        for (auto& child : o->_children) stack.push_back(child.get());
    }
}

// Takes the object out of its owner's list and hands over ownership, or returns null if it isn't
// listed. _parent and _scene are left as they were, so a caller that keeps the object must update
// them.
std::unique_ptr<Object> Object::Detach() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& o) { return o.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
    if (parent == _parent || _destroyed) return;
    for (Object* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a loop
    // Read while the old parent still applies, so that the pose can be put back after the move.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const glm::vec3 scale = _transform.LossyScale();
    std::unique_ptr<Object> owned = Detach();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(owned));
    } else {
        _scene->_roots.push_back(std::move(owned));
    }
    // A null parent makes the object a root of the scene it is already in. The scene pointer is
    // then rewritten through the whole subtree.
    Scene* scene = parent ? parent->_scene : _scene;
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->_scene = scene;
        for (auto& child : o->_children) stack.push_back(child.get());
    }
    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->_transform.LossyScale() : glm::vec3(1);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scaled by
        // 2 becomes a local scale of 3.
        _transform.SetLocalScale(scale / parentScale);
    } else {
        _transform.MarkDirty();
    }
    // Comes last, so that any OnEnable or OnDisable it triggers sees the new parent, scene and
    // pose.
    UpdateActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

int Object::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const int current = SiblingIndex();
    if (current < 0) return;
    // The index is the final position, counted after removal. In A B C D, moving A to 2 first
    // leaves B C D and then gives B C A D; an index of 9 is clamped to 3 and a negative one to 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<Object> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

// Matches one name per level and passes the rest of the path down. Siblings may share a name, so a
// dead end under one goes on to the next. Inactive objects are found too.
Object* Object::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& child : _children) {
        if (child->_destroyed || child->_name != first) continue;
        if (slash == std::string_view::npos) return child.get();
        if (Object* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Runs the final steps for the whole subtree without freeing anything. OnDisable runs on the
// parent before its children, but OnDestroy on the children before the parent, because the
// recursion sits between the two loops.
void Object::MarkDestroyed() {
    if (_destroyed) return;
    if (_activeInHierarchy) {
        for (auto& c : _components)
            if (c->_enabledCalled && !c->_destroyed) {
                c->_enabledCalled = false;
                World::Call(*c, &Component::OnDisable, "OnDisable");
            }
    }
    _destroyed = true;
    for (auto& child : _children) child->MarkDestroyed();
    for (auto& c : _components) {
        if (c->_destroyed) continue;
        c->_destroyed = true;
        // A component that never had Awake gets no OnDestroy.
        if (c->_awoken) World::Call(*c, &Component::OnDestroy, "OnDestroy");
        World::Unregister(*c);
        c->ReleaseToken();
    }
    ReleaseToken();
}

void Object::Destroy(Object& object) {
    if (object._destroyed) return;
    object.MarkDestroyed();
    if (std::unique_ptr<Object> owned = object.Detach()) World::Bury(std::move(owned));
}

void Object::DestroyImmediate(Object& object) {
    if (object._destroyed) return;
    object.MarkDestroyed();
    std::unique_ptr<Object> owned = object.Detach();
    // If World isn't busy, "owned" goes out of scope here and frees the subtree at once.
    if (World::Busy()) {
        World::Bury(std::move(owned));
    }
}

void Object::Destroy(Component& component) {
    if (component._destroyed) return;
    if (component._enabledCalled) {
        component._enabledCalled = false;
        World::Call(component, &Component::OnDisable, "OnDisable");
    }
    component._destroyed = true;
    if (component._awoken) World::Call(component, &Component::OnDestroy, "OnDestroy");
    World::Unregister(component);
    component.ReleaseToken();
    Object& owner = *component._object;
    auto it = std::find_if(owner._components.begin(), owner._components.end(),
                           [&](auto& c) { return c.get() == &component; });
    if (it == owner._components.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    owner._components.erase(it);
    // Buried rather than freed here, because the call may come from one of the component's own
    // steps.
    World::Bury(std::move(owned));
}

Component::~Component() {
    // A destroyed component was unregistered already. This covers one freed with its owner without
    // being destroyed first, and no OnDestroy runs then.
    if (!_destroyed) World::Unregister(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    // Before Awake or on an inactive object only the flag is stored; the next activation reads it.
    if (!_object->ActiveInHierarchy() || !_awoken) return;
    if (enabled && !_enabledCalled) {
        _enabledCalled = true;
        World::Call(*this, &Component::OnEnable, "OnEnable");
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        World::Call(*this, &Component::OnDisable, "OnDisable");
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _object->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    // Component is polymorphic, so typeid gives the derived class, not Component.
    return DemangledName(typeid(*this).name());
}

}  // namespace engine
