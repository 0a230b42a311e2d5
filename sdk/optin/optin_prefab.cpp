/*
 * Builds the opt-in canvas: the controller, one hidden popup per layout class and a hidden banner.
 * Frame makes the parts that popups share, stores pointers to them in the layout's w member and
 * registers the layout with the controller under its popup type; each BuildType function then adds
 * its own parts and connects the taps. BuildCanvas runs them all and is itself stored as the
 * factory for the canvas prefab, so nothing is built until that prefab is instantiated. Pointers
 * to parts that a layout's options leave out stay at the layout's own defaults.
 */
#include "sdk/optin/optin_prefab.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/core/settings.h"
#include "sdk/optin/optin_layout.h"
#include "sdk/optin/optin_particles.h"

namespace kivra {
namespace {

using namespace engine::ui;
using engine::Object;

// Over the game's screens and the consent screens, under the system-style dialog.
constexpr int kSortOrder = 1000;
// The inner width leaves a margin of 70 on each side of the card: (960 - 820) / 2.
constexpr float kCardWidth = 960, kInner = 820;
constexpr float kPillWidth = 700, kIconSize = 230, kEmojiSize = 96;
constexpr float kTitleSize = 72, kDescSize = 46;
constexpr float kType1Height = 1040;

// The frame that most layouts share: the dimmer, the card and its top picture, title, description, the Yes and No
// pills (Yes above No), the X, the hand and the emojis. Positions are from the card's top.
struct FrameOptions {
    // The defaults describe a card with an icon, both pills and an X. Builders name just what
    // differs, so changing a default moves the parts of each layout that does not set that field.
    float height = 1300;
    std::string icon = "optin/shield.svg";
    float iconY = 190;
    float iconSize = kIconSize;
    float titleY = 400;
    float titleHeight = 190;
    float descY = 620;
    float descHeight = 250;
    bool yes = true, no = true;
    Tone yesTone = Tone::Go;
    Tone noTone = Tone::Neutral;
    float yesY = 0, noY = 0;  // 0: at the card's foot
    bool x = true;
    bool hand = false;
    bool emojis = false;
    bool particles = false;
};

// Pictures take no raycasts, so one laid over a pill, such as the hand, does not swallow the
// pill's tap. The aspect is kept, so size is a box to fit in rather than an exact extent.
Image& Picture(Object& parent, std::string name, const std::string& sprite, const Place& at, glm::vec2 size) {
    auto& object = MakeControl(parent, std::move(name), at, size);
    auto& image = object.AddComponent<Image>();
    image.SetSprite(sprite).SetPreserveAspect(true).SetRaycastTarget(false);
    return image;
}

// Searches the pill's children for its text and can return null, which is why users of yesLabel
// and noLabel test them first.
Text* PillLabel(Button& button) {
    return button.GetObject().GetComponentInChildren<Text>(true);
}

template <class L>
L& Frame(Object& canvas, IDFAOptinUI& ui, int popupType, const FrameOptions& o) {
    // The root starts with no size and is then stretched over the canvas, so the dimmer covers the
    // screen around the card and the particles can fly outside it.
    auto& root = MakeControl(canvas, "Popup" + std::to_string(popupType), {}, {0, 0});
    RectOf(root).Stretch();
    auto& layout = root.AddComponent<L>();
    layout.w.group = &root.AddComponent<CanvasGroup>();
    Backdrop(root, "Dimmer", {.dim = true});
    auto& card = Card(root, "Card", {.at = Middle(), .size = {kCardWidth, o.height}});
    layout.w.card = &card;
    auto& face = card.GetObject();
    // An empty icon name makes no picture and leaves topIcon unset. Type 1 and the more-info pair
    // use this and bring pictures of their own.
    if (!o.icon.empty()) layout.w.topIcon = &Picture(face, "TopIcon", o.icon, Centre(o.iconY), glm::vec2(o.iconSize));
    layout.w.title =
        &Title(face, "Title",
               {.text = "", .at = Centre(o.titleY), .width = kInner, .height = o.titleHeight, .size = kTitleSize});
    // The title starts empty and gets its text later, so its length is not known here: the font
    // may shrink from 72 down to 44 to fit the box. The description does the same between 46 and
    // 30.
    layout.w.title->SetAutoSize(44, kTitleSize);
    layout.w.desc =
        &Label(face, "Description",
               {.text = "", .at = Centre(o.descY), .width = kInner, .height = o.descHeight, .size = kDescSize});
    layout.w.desc->SetAutoSize(30, kDescSize);
    // Without an explicit place the pills sit at the card's foot. At a height of 1300 Yes is
    // centred at 1030 and No at 1185, 155 apart; with no No pill, Yes drops to 1170.
    const float yesY = o.yesY > 0 ? o.yesY : o.height - (o.no ? 270 : 130);
    const float noY = o.noY > 0 ? o.noY : o.height - 115;
    if (o.yes) {
        layout.w.yes =
            &PillButton(face, "OptinYes",
                        {.text = "Yes", .tone = o.yesTone, .at = Centre(yesY), .width = kPillWidth, .shine = true});
        layout.w.yesLabel = PillLabel(*layout.w.yes);
        // A colour over the Yes pill's face, under its gloss and label, for the layouts that restyle the button.
        if (Object* pillFace = layout.w.yes->GetObject().Find("Face")) {
            auto& overlay = Object::Create("YesButtonOverlay", pillFace);
            // First among the face's children means drawn beneath the others. Left at the end, a
            // coloured overlay would cover the label.
            overlay.SetSiblingIndex(0);
            RectOf(overlay).Stretch();
            layout.w.yesFace = &overlay.AddComponent<Image>();
            // Fully transparent at first, so the pill's own tone shows until a layout sets a
            // colour. Half the pill height as radius gives the overlay the same round ends.
            layout.w.yesFace->SetCornerRadius(CurrentTheme().pillHeight * 0.5f)
                .SetColor({0, 0, 0, 0})
                .SetRaycastTarget(false);
        }
    }
    if (o.no) {
        layout.w.no =
            &PillButton(face, "OptinNo", {.text = "No", .tone = o.noTone, .at = Centre(noY), .width = kPillWidth});
        layout.w.noLabel = PillLabel(*layout.w.no);
    }
    if (o.x) {
        layout.w.x = &IconButton(face, "OptinClose", {.icon = "ui/close.svg", .at = TopRight(70, 70), .size = 96});
        // The X is built inactive, like the hand, the emojis and the wink below: the options only
        // make a part available, and the layout has to activate it when its test asks for it.
        layout.w.x->GetObject().SetActive(false);
    }
    // The hand is a child of the Yes pill and follows it when a layout moves the pill, so it
    // cannot exist without one. It stands 40 in from the pill's right edge.
    if (o.hand && layout.w.yes) {
        layout.w.hand =
            &Picture(layout.w.yes->GetObject(), "Hand", "optin/hand.svg", Top(kPillWidth - 40, 110), glm::vec2(150));
        layout.w.hand->GetObject().SetActive(false);
    }
    if (o.emojis) {
        // Each emoji hangs on its pill's label and is made only where that label exists; a layout
        // without a No pill gets no emojiNo.
        if (layout.w.yesLabel) {
            layout.w.emojiYes = &Picture(layout.w.yesLabel->GetObject(), "EmojiYes", "optin/happy.svg", Middle(),
                                         glm::vec2(kEmojiSize));
            layout.w.emojiYes->GetObject().SetActive(false);
        }
        if (layout.w.noLabel) {
            layout.w.emojiNo = &Picture(layout.w.noLabel->GetObject(), "EmojiNo", "optin/pensive.svg", Middle(),
                                        glm::vec2(kEmojiSize));
            layout.w.emojiNo->GetObject().SetActive(false);
        }
        // Shares the top icon's centre, so the two would overlap if both were shown.
        layout.w.wink = &Picture(face, "Wink", "ui/emoji/wink.svg", Centre(o.iconY), glm::vec2(kIconSize));
        layout.w.wink->GetObject().SetActive(false);
    }
    if (o.particles) {
        // A child of the root made after the card, so the burst is drawn over the card. The 10 by
        // 10 box is just an origin and does not bound the particles.
        auto& burst = MakeControl(root, "Confetti", Middle({0, -200}), {10, 10});
        layout.w.confetti = &burst.AddComponent<OptinParticles>(OptinParticles::Confetti());
        auto& shower = MakeControl(root, "EmojiBurst", Middle({0, -200}), {10, 10});
        // No sprite is set here. Until a layout gives it one, OptinParticles draws this shower as
        // plain rounded quads.
        layout.w.emojiBurst = &shower.AddComponent<OptinParticles>(OptinParticles::Shower());
    }
    // The popup type is the key under which the controller holds the layout, so each builder needs
    // a number of its own. The builder goes on adding parts to the returned layout while its root
    // is already inactive.
    ui.SetLayout(popupType, layout);
    root.SetActive(false);
    return layout;
}

void BuildType1(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType1>(canvas, ui, 1,
                                         {.height = kType1Height,
                                          .icon = "",
                                          .titleY = 190,
                                          .descY = 420,
                                          .descHeight = 230,
                                          .yesTone = Tone::Neutral,
                                          .hand = true,
                                          .emojis = true,
                                          .particles = true});
    auto& face = l.w.card->GetObject();
    // The coloured bands behind the buttons, hidden until an extra shows them.
    auto band = [&](const char* name, float y, glm::vec4 color) {
        auto& image =
            Card(face, name,
                 {.at = Centre(y), .size = {kCardWidth - 60, 150}, .radius = 60, .color = color, .shadow = false});
        image.GetObject().SetSiblingIndex(0);
        return &image;
    };
    // Repeats Frame's foot placement, giving 770 and 925 for a height of 1040. The bands,
    // separators and arrows line up with the pills only while these offsets match the ones in
    // Frame.
    const float yesY = kType1Height - 270, noY = kType1Height - 115;
    l.backgroundTop = band("BackgroundTop", yesY, {0.208f, 0.812f, 0.447f, 1});
    l.backgroundBottom = band("BackgroundBottom", noY, {1.0f, 0.31f, 0.38f, 1});
    l.backgroundFull =
        &Card(face, "BackgroundFull", {.at = Middle(), .size = {kCardWidth, kType1Height}, .shadow = false});
    // Each insertion at index 0 pushes the earlier ones forward, so the full background, inserted
    // last, lies behind both bands. Inserted first, it would cover them.
    l.backgroundFull->GetObject().SetSiblingIndex(0);
    l.separator1 =
        &Card(face, "Separator1", {.at = Centre(yesY - 115), .size = {kInner, 4}, .radius = 2, .shadow = false});
    // Halfway between the pill centres, at 847.5, which is in the gap between Yes and No.
    l.separator2 = &Card(face, "Separator2",
                         {.at = Centre((yesY + noY) * 0.5f), .size = {kInner, 4}, .radius = 2, .shadow = false});
    l.yesOverlay = l.w.yesFace;
    // The left side takes the right arrow and the right side the left one, so that the pair points
    // inward at the Yes pill. Both stand 70 from the card's edge, at the height of Yes.
    l.arrowsLeft = &Picture(face, "ArrowsLeft", "optin/arrow_right.svg", Top(70, yesY), glm::vec2(90));
    l.arrowsRight = &Picture(face, "ArrowsRight", "optin/arrow_left.svg", Top(kCardWidth - 70, yesY), glm::vec2(90));
    l.questionIcon = &Picture(face, "QuestionIcon", "optin/heart.svg", Centre(520), glm::vec2(260));
    l.w.x->OnTap(l, &IDFAOptinPopupType1::OnClickedX);
    l.w.yes->OnTap(l, &IDFAOptinPopupType1::OnOptionYes);
    l.w.no->OnTap(l, &IDFAOptinPopupType1::OnPopupNo);
    // Read while the pills still stand where Frame put them. Taken after a layout has moved or
    // swapped them, these would no longer be the home positions.
    l.initialYesPos = RectOf(l.w.yes->GetObject()).AnchoredPosition();
    l.initialNoPos = RectOf(l.w.no->GetObject()).AnchoredPosition();
    l.titleTop = RectOf(l.w.title->GetObject()).AnchoredPosition().y;
    // A link in the title opens only a web address.
    l.w.title->LinkClicked.Subscribe(l, [](const std::string& id) { OpenTitleLink(id); });
}

void BuildType2(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType2>(canvas, ui, 2, {.hand = true, .emojis = true, .particles = true});
    // A radius of half the side makes this a circle. It shares the icon's centre at 190 and
    // reaches 35 past the 230 wide icon on each side; index 0 keeps it behind the icon.
    l.overlay =
        &Card(l.w.card->GetObject(), "Overlay",
              {.at = Centre(190), .size = {300, 300}, .radius = 150, .color = CurrentTheme().inset, .shadow = false});
    l.overlay->GetObject().SetSiblingIndex(0);
    l.w.yes->OnTap(l, &IDFAOptinPopupType2::OnOptionYes);
    l.w.no->OnTap(l, &IDFAOptinPopupType2::OnOptionNo);
    l.w.x->OnTap(l, &IDFAOptinPopupType2::OnXButtonClick);
}

// The number in a class name is not the popup type: this one registers as 6, Type5 as 9, Type6 as
// 10, and so on to Type12 as 16, Type13 as 18 and Type14 as 19. Tests choose a layout by the popup
// type, so go by the number passed to Frame.
void BuildType4(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType4>(canvas, ui, 6,
                                         {.height = 1060,
                                          .icon = "optin/app_icon.svg",
                                          .iconY = 117,
                                          .iconSize = 190,
                                          .titleY = 422,
                                          .titleHeight = 170,
                                          .descY = 555,
                                          .descHeight = 210});
    // The header's places are anchored from the card's top.
    RectOf(l.w.title->GetObject()).SetAnchoredPosition(IDFAOptinPopupType4::kTitleHome);
    // Replaces the place Frame derived from iconY, so to move the icon change kIconHome, not the
    // 117 above. The title is handled the same way.
    RectOf(l.w.topIcon->GetObject()).SetAnchoredPosition(IDFAOptinPopupType4::kIconHome);
    l.w.yes->OnTap(l, &IDFAOptinPopupType4::OnOptionYes);
    l.w.no->OnTap(l, &IDFAOptinPopupType4::OnOptionNo);
    l.w.x->OnTap(l, &IDFAOptinPopupType4::OnXButtonClick);
}

void BuildType5(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType5>(canvas, ui, 9,
                                         {.height = 1350, .icon = "optin/lock_heart.svg", .no = false, .x = false});
    auto& face = l.w.card->GetObject();
    auto& row = MakeControl(face, "ToggleRow", Centre(900), {kInner, 120});
    l.toggleRow = &row;
    auto& toggle = ToggleSwitch(row, "PrivacyToggle", {.at = Top(90, 60)});
    l.privacyToggle = &toggle;
    // The new value is ignored and only the change is reported. The lambda holds a reference to
    // the layout, which sits on the popup root above the toggle.
    toggle.Changed.Subscribe(l, [&l](bool) { l.OnToggle(); });
    auto& link = Label(row, "PrivacyLink",
                       {.text = "I have read the privacy policy",
                        .at = Top(480, 60),
                        .width = 600,
                        .size = 40,
                        .anchor = TextAnchor::Left,
                        .color = CurrentTheme().icon});
    // The label becomes tappable by carrying a Button on its own object, without the look of a
    // pill.
    link.GetObject().AddComponent<Button>().OnTap(l, &IDFAOptinPopupType5::OnClickLink);
    l.separator =
        &Card(face, "Separator",
              {.at = Centre(990), .size = {kInner, 4}, .radius = 2, .color = CurrentTheme().track, .shadow = false});
    l.moreInfoButton = &PillButton(
        face, "OptinMoreInfo",
        {.text = "More info", .tone = Tone::Neutral, .at = Centre(1260), .width = 420, .height = 100, .fontSize = 42});
    l.moreInfoButton->OnTap(l, &IDFAOptinPopupType5::OnMoreInfoClicked);
    // With a height of 1350 and no No pill, Frame puts Yes at 1220, almost on top of the more-info
    // pill at 1260. Here it is lifted to 1110 below the card's top, leaving 150 between the
    // centres.
    RectOf(l.w.yes->GetObject()).SetAnchoredPosition({0, -1110});
    l.w.yes->OnTap(l, &IDFAOptinPopupType5::OnClickYes);
}

void BuildType6(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType6>(canvas, ui, 10, {.icon = "optin/happy.svg", .x = false, .emojis = true});
    l.w.yes->OnTap(l, &IDFAOptinPopupType6::OnYes);
    l.w.no->OnTap(l, &IDFAOptinPopupType6::OnNo);
}

void BuildType7(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType7>(canvas, ui, 11, {.icon = "optin/play_badge.svg", .x = false});
    l.logo = l.w.topIcon;
    l.w.yes->OnTap(l, &IDFAOptinPopupType7::OnYes);
    l.w.no->OnTap(l, &IDFAOptinPopupType7::OnNo);
}

void BuildType8(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType8>(canvas, ui, 12,
                                         {.height = 1000,
                                          .icon = "optin/question.svg",
                                          .titleY = 480,
                                          .titleHeight = 300,
                                          .descHeight = 10,
                                          .no = false,
                                          .x = false});
    // Frame makes a description for each layout. This one shows none, but hiding it rather than
    // leaving it out keeps w.desc pointing at a real label.
    l.w.desc->GetObject().SetActive(false);
    l.w.yes->OnTap(l, &IDFAOptinPopupType8::OnYes);
}

void BuildType9(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType9>(canvas, ui, 13,
                                         {.height = 1150, .icon = "optin/shield.svg", .no = false, .x = false});
    l.w.yes->OnTap(l, &IDFAOptinPopupType9::OnYes);
}

void BuildType10(Object& canvas, IDFAOptinUI& ui) {
    auto& l = Frame<IDFAOptinPopupType10>(canvas, ui, 14, {.icon = "optin/play_badge.svg", .x = false, .emojis = true});
    l.logo = l.w.topIcon;
    l.w.yes->OnTap(l, &IDFAOptinPopupType10::OnYes);
    l.w.no->OnTap(l, &IDFAOptinPopupType10::OnNo);
}

// The common part of the two tap games: a progress bar above a single Yes pill that is tapped
// again and again. Without withPercent no text is made and barText stays unset, so code shared by
// both has to allow for that.
template <class L>
L& TapGameFrame(Object& canvas, IDFAOptinUI& ui, int popupType, bool withPercent) {
    auto& l = Frame<L>(canvas, ui, popupType,
                       {.height = 1350, .icon = "optin/gift.svg", .no = false, .x = false, .hand = true});
    auto& face = l.w.card->GetObject();
    l.w.bar = &ProgressBar(face, "ProgressBar", {.at = Centre(920), .width = 775, .height = 70, .badgeIcon = ""});
    if (withPercent) l.w.barText = &Title(face, "ProgressText", {.text = "0%", .at = Centre(1010), .size = 56});
    if (l.w.yesLabel) l.w.yesLabel->SetText("Tap!");
    return l;
}

void BuildType11(Object& canvas, IDFAOptinUI& ui) {
    auto& l = TapGameFrame<IDFAOptinPopupType11>(canvas, ui, 15, true);
    auto& barObject = l.w.bar->GetObject();
    auto& stick = MakeControl(barObject, "Stick", Top(0, 35), {24, 110});
    // Anchored to the middle of the bar's left edge, so x is the distance along the bar and the
    // stick can be moved by x alone. At 110 high it stands out 20 above and below the 70 high bar.
    RectOf(stick).SetAnchors({0, 0.5f}).SetAnchoredPosition({IDFAOptinPopupType11::kStickStart, 0});
    l.stick = &stick.AddComponent<Image>();
    l.stick->SetCornerRadius(12).SetColor(CurrentTheme().title);
    l.diamond = &Picture(l.w.card->GetObject(), "Diamond", "optin/diamond.svg", TopRight(120, 120), glm::vec2(130));
    l.diamond->GetObject().SetActive(false);
    l.w.yes->OnTap(l, &IDFAOptinPopupType11::OnButtonClick);
}

void BuildType12(Object& canvas, IDFAOptinUI& ui) {
    auto& l = TapGameFrame<IDFAOptinPopupType12>(canvas, ui, 16, false);
    l.w.yes->OnTap(l, &IDFAOptinPopupType12::OnButtonClick);
}

// Serves two layout classes with the same shape: L must have the three icon members and the
// OnClickedYes and OnClickedNo handlers. The icons share one place and size, so the layout has to
// choose which of them is seen.
template <class L>
void BuildMoreInfoPair(Object& canvas, IDFAOptinUI& ui, int popupType, const char* defaultIcon) {
    auto& l = Frame<L>(canvas, ui, popupType, {.icon = "", .x = false});
    auto& face = l.w.card->GetObject();
    l.defaultIcon = &Picture(face, "DefaultIcon", defaultIcon, Centre(190), glm::vec2(kIconSize));
    l.warningIcon = &Picture(face, "WarningIcon", "optin/warning.svg", Centre(190), glm::vec2(kIconSize));
    l.gamesIcon = &Picture(face, "GamesIcon", "optin/games.svg", Centre(190), glm::vec2(kIconSize));
    l.w.yes->OnTap(l, &L::OnClickedYes);
    l.w.no->OnTap(l, &L::OnClickedNo);
}

Object& BuildCanvas(Object* parent) {
    auto& root = Object::Create("IDFAOptinCanvas", parent);
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    root.AddComponent<GraphicRaycaster>();
    // The controller comes before the builders because Frame registers each layout with it.
    auto& ui = root.AddComponent<IDFAOptinUI>();
    ui.CurrentTestIdentifier = Settings::Instance().OptinTestIdentifier;
    BuildType1(root, ui);
    BuildType2(root, ui);
    BuildType4(root, ui);
    BuildType5(root, ui);
    BuildType6(root, ui);
    BuildType7(root, ui);
    BuildType8(root, ui);
    BuildType9(root, ui);
    BuildType10(root, ui);
    BuildType11(root, ui);
    BuildType12(root, ui);
    // Type 17 gets no layout in this list because it is made of system-style dialogs.
    BuildMoreInfoPair<IDFAOptinPopupType13>(root, ui, 18, "optin/cat.svg");
    BuildMoreInfoPair<IDFAOptinPopupType14>(root, ui, 19, "optin/shield.svg");

    auto& bannerObject = MakeControl(root, "Banner", Bottom(330), {1000, 200});
    auto& banner = bannerObject.AddComponent<IDFAOptinBanner>();
    // The controller keeps a pointer to the banner, which lives on the same canvas and starts
    // hidden like the popups.
    ui.Banner = &banner;
    auto& strip = Card(bannerObject, "Strip", {.at = Middle(), .size = {1000, 200}, .radius = 60});
    Label(strip.GetObject(), "BannerText",
          {.text = "Allow tracking for ads that fit you",
           .at = Top(400, 100),
           .width = 620,
           .size = 40,
           .anchor = TextAnchor::Left});
    IconButton(strip.GetObject(), "BannerSettings", {.icon = "ui/gear.svg", .at = TopRight(190, 100)})
        .OnTap(banner, &IDFAOptinBanner::OnClickSettings);
    IconButton(strip.GetObject(), "BannerClose", {.icon = "ui/close.svg", .at = TopRight(70, 100), .size = 90})
        .OnTap(banner, &IDFAOptinBanner::OnCloseButton);
    bannerObject.SetActive(false);
    return root;
}

}  // namespace

void RegisterOptinPrefab() {
    engine::Prefabs::Register(std::string(kOptinCanvasPrefab), BuildCanvas);
}

}  // namespace kivra
