#include "sdk/core/kivra_prefab.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/core/kivra.h"
#include "sdk/events/event_manager.h"

namespace kivra {
namespace {

using namespace engine::ui;

// Over the game's screens and the SDK's consent screens, under the consent popup and the full-screen ads.
constexpr int kAppOpenSortOrder = 960;

// The "Loading" overlay shown while an app-open ad is on its way; hidden until asked for.
void AddAppOpenScreen(engine::Object& root) {
    auto& screen = root.AddComponent<KivraAppOpenScreen>();
    auto& canvas = engine::Object::Create("AppOpenCanvas", &root);
    RectOf(canvas).Stretch();
    canvas.AddComponent<Canvas>().SetSortOrder(kAppOpenSortOrder);
    canvas.AddComponent<GraphicRaycaster>();
    // It takes the touches, so that nothing under it is played meanwhile.
    Backdrop(canvas, "Backdrop").SetRaycastTarget(true);
    engine::Ref<Text> text = &Title(canvas, "LoadingText", {.text = "Loading", .at = Middle(), .size = 96});
    screen.Canvas = canvas;
    screen.LoadingText = [text](const std::string& loading) {
        if (auto* label = text.TryGet()) label->SetText(loading);
    };
    canvas.SetActive(false);
}

}  // namespace

void RegisterKivraPrefab() {
    engine::Prefabs::Register("Prefabs/Kivra", [](engine::Object* parent) -> engine::Object& {
        auto& root = engine::Object::Create("Kivra", parent);
        root.AddComponent<Kivra>();
        root.AddComponent<EventManager>();
        root.AddComponent<KivraGameServices>();
        AddAppOpenScreen(root);
        return root;
    });
}

}  // namespace kivra
