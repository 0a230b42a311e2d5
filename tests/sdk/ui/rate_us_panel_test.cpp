// The rate-us panel: no closes it at once, yes thanks the player and closes before the completion runs.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/core/kivra.h"
#include "sdk/core/kivra_review.h"
#include "sdk/ui/rate_us_panel_middle.h"
#include "sdk/ui/sdk_ui_prefabs.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

// Each test gets a fresh panel instantiated from the registered prefab and reached through the
// review component's own reference, so the prefab's wiring is exercised too. Both pointers are
// borrowed from the instantiated object.
class RateUs : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::Application::SetPlaying(true);
        RegisterSdkUiPrefabs();
        auto& root = engine::Prefabs::Instantiate(kRateUsPrefab);
        _review = root.GetComponent<KivraReview>();
        _panel = _review->RateUsPanel.Get();
    }

    bool Shown() const { return _panel->GetObject().ActiveInHierarchy(); }
    float TextScale() const { return _panel->_reviewText->GetTransform().LocalScale().x; }

    testing::BuildAssetsInUse _assets;
    KivraReview* _review = nullptr;
    RateUsPanelMiddle* _panel = nullptr;
};

TEST_F(RateUs, OpenShowsThePanelWithTheThanksHiddenAndCloseHidesIt) {
    EXPECT_FALSE(Shown()) << "hidden until the rule opens it";
    _panel->Open();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TextScale(), 0);
    _panel->Close();
    EXPECT_FALSE(Shown());
    int completed = 0;
    _panel->Open();
    // The sum checks count and order at once: 1 means a single run with the panel already hidden,
    // 10 a run while it was still shown, 2 a double run.
    _panel->Close([&] { completed += Shown() ? 10 : 1; });
    EXPECT_EQ(completed, 1) << "the completion runs once the panel is hidden";
}

TEST_F(RateUs, YesThanksThePlayerAndClosesWhenTheTextHasRestedFor0625Seconds) {
    _panel->Open();
    auto& rect = engine::ui::RectOf(_panel->_reviewText->GetObject());
    const glm::vec2 rest = rect.AnchoredPosition();
    int completed = 0;
    _panel->OnYes([&] { completed += Shown() ? 10 : 1; });
    // No frame has run since OnYes, so the text is lowered inside the call itself.
    EXPECT_EQ(rect.AnchoredPosition(), rest - glm::vec2(0, RateUsPanelMiddle::kTextRise));

    // The waits add up to 0.2, 0.7, 1.2 and 1.4 s after the answer, so the close must fall between
    // the last two checks.
    RunSeconds(0.2);
    EXPECT_EQ(_panel->_yesButton->GetTransform().LocalScale().x, 0) << "the answers shrink away";
    EXPECT_EQ(TextScale(), 1);
    RunSeconds(0.5);
    EXPECT_NEAR(rect.AnchoredPosition().y, rest.y, 0.01) << "the text has risen back";
    EXPECT_TRUE(Shown());
    EXPECT_EQ(completed, 0);
    RunSeconds(0.5);
    EXPECT_TRUE(Shown()) << "0.625 s of rest before the close";
    RunSeconds(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(completed, 1);
    // Another second would expose a completion that is called again after the close.
    RunSeconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(RateUs, TheButtonsAreBoundToTheRule) {
    EXPECT_EQ(_panel->_noButton->GetObject().Name(), "RateUsNoThanks");
    // A count of 1 also rules out a double binding, which would handle one click twice.
    EXPECT_EQ(_panel->_noButton->Clicked.Count(), 1);
    EXPECT_EQ(_panel->_yesButton->Clicked.Count(), 1);
}

}  // namespace
}  // namespace kivra
