/*
 * Builds the notice as an object tree: a canvas root with a dimmer and a card, and on the card two
 * rings, an icon and two lines of text. The indicator component sits on the root and receives
 * references to the parts it animates. Its activation and deactivation switch that same root, so
 * the dimmer and the card come and go together.
 */
#include "game/sdkglue/interstitial_notice_prefab.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "game/sdkglue/interstitial_notifier.h"

namespace tincture {
namespace {

using namespace engine::ui;

constexpr glm::vec2 kCardSize{900, 660};
constexpr float kRingY = 200;  // below the card's top
constexpr float kRingSide = 220;
constexpr float kRingWidth = 22;
constexpr float kIconSide = 96;
constexpr float kTitleY = 400;
constexpr float kLineY = 530;

// Half the side as corner radius (110 of 220) turns the square into a circle, drawn as a band 22
// wide. Track and fill both come from here, so they cover the same band exactly.
Image& Ring(engine::Object& parent, const char* name, glm::vec4 color) {
    auto& ring = MakeControl(parent, name, Centre(kRingY), {kRingSide, kRingSide}).AddComponent<Image>();
    ring.SetCornerRadius(kRingSide / 2).SetRing(kRingWidth).SetColor(color).SetRaycastTarget(false);
    return ring;
}

}  // namespace

engine::Ref<InterstitialNotifyIndicator> BuildInterstitialNotice(engine::Object& parent) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = engine::Object::Create("InterstitialNotice", &parent);
    RectOf(root).Stretch();
    root.AddComponent<Canvas>().SetSortOrder(kInterstitialNoticeOrder);
    root.AddComponent<GraphicRaycaster>();
    Backdrop(root, "Dimmer", {.dim = true});

    auto& card = Card(root, "NoticeCard", {.at = Middle(), .size = kCardSize});
    engine::Object& face = card.GetObject();
    auto& track = Ring(face, "RingTrack", theme.trackEnd);
    auto& fill = Ring(face, "RingFill", theme.ad.face);
    // The radial fill starts at 0, so only the track shows until the indicator raises the amount
    // toward 1.
    fill.SetType(ImageType::Filled).SetFillMethod(FillMethod::Radial).SetFillAmount(0);
    auto& icon = MakeControl(face, "Icon", Centre(kRingY), {kIconSide, kIconSide}).AddComponent<Image>();
    icon.SetSprite("ui/play.svg").SetPreserveAspect(true).SetColor(theme.ad.face).SetRaycastTarget(false);
    Title(face, "NoticeTitle", {.text = "Short ad coming up", .at = Centre(kTitleY), .size = 72});
    Label(face, "NoticeLine", {.text = "Thanks for keeping Tincture free to play", .at = Centre(kLineY), .width = 760});

    auto& indicator = root.AddComponent<InterstitialNotifyIndicator>();
    indicator.backgroundImage = track;
    indicator.fillImage = fill;
    indicator.icon = icon;
    // The indicator scales this object when it pops in. The dimmer hangs on the root instead, so
    // it covers the screen at full size from the first frame.
    indicator.card = face;
    root.SetActive(false);
    return indicator;
}

}  // namespace tincture
