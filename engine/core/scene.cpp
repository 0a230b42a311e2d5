/*
 * Keeps the scenes, the live components and the registered builders in one shared state, and runs
 * the frame's steps over them. Builders work inside a wiring batch; when the outermost batch
 * closes, deferred objects wake, parents before children. RunStarts then starts awoken components
 * that are active, which opens them to the update passes. Destroyed things are buried rather than
 * freed at once: EndFrame frees them, packs the registry and then performs the pending scene load,
 * so a requested load waits until the frame's passes are over.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {

struct SceneEntry {
    int buildIndex;
    std::string name;
    SceneManager::Builder build;
};

// Slots in registry may be null: Unregister blanks a slot instead of erasing it, so the indices
// held by other components stay right, and holes counts the blanks until EndFrame packs the list.
// busy and batchDepth are counters because steps and batches nest.
struct WorldState {
    std::vector<Component*> registry;
    std::size_t holes = 0;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Object>> buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
    std::vector<SceneEntry> scenes;
    std::optional<SceneEntry> pendingLoad;
    std::map<std::string, Prefabs::Builder, std::less<>> prefabs;
    int batchDepth = 0;
    std::vector<Ref<Object>> deferred;
    int busy = 0;
};

WorldState& State() {
    static WorldState state;
    return state;
}

Event<Scene&>& SceneLoadedEvent() {
    static Event<Scene&> event;
    return event;
}

struct BusyScope {
    BusyScope() { ++State().busy; }
    ~BusyScope() { --State().busy; }
};

// Runs one step on every live component that qualifies, over a copy of the registry so that steps may
// add and destroy components.
template <class Filter>
void ForEachComponent(Filter&& filter, void (Component::*step)(), const char* name) {
    // The snapshot holds Refs, so a component that dies during the pass is skipped. The filter
    // runs just before each call and so sees what earlier steps changed; a component registered
    // during the pass waits for the next one.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(State().registry.size());
    for (Component* c : State().registry)
        if (c) snapshot.emplace_back(c);
    for (auto& ref : snapshot) {
        Component* c = ref.TryGet();
        if (c && filter(*c)) World::Call(*c, step, name);
    }
}

void LoadNow(const SceneEntry& entry) {
    auto& state = State();
    if (state.active) {
        std::vector<Object*> roots;
        for (auto& root : state.active->Roots()) roots.push_back(root.get());
        for (Object* root : roots) Object::Destroy(*root);
    }
    // The new scene must be in place before the builder runs, because SceneForNewObjects hands out
    // state.active.
    state.active = std::make_unique<Scene>(entry.name, entry.buildIndex);
    {
        // The inner block closes the batch before SceneLoaded is raised, so that objects wake
        // first. A builder that throws is logged inside the batch, so what it had already deferred
        // still wakes.
        WiringBatch batch;
        try {
            entry.build();
        } catch (const std::exception& e) {
            LogException(e, "building the scene " + entry.name);
        }
    }
    SceneLoadedEvent().Raise(*state.active);
}

const SceneEntry* FindScene(auto&& match) {
    for (auto& entry : State().scenes)
        if (match(entry)) return &entry;
    return nullptr;
}

}  // namespace

// ---- scenes ----

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    // Registering a name again replaces its entry. This has to come before name is moved from.
    Unregister(name);
    State().scenes.push_back({buildIndex, std::move(name), std::move(build)});
}

void SceneManager::Unregister(std::string_view name) {
    std::erase_if(State().scenes, [&](const SceneEntry& e) { return e.name == name; });
}

bool SceneManager::Exists(std::string_view name) {
    return FindScene([&](const SceneEntry& e) { return e.name == name; }) != nullptr;
}

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (auto& entry : State().scenes) names.push_back(entry.name);
    return names;
}

void SceneManager::LoadScene(int buildIndex) {
    const SceneEntry* entry = FindScene([&](const SceneEntry& e) { return e.buildIndex == buildIndex; });
    if (!entry) {
        LogError("Scene with build index {} is not registered", buildIndex);
        return;
    }
    // Stores a copy, so later changes to the registered scenes do not touch the request. A second
    // request before EndFrame replaces the first.
    State().pendingLoad = *entry;
}

void SceneManager::LoadScene(std::string_view name) {
    const SceneEntry* entry = FindScene([&](const SceneEntry& e) { return e.name == name; });
    if (!entry) {
        LogError("Scene '{}' is not registered", name);
        return;
    }
    State().pendingLoad = *entry;
}

Scene& SceneManager::Active() {
    return World::SceneForNewObjects();
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return SceneLoadedEvent();
}

// ---- prepared objects ----

void Prefabs::Register(std::string path, Builder build) {
    State().prefabs[std::move(path)] = std::move(build);
}

bool Prefabs::Exists(std::string_view path) {
    return State().prefabs.find(path) != State().prefabs.end();
}

Object& Prefabs::Instantiate(std::string_view path, Object* parent) {
    auto it = State().prefabs.find(path);
    if (it == State().prefabs.end()) throw std::runtime_error(fmt::format("No prepared object at '{}'", path));
    WiringBatch batch;
    return it->second(parent);
}

WiringBatch::WiringBatch() {
    ++State().batchDepth;
}

WiringBatch::~WiringBatch() {
    auto& state = State();
    // Only the outermost batch wakes anything. If LoadNow's batch takes the depth to 1, an
    // Instantiate in the builder goes to 2, comes back to 1 and returns here; closing LoadNow's
    // batch reaches 0.
    if (--state.batchDepth > 0) return;
    // Taken out of the state first, because an Awake can open and close a batch of its own, which
    // uses state.deferred again.
    auto deferred = std::move(state.deferred);
    state.deferred.clear();
    for (auto& ref : deferred)
        if (Object* root = ref.TryGet()) World::Wake(*root);
}

// "Table/Lamp/Bulb" looks for a root named Table and asks it for "Lamp/Bulb". The active scene is
// searched before the persistent one, and a root that lacks the rest of the path does not end the
// search.
Object* FindObject(std::string_view name) {
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    auto& state = State();
    for (Scene* scene : {state.active.get(), state.persistent.get()}) {
        if (!scene) continue;
        for (auto& root : scene->Roots()) {
            if (root->IsDestroyed() || root->Name() != first) continue;
            if (slash == std::string_view::npos) return root.get();
            if (Object* found = root->Find(name.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// ---- the world ----

const std::vector<Component*>& World::Registry() {
    return State().registry;
}

void World::Register(Component& component) {
    auto& state = State();
    component._registryIndex = state.registry.size();
    state.registry.push_back(&component);
}

void World::Unregister(Component& component) {
    auto& state = State();
    const std::size_t i = component._registryIndex;
    // A second call finds a null slot here, so a hole is not counted twice; after Clear the old
    // index no longer leads to this component.
    if (i < state.registry.size() && state.registry[i] == &component) {
        state.registry[i] = nullptr;
        ++state.holes;
    }
}

// A std::exception from the step is logged and ends here, so one failing component does not stop
// the pass for the others.
void World::Call(Component& component, void (Component::*step)(), const char* stepName) {
    BusyScope busy;
    try {
        (component.*step)();
    } catch (const std::exception& e) {
        LogException(e, fmt::format("{}.{}", component.TypeName(), stepName));
    }
}

bool World::Busy() {
    return State().busy > 0;
}

bool World::BatchOpen() {
    return State().batchDepth > 0;
}

void World::Defer(Object& object) {
    auto& deferred = State().deferred;
    const LifeToken token = object.Token();
    if (std::none_of(deferred.begin(), deferred.end(), [&](auto& r) { return r.Token() == token; }))
        deferred.emplace_back(&object);
}

void World::Wake(Object& root) {
    if (!root.ActiveInHierarchy() || root.IsDestroyed()) return;
    std::vector<Ref<Component>> components;
    for (auto& c : root.Components()) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.TryGet();
        if (!c || c->_awoken || !root.ActiveInHierarchy()) continue;
        // Set before the call, so that waking the same object again from inside Awake does not run
        // it twice.
        c->_awoken = true;
        Call(*c, &Component::Awake, "Awake");
        // Awake may have disabled or destroyed the component or deactivated its object, so all of
        // this is checked afterwards.
        if (c->_enabled && !c->_destroyed && !c->_enabledCalled && root.ActiveInHierarchy()) {
            c->_enabledCalled = true;
            Call(*c, &Component::OnEnable, "OnEnable");
        }
    }
    std::vector<Ref<Object>> children;
    for (auto& child : root.Children()) children.emplace_back(child.get());
    for (auto& ref : children)
        if (Object* child = ref.TryGet()) Wake(*child);
}

void World::Bury(std::unique_ptr<Object> object) {
    if (object) State().buriedObjects.push_back(std::move(object));
}

void World::Bury(std::unique_ptr<Component> component) {
    if (component) State().buriedComponents.push_back(std::move(component));
}

Scene& World::SceneForNewObjects() {
    auto& state = State();
    if (!state.active) state.active = std::make_unique<Scene>("Untitled", -1);
    return *state.active;
}

Scene& World::PersistentScene() {
    auto& state = State();
    if (!state.persistent) state.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *state.persistent;
}

void World::RunStarts() {
    ForEachComponent(
        [](Component& c) {
            if (c._started || !c._awoken || !c.IsActiveAndEnabled()) return false;
            // Marked before Start runs, so a Start that throws is not tried again.
            c._started = true;
            return true;
        },
        &Component::Start, "Start");
}

void World::RunFixedUpdate() {
    ForEachComponent([](Component& c) { return c._started && c.IsActiveAndEnabled(); }, &Component::FixedUpdate,
                     "FixedUpdate");
}

void World::RunUpdate() {
    ForEachComponent([](Component& c) { return c._started && c.IsActiveAndEnabled(); }, &Component::Update, "Update");
}

void World::RunLateUpdate() {
    ForEachComponent([](Component& c) { return c._started && c.IsActiveAndEnabled(); }, &Component::LateUpdate,
                     "LateUpdate");
}

// Has its own loop because OnApplicationPause takes an argument, which the step pointer of
// ForEachComponent cannot carry. Awoken components on inactive objects are told too.
void World::BroadcastPause(bool paused) {
    std::vector<Ref<Component>> snapshot;
    for (Component* c : State().registry)
        if (c && c->_awoken) snapshot.emplace_back(c);
    for (auto& ref : snapshot) {
        Component* c = ref.TryGet();
        if (!c) continue;
        BusyScope busy;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            LogException(e, c->TypeName() + ".OnApplicationPause");
        }
    }
}

void World::BroadcastQuit() {
    ForEachComponent([](Component& c) { return c._awoken; }, &Component::OnApplicationQuit, "OnApplicationQuit");
}

void World::EndFrame() {
    auto& state = State();
    // Freeing can bury more (a destructor that destroys), so loop until nothing is left.
    while (!state.buriedObjects.empty() || !state.buriedComponents.empty()) {
        // The locals are freed at the end of each round, so a destructor that buries more writes
        // to the state's lists and not to the ones being freed.
        auto objects = std::move(state.buriedObjects);
        auto components = std::move(state.buriedComponents);
        state.buriedObjects.clear();
        state.buriedComponents.clear();
    }
    // Packs only when more than a quarter of the slots are blank: of 40 slots, 10 blanks are left
    // alone and 11 are cleared out. The indices are then rewritten, since Unregister finds a slot
    // by them.
    if (state.holes > state.registry.size() / 4) {
        std::erase(state.registry, nullptr);
        for (std::size_t i = 0; i < state.registry.size(); ++i) state.registry[i]->_registryIndex = i;
        state.holes = 0;
    }
    if (state.pendingLoad) {
        SceneEntry entry = std::move(*state.pendingLoad);
        // Emptied before the load, so that a LoadScene called by the builder is kept for the next
        // EndFrame.
        state.pendingLoad.reset();
        LoadNow(entry);
    }
}

void World::Clear() {
    auto& state = State();
    for (Scene* scene : {state.active.get(), state.persistent.get()}) {
        if (!scene) continue;
        std::vector<Object*> roots;
        for (auto& root : scene->_roots) roots.push_back(root.get());
        for (Object* root : roots) Object::Destroy(*root);
    }
    // Dropped first, or EndFrame would build the requested scene in the middle of clearing.
    // Registered scenes and prefabs stay.
    state.pendingLoad.reset();
    EndFrame();
    state.active.reset();
    state.persistent.reset();
    state.registry.clear();
    state.holes = 0;
    state.deferred.clear();
}

}  // namespace engine
