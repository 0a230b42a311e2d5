/*
 * Builds the ad cards as trees of UI objects. The full-screen builders share one path:
 * FullScreenRoot makes the canvas, the cover and the card component, the middle is filled with a
 * house ad or a list of lines, and CloseButton adds the way out. Parts that change later are
 * stored in the component's fields, and taps are routed to the component. Nothing here counts
 * time: the component does that from the closeAfter and countdown values it is given.
 */
#include "platform/ads/ad_card_prefabs.h"

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace platform {
namespace {

using namespace engine::ui;

// Full-screen cards, in canvas units from the screen's centre (y up).
constexpr glm::vec2 kCardSize{960, 1400};
// Lifts the rewarded card to make room for the countdown: 1400 high and centred at 150, it ends at
// 150 - 700 = -550, while the ring, centred at -790 with half a side of 95, begins at -695.
constexpr float kCardRise = 150;
constexpr glm::vec2 kPictureSize{820, 660};
constexpr float kPictureY = 430;  // below the card's top
constexpr float kIconSide = 330;
constexpr float kAdTitleY = 870;
constexpr float kTaglineY = 975;
constexpr float kPlayY = 1200;
constexpr glm::vec2 kPlaySize{520, 150};
constexpr float kTopBarY = 150;  // below the screen's top
constexpr float kCloseSize = 112;
// This and kStatusBelow are distances downwards, so the builder negates them, y running up.
constexpr float kCountdownBelow = 790;  // the ring's centre below the screen's centre
constexpr float kRingSide = 190;
constexpr float kRingWidth = 18;
constexpr float kStatusBelow = 960;
constexpr float kPopTime = 0.24f;

// The banner, over the game's ad strip.
constexpr float kBannerY = 75;
constexpr glm::vec2 kBannerSize{800, 110};
// Leaves (110 - 82) / 2 = 14 units of the strip free above and below the disc.
constexpr float kBannerIconSide = 82;

constexpr glm::vec4 kWhite{1, 1, 1, 1};

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// Takes the share by off each colour channel and keeps alpha: 0.5 darkened by 0.18 gives 0.41.
glm::vec4 Darker(glm::vec4 color, float by) {
    return {color.r * (1 - by), color.g * (1 - by), color.b * (1 - by), color.a};
}
glm::vec4 Lighter(glm::vec4 color, float by, float alpha) {
    return {color.r + (1 - color.r) * by, color.g + (1 - color.g) * by, color.b + (1 - color.b) * by, alpha};
}

// Makes a root object with its own canvas. As it is kept through scene changes, it stays until
// someone destroys it: a full-screen card does so itself in Close, the banner's root is destroyed
// by AdMediation.
engine::Object& AdCanvas(const std::string& name, int order) {
    engine::Object& root = engine::Object::Create(name);
    root.DontDestroyOnLoad();
    RectOf(root).Stretch();
    root.AddComponent<Canvas>().SetSortOrder(order);
    root.AddComponent<GraphicRaycaster>();
    return root;
}

engine::Object& Plain(engine::Object& parent, const std::string& name, const Place& at, glm::vec2 size) {
    return MakeControl(parent, name, at, size);
}

// A square image whose corner radius is half its side comes out as a circle. It takes no raycasts,
// so a tap goes to what lies beneath.
Image& Disc(engine::Object& parent, const std::string& name, const Place& at, float side, glm::vec4 color) {
    auto& image = Plain(parent, name, at, {side, side}).AddComponent<Image>();
    image.SetCornerRadius(side / 2).SetColor(color).SetRaycastTarget(false);
    return image;
}

// A small orange tag that says what this is.
void AdTag(engine::Object& parent, const Place& at, float height) {
    const ToneColors& ad = CurrentTheme().ad;
    // The width follows the height: 64 on a full-screen card gives 121.6, 30 on the banner gives
    // 57.
    auto& tag = Plain(parent, "AdTag", at, {height * 1.9f, height}).AddComponent<Image>();
    tag.SetCornerRadius(height / 2).SetGradient(ad.edge).SetColor(ad.face).SetRaycastTarget(false);
    Title(tag.GetObject(), "Word", {.text = "Ad", .at = Middle(), .size = height * 0.6f, .color = ad.ink});
}

// The house ad's picture: its colour, a few soft bubbles and its sign.
void Picture(engine::Object& parent, const HouseAd& ad) {
    const glm::vec4 color = HexColor(ad.color);
    auto& panel = Card(parent, "Picture",
                       {.at = Centre(kPictureY), .size = kPictureSize, .radius = 64, .color = color, .shadow = false});
    panel.SetGradient(Darker(color, 0.18f)).SetRaycastTarget(false);
    // Clips the bubbles that reach past the panel: its right edge is 410 from the middle, but the
    // bubble at x 320 with a side of 340 runs to 490.
    panel.GetObject().AddComponent<RectMask>();
    struct Bubble {
        glm::vec2 at;
        float side;
        float alpha;
    };
    for (const Bubble& bubble :
         {Bubble{{-300, 220}, 260, 0.22f}, Bubble{{320, -240}, 340, 0.18f}, Bubble{{290, 230}, 110, 0.30f},
          Bubble{{-250, -210}, 150, 0.26f}, Bubble{{-60, 270}, 70, 0.35f}})
        Disc(panel.GetObject(), "Bubble", Middle(bubble.at), bubble.side, Lighter(color, 0.8f, bubble.alpha));
    // 330 * 1.45 = 478.5 across, so about 74 units of halo show on each side of the sign's box.
    Disc(panel.GetObject(), "Halo", Middle({0, 0}), kIconSide * 1.45f, Lighter(color, 0.5f, 0.45f));
    auto& icon = Plain(panel.GetObject(), "Sign", Middle({0, 0}), {kIconSide, kIconSide}).AddComponent<Image>();
    icon.SetSprite(ad.icon).SetPreserveAspect(true).SetColor(kWhite).SetRaycastTarget(false);
}

// The card in the middle: picture, name, line and the call to action.
engine::Object& HouseAdCard(engine::Object& root, FullScreenAdCard& card, const HouseAd& ad, float rise) {
    auto& face = Card(root, "Card", {.at = Middle({0, rise}), .size = kCardSize});
    engine::Object& object = face.GetObject();
    Picture(object, ad);
    Title(object, "AdTitle", {.text = ad.title, .at = Centre(kAdTitleY), .size = 96});
    Label(object, "AdTagline", {.text = ad.tagline, .at = Centre(kTaglineY), .width = 800, .size = 50});
    // The handler holds a bare reference to the card. That works because the button sits under the
    // root that carries the card component, and both go when that root is destroyed.
    PillButton(object, "AdPlayButton",
               {.text = "PLAY",
                .tone = Tone::Go,
                .at = Centre(kPlayY),
                .icon = "ui/play.svg",
                .width = kPlaySize.x,
                .height = kPlaySize.y,
                .fontSize = 60,
                .shine = true})
        .OnTap(card, [&card] { card.Click(); });
    object.GetTransform().SetLocalScale(glm::vec3(0.9f));
    // The card pops from 0.9 to full size. The tween is taken off the scaled game clock because
    // AdMediation pauses the engine as soon as the card is built.
    engine::Scale(object, 1.0f, kPopTime).SetEase(engine::Ease::OutBack).SetUnscaled();
    return object;
}

// Hands back the button's object, which the builders store in the card so that it can be hidden or
// shown later.
engine::Object& CloseButton(engine::Object& root, FullScreenAdCard& card, const std::string& name) {
    auto& close = IconButton(root, name, {.icon = "ui/close.svg", .at = TopRight(110, kTopBarY), .size = kCloseSize});
    close.OnTap(card, [&card] { card.Close(); });
    return close.GetObject();
}

// Common base of the three full-screen cards. kind, closeAfter and countdown are filled in after
// AddComponent, so the component's Awake should not count on them.
FullScreenAdCard& FullScreenRoot(const std::string& name, FullScreenAdCard::Kind kind) {
    engine::Object& root = AdCanvas(name, kFullScreenCanvasOrder);
    // The ad covers the app, as it does on a phone.
    const Theme& theme = CurrentTheme();
    Image& cover = Backdrop(root, "Cover", {.dim = true});
    // Alpha is forced to 1 at both ends of the gradient, so the game does not show through
    // whatever alpha the theme's dimmer has.
    cover.SetGradient(WithAlpha(theme.dimmerBottom, 1));
    cover.SetColor(WithAlpha(theme.dimmerTop, 1));
    // The debugger is a tool and not an ad, so it carries no tag.
    if (kind != FullScreenAdCard::Kind::Debugger) AdTag(root, Top(110, kTopBarY), 64);
    auto& card = root.AddComponent<FullScreenAdCard>();
    card.kind = kind;
    return card;
}

}  // namespace

FullScreenAdCard& BuildInterstitialCard(const HouseAd& ad, double closeAfter) {
    FullScreenAdCard& card = FullScreenRoot("InterstitialAd", FullScreenAdCard::Kind::Interstitial);
    engine::Object& root = card.GetObject();
    card.closeAfter = closeAfter;
    HouseAdCard(root, card, ad, 0);
    engine::Object& close = CloseButton(root, card, "InterstitialAdClose");
    // The card's Update switches the button on once closeAfter seconds have passed; with
    // closeAfter at 0 that is its first Update.
    close.SetActive(false);
    card.closeButton = close;
    return card;
}

FullScreenAdCard& BuildRewardedCard(const HouseAd& ad, double countdown) {
    const Theme& theme = CurrentTheme();
    FullScreenAdCard& card = FullScreenRoot("RewardedAd", FullScreenAdCard::Kind::Rewarded);
    engine::Object& root = card.GetObject();
    card.countdown = countdown;
    HouseAdCard(root, card, ad, kCardRise);
    card.closeButton = CloseButton(root, card, "RewardedAdClose");

    // Disc, ring, number and check mark share one centre. ShowCountdown swaps the last two: when
    // no time is left it empties the number and shows the mark, which starts hidden.
    Disc(root, "CountdownBack", Middle({0, -kCountdownBelow}), kRingSide, theme.card);
    auto& ring =
        Plain(root, "CountdownRing", Middle({0, -kCountdownBelow}), {kRingSide, kRingSide}).AddComponent<Image>();
    ring.SetCornerRadius(kRingSide / 2).SetRing(kRingWidth).SetColor(theme.ad.face).SetRaycastTarget(false);
    // The fill starts empty and grows with the time watched: of 3 s with 1 s left, ShowCountdown
    // sets 1 - 1/3, about 0.67.
    ring.SetType(ImageType::Filled).SetFillMethod(FillMethod::Radial).SetFillAmount(0);
    card.countdownRing = ring;
    // This first number stands only until the card's first Update, which writes the seconds left.
    card.countdownText =
        Title(root, "CountdownNumber",
              {.text = std::to_string(static_cast<int>(countdown)), .at = Middle({0, -kCountdownBelow}), .size = 84});
    auto& check = Plain(root, "EarnedMark", Middle({0, -kCountdownBelow}), {96, 96}).AddComponent<Image>();
    check.SetSprite("ui/check.svg").SetPreserveAspect(true).SetColor(theme.go.face).SetRaycastTarget(false);
    check.GetObject().SetActive(false);
    card.earnedMark = check.GetObject();
    // Kept as the card's title because Update replaces these words with kEarnedTitle once the
    // reward is earned.
    card.title = Title(
        root, "RewardStatus",
        {.text = "Watch to the end for your reward", .at = Middle({0, -kStatusBelow}), .size = 54, .color = kWhite});
    return card;
}

FullScreenAdCard& BuildDebuggerCard(const std::vector<std::string>& lines) {
    FullScreenAdCard& card = FullScreenRoot("AdDebugger", FullScreenAdCard::Kind::Debugger);
    engine::Object& root = card.GetObject();
    auto& face = Card(root, "Card", {.at = Middle(), .size = {1000, 1500}});
    engine::Object& object = face.GetObject();
    auto& column = object.AddComponent<VerticalLayout>();
    column.SetPadding({70, 70, 90, 80}).SetSpacing(30).SetAlignment(ChildAlignment::Top).SetFitContent(true);
    // The texts are 860 wide, the card's 1000 less 70 of padding on either side.
    Title(object, "DebuggerTitle", {.text = "Ad units", .width = 860});
    for (std::size_t i = 0; i < lines.size(); ++i)
        Label(object, "Line" + std::to_string(i),
              {.text = lines[i], .width = 860, .size = 40, .anchor = TextAnchor::Left, .color = CurrentTheme().title});
    card.closeButton = CloseButton(root, card, "AdDebuggerClose");
    return card;
}

BannerAdCard& BuildBannerCard(const HouseAd& ad) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = AdCanvas("BannerAd", kBannerCanvasOrder);
    auto& banner = root.AddComponent<BannerAdCard>();
    auto& strip =
        Card(root, "BannerAdStrip",
             {.at = Bottom(kBannerY), .size = kBannerSize, .radius = 22, .color = theme.card, .shadow = true});
    engine::Object& object = strip.GetObject();
    // The whole strip is a button, and the PLAY pill raises the same Clicked event, so a tap on
    // either counts as a tap on the ad.
    object.AddComponent<Button>().OnTap(banner, [&banner] { banner.Clicked.Raise(); });

    const float half = kBannerSize.y / 2;
    // Hangs from the middle of the strip's left edge. The offset to the disc's centre is 22 + 41 =
    // 63, which leaves a margin of 22.
    auto& back = Disc(object, "IconBack", {{0, 0.5f}, {0.5f, 0.5f}, {22 + kBannerIconSide / 2, 0}, true},
                      kBannerIconSide, HexColor(ad.color));
    auto& icon = Plain(back.GetObject(), "Icon", Middle(), glm::vec2(kBannerIconSide * 0.56f)).AddComponent<Image>();
    icon.SetSprite(ad.icon).SetPreserveAspect(true).SetColor(kWhite).SetRaycastTarget(false);
    // The words start 20 units right of the disc, at 22 + 82 + 20 = 124. The title's line lies at
    // 55 - 20 = 35 below the strip's top and the tagline's at 55 + 22 = 77.
    const float textLeft = 22 + kBannerIconSide + 20;
    auto& title = Title(object, "BannerTitle",
                        {.text = ad.title, .at = Top(textLeft, half - 20), .size = 40, .anchor = TextAnchor::Left});
    // With the pivot on the left edge, textLeft marks where the words begin and not their middle.
    title.GetRect().SetPivot({0, 0.5f});
    auto& tagline = Label(object, "BannerTagline",
                          {.text = ad.tagline, .at = Top(textLeft, half + 22), .size = 30, .anchor = TextAnchor::Left});
    tagline.GetRect().SetPivot({0, 0.5f});
    AdTag(object, Top(30, 22), 30);
    PillButton(
        object, "BannerPlay",
        {.text = "PLAY", .tone = Tone::Go, .at = TopRight(100, half), .width = 150, .height = 72, .fontSize = 34})
        .OnTap(banner, [&banner] { banner.Clicked.Raise(); });

    banner.title = title;
    banner.tagline = tagline;
    banner.icon = icon;
    banner.iconBack = back;
    // The texts and colours are already right, but only Present records the creative id. It comes
    // after the wiring above because it skips references that are not set.
    banner.Present(ad);
    return banner;
}

}  // namespace platform
