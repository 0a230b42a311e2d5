/*
 * Checks how a UI screen switches itself, its canvas and its raycaster, and how UIContext looks
 * screens up by type. Each test builds its screens through Make, then drives them directly or
 * queries the registry. The registry is static state shared by the tests, so the fixture empties
 * it around each one.
 */
#include <gtest/gtest.h>

#include "game/framework/ui_context.h"
#include "game/framework/ui_element.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace tincture {
namespace {

using Canvas = engine::ui::Canvas;
using Raycaster = engine::ui::GraphicRaycaster;

struct Screen : UIElement {};
struct Popup : Screen {};
struct Hud : UIElement {};

class Screens : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        UIContext::Forget();
    }
    void TearDown() override {
        // Forget the screens before the base class tears its frame state down, so the registry
        // does not carry pointers into the next test.
        UIContext::Forget();
        Frames::TearDown();
    }

    template <class T>
    T& Make(const char* name, bool withRaycaster = true) {
        auto& object = engine::Object::Create(name);
        // The canvas and raycaster go on before the screen component, so they are already there
        // when it is added.
        object.AddComponent<Canvas>();
        if (withRaycaster) object.AddComponent<Raycaster>();
        return object.AddComponent<T>();
    }
};

TEST_F(Screens, ActivateAndDeactivateSwitchTheScreenItsCanvasAndItsRaycaster) {
    auto& screen = Make<Screen>("screen");
    auto& canvas = *screen.GetComponent<Canvas>();
    auto& raycaster = *screen.GetComponent<Raycaster>();
    EXPECT_FALSE(screen.IsCanvasActive()) << "no canvas taken yet";

    screen.Deactivate();
    EXPECT_FALSE(screen.Enabled() || canvas.Enabled() || raycaster.Enabled());
    screen.Activate();
    EXPECT_TRUE(screen.Enabled() && canvas.Enabled() && raycaster.Enabled());
    EXPECT_TRUE(screen.IsCanvasActive());

    // Input is switched through the raycaster alone: the screen stays visible but takes no clicks.
    screen.SetInputEnabled(false);
    EXPECT_TRUE(screen.Enabled() && canvas.Enabled());
    EXPECT_FALSE(raycaster.Enabled());

    screen.DeactivateCanvas();
    EXPECT_TRUE(screen.Enabled());
    EXPECT_FALSE(canvas.Enabled() || screen.IsCanvasActive());
}

TEST_F(Screens, AScreenWithoutRaycasterStillShows) {
    auto& hud = Make<Hud>("hud", /*withRaycaster=*/false);
    hud.Deactivate();
    hud.Activate();
    EXPECT_TRUE(hud.IsCanvasActive());
    EXPECT_EQ(hud.Raycaster(), nullptr);
}

TEST_F(Screens, RegistryHoldsEveryScreenUntilUpdatedThenOnlyTheActiveOnes) {
    auto& screen = Make<Screen>("screen");
    auto& popup = Make<Popup>("popup");
    popup.GetObject().SetActive(false);

    // A Popup is also a Screen, so asking for the base type returns both, in creation order, even
    // though the popup's object is inactive.
    EXPECT_EQ(UIContext::GetElements<Screen>(), (std::vector<Screen*>{&screen, &popup}));
    EXPECT_EQ(UIContext::GetElement<Popup>(), &popup);
    EXPECT_EQ(UIContext::GetElement<Hud>(), nullptr);

    UIContext::UpdateElements();
    EXPECT_EQ(UIContext::GetElement<Popup>(), nullptr);
    EXPECT_EQ(UIContext::GetElement<Screen>(), &screen);
    EXPECT_EQ(UIContext::GetAll().size(), 1u);

    engine::Object::Destroy(screen.GetObject());
    // The destroyed screen drops out of the lookup without another UpdateElements().
    EXPECT_EQ(UIContext::GetElement<Screen>(), nullptr);
}

}  // namespace
}  // namespace tincture
