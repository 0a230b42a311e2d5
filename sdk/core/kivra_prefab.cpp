#include "sdk/core/kivra_prefab.h"

#include "engine/core/scene.h"
#include "sdk/core/kivra.h"
#include "sdk/events/event_manager.h"

namespace kivra {

void RegisterKivraPrefab() {
    engine::Prefabs::Register("Prefabs/Kivra", [](engine::Object* parent) -> engine::Object& {
        auto& root = engine::Object::Create("Kivra", parent);
        root.AddComponent<Kivra>();
        root.AddComponent<EventManager>();
        root.AddComponent<KivraGameServices>();
        return root;
    });
}

}  // namespace kivra
