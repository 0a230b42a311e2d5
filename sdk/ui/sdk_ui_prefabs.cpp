/*
 * Builds the rate-us screen in code and hands its builder, together with the consent canvas's, to
 * the engine's prefab table. The builder puts KivraReview on the root and a separate panel object
 * under it, then links the two: the review holds the panel, the panel holds the two buttons and
 * the thank-you text, and the buttons call back into the review. Everything on the card is placed
 * from the constants at the top.
 */
#include "sdk/ui/sdk_ui_prefabs.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"
#include "sdk/core/kivra.h"
#include "sdk/core/kivra_review.h"
#include "sdk/ui/gdpr_canvas_prefab.h"
#include "sdk/ui/rate_us_panel_middle.h"

namespace kivra {
namespace {

using namespace engine::ui;

// Over the game's screens, under the consent screens and the consent popup.
constexpr int kRateUsSortOrder = 900;
// Tall enough that the thank-you text rises from inside the card, below the buttons it replaces.
constexpr glm::vec2 kCardSize{960, 1060};
// The row is kStarGap * kStars = 750 wide, and each star leaves 150 - 118 = 32 free before the
// next.
constexpr int kStars = 5;
constexpr float kStarSize = 118, kStarGap = 150;
constexpr float kButtonsY = 840;

// The root stays active and only the panel under it is hidden, so KivraReview sits on an object
// that is active while its panel is not shown.
engine::Object& BuildRateUs(engine::Object* parent) {
    const Theme& theme = CurrentTheme();
    auto& root = engine::Object::Create("RateUS", parent);
    auto& review = root.AddComponent<KivraReview>();

    auto& panelObject = engine::Object::Create("RateUsPanelMiddle", &root);
    panelObject.AddComponent<Canvas>().SetSortOrder(kRateUsSortOrder);
    panelObject.AddComponent<GraphicRaycaster>();
    auto& panel = panelObject.AddComponent<RateUsPanelMiddle>();
    review.RateUsPanel = panel;
    Backdrop(panelObject, "Dimmer", {.dim = true});
    auto& card = Card(panelObject, "Card", {.at = Middle(), .size = kCardSize});
    auto& face = card.GetObject();

    Title(face, "Question", {.text = "Enjoying the game?", .at = Centre(150), .width = 820, .size = 84});
    Label(face, "Ask",
          {.text = "A few stars in the store help us paint more pictures for you.",
           .at = Centre(330),
           .width = 760,
           .size = 50});
    auto& stars = MakeControl(face, "Stars", Centre(530), {kStarGap * kStars, kStarSize});
    for (int i = 0; i < kStars; ++i) {
        // Each star is centred in its own slot of the row: x is 75, 225, 375, 525 and 675.
        auto& star = MakeControl(stars, "Star" + std::to_string(i), Top(kStarGap * (i + 0.5f), kStarSize * 0.5f),
                                 {kStarSize, kStarSize});
        star.AddComponent<Image>()
            .SetSprite("ui/star.svg")
            .SetPreserveAspect(true)
            .SetColor(theme.Colors(Tone::Ad).face)
            .SetRaycastTarget(false);
    }
    // Two buttons of 380 with 40 between them take 800 of the 860.
    auto& buttons = MakeControl(face, "Buttons", Centre(kButtonsY), {860, theme.pillHeight});
    buttons.AddComponent<HorizontalLayout>().SetSpacing(40).SetAlignment(ChildAlignment::Center);
    panel._noButton = PillButton(buttons, "RateUsNoThanks", {.text = "NOT NOW", .tone = Tone::Neutral, .width = 380})
                          .OnTap(review, &KivraReview::OnNoButtonClicked);
    panel._yesButton = PillButton(buttons, "RateUsYes", {.text = "RATE US", .tone = Tone::Go, .width = 380})
                           .OnTap(review, &KivraReview::OnYesButtonClicked);
    // Shares its centre with the button row, so the two are not meant to be seen together.
    panel._reviewText = Title(face, "ThankYou", {.text = "Thank you!", .at = Centre(kButtonsY), .size = 96});
    panelObject.SetActive(false);
    return root;
}

}  // namespace

void RegisterSdkUiPrefabs() {
    engine::Prefabs::Register(std::string(kRateUsPrefab), BuildRateUs);
    engine::Prefabs::Register(std::string(kGdprCanvasPrefab), BuildGdprCanvas);
}

}  // namespace kivra
