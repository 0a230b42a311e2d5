/*
 * Hands the engine two named builders, each of which creates a root object under the given parent,
 * fills it with components and returns it.
 */
#include "sdk/core/kivra_prefabs.h"

#include "engine/core/scene.h"
#include "sdk/core/kivra.h"
#include "sdk/events/event_manager.h"
#include "sdk/ui/rate_us_panel_middle.h"

namespace kivra {

void RegisterKivraPrefabs() {
    engine::Prefabs::Register("Prefabs/Kivra", [](engine::Object* parent) -> engine::Object& {
        auto& root = engine::Object::Create("Kivra", parent);
        root.AddComponent<Kivra>();
        root.AddComponent<EventManager>();
        root.AddComponent<KivraGameServices>();
        return root;
    });
    engine::Prefabs::Register("Prefabs/RateUS", [](engine::Object* parent) -> engine::Object& {
        auto& root = engine::Object::Create("RateUS", parent);
        auto& review = root.AddComponent<KivraReview>();
        auto& panel = engine::Object::Create("RateUsPanelMiddle", &root);
        // KivraReview reaches its panel only through this reference; while it is unset, Show with
        // type 0 opens nothing.
        review.RateUsPanel = &panel.AddComponent<RateUsPanelMiddle>();
        panel.SetActive(false);
        return root;
    });
}

}  // namespace kivra
