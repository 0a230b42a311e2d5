/*
 * Builds the settings panel and the tutorial in code, each on a canvas of its own, and the gear
 * button that opens the settings. BuildMenuScreens calls the two builders, which create the
 * controls, hand pointers to UISettings or UITutorial, connect the buttons to their methods and
 * finish with StartClosed. The gear keeps no pointer to the panel but asks UIContext for it when
 * tapped, so it can be built before or after the panel.
 */
#include "game/ui/menu_prefabs.h"

#include <array>

#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/ui_context.h"
#include "game/ui/screen_kit.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_tutorial.h"
#include "platform/settings/settings.h"
#include "sdk/core/platform.h"

namespace tincture {
namespace {

using namespace engine::ui;

constexpr int kTutorialOrder = 35;
// Higher than the tutorial's order, so the settings are drawn over the tutorial when both are
// open.
constexpr int kSettingsOrder = 40;

constexpr float kSettingsWidth = 975;
// The card's width less its side padding: 975 - 2 * 70 = 835. Change it along with the padding in
// BuildSettings.
constexpr float kSettingsInner = 835;
constexpr float kSwitchRowHeight = 124;
constexpr float kLinkHeight = 116;
constexpr float kNoInternetY = 330;  // above the bottom, clear of the banner

constexpr float kTutorialWidth = 940;
constexpr float kTutorialHeight = 1280;
constexpr glm::vec2 kStageSize{820, 600};
// Measured from the popup's top, like the two below. The stage covers 220 to 820, the caption is
// centred at 935 and the button covers 1070 to 1210, which leaves 70 free at the bottom of the
// 1280.
constexpr float kStageY = 520;
constexpr float kCaptionY = 935;
constexpr float kTutorialNextY = 1140;

// The developer's pages, unless the build's settings name others.
constexpr const char* kPrivacyLink = "https://www.example.com/tincture/privacy-policy";
constexpr const char* kTermsLink = "https://www.example.com/tincture/terms-of-use";

// The key "privacy" is read from the path links.privacy. The fallback is returned when there are
// no settings, when the path is absent and when the value is an empty string, so a blank entry
// does not produce a blank link.
std::string Link(const char* key, const char* fallback) {
    const auto* settings = kivra::Platform::Current().settings;
    const std::string path = std::string("links.") + key;
    if (settings && settings->Has(path)) {
        std::string value = settings->String(path);
        if (!value.empty()) return value;
    }
    return fallback;
}

// Anchor and pivot are both at the left middle, so x is the gap between the row's left edge and
// the control's own. In a switch row the icon runs from 40 to 116 and the label starts at 140.
Place RowLeft(float x) {
    return {{0, 0.5f}, {0, 0.5f}, {x, 0}, true};
}

// ---- settings ----

struct SwitchRow {
    // Neither pointer owns its component; both belong to objects inside the row.
    Toggle* toggle;
    Image* icon;
};

// The name is the prefix of the parts: "Sound" gives SoundRow, SoundIcon, SoundLabel and
// SoundToggle. The row is given no position because the card's vertical layout places it, and
// connecting the toggle is left to the caller.
SwitchRow AddSwitchRow(engine::Object& card, const std::string& name, const char* text, const char* icon) {
    const Theme& theme = CurrentTheme();
    auto& row = Card(card, name + "Row",
                     {.size = {kSettingsInner, kSwitchRowHeight},
                      .radius = kSwitchRowHeight / 2,
                      .color = theme.inset,
                      .shadow = false});
    // The row, the icon and the label let taps through, which leaves the toggle as the part that
    // responds.
    row.SetRaycastTarget(false);
    engine::Object& face = row.GetObject();
    engine::Object& iconObject = MakeControl(face, name + "Icon", RowLeft(40), {76, 76});
    auto& image = iconObject.AddComponent<Image>();
    image.SetSprite(icon).SetPreserveAspect(true).SetColor(theme.icon).SetRaycastTarget(false);
    Title(face, name + "Label", {.text = text, .at = RowLeft(140), .size = 56, .anchor = TextAnchor::Left})
        .SetRaycastTarget(false);
    auto& toggle = ToggleSwitch(face, name + "Toggle", {.at = {{1, 0.5f}, {1, 0.5f}, {-24, 0}, true}});
    return {&toggle, &image};
}

// Has no position either, so it belongs in a parent with a layout. The button is returned so that
// the caller can attach the tap.
Button& AddLink(engine::Object& card, const std::string& name, const char* text, const char* icon) {
    return PillButton(card, name,
                      {.text = text,
                       .tone = Tone::Neutral,
                       .icon = icon,
                       .width = kSettingsInner,
                       .height = kLinkHeight,
                       .fontSize = 48});
}

engine::Object& BuildSettings(engine::Object& parent) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeCanvas(&parent, "Settings", kSettingsOrder);
    auto& screen = root.AddComponent<UISettings>();
    screen._privacyLink = Link("privacy", kPrivacyLink);
    screen._termsLink = Link("terms", kTermsLink);
    // A tap beside the card closes the panel too.
    Backdrop(root, "Dimmer", {.dim = true});
    // The object is found by the name given to Backdrop, so the two strings must stay the same.
    // The dimmer is made before the card, which therefore lies over it.
    root.Find("Dimmer")->AddComponent<Button>().OnTap(screen, &UISettings::Deactivate);

    auto& card = Card(root, "SettingsCard", {.at = Middle({0, 40}), .size = {kSettingsWidth, 900}});
    engine::Object& face = card.GetObject();
    // Stacks the children in the order of their creation, so moving a block below moves its row on
    // the panel. The content is fitted, so the card's height of 900 is just a start and follows
    // the rows.
    face.AddComponent<VerticalLayout>()
        .SetPadding({70, 70, 70, 60})
        .SetSpacing(30)
        .SetAlignment(ChildAlignment::Top)
        .SetFitContent(true);
    Title(face, "SettingsTitle", {.text = "Settings", .size = 84});
    const SwitchRow sound = AddSwitchRow(face, "Sound", "Sound", "ui/sound_on.svg");
    const SwitchRow vibration = AddSwitchRow(face, "Vibration", "Vibration", "ui/vibration_on.svg");
    sound.toggle->OnTap(screen, &UISettings::ToggleAudio);
    vibration.toggle->OnTap(screen, &UISettings::ToggleVibration);
    screen.AudioToggle = sound.toggle;
    screen.AudioImage = sound.icon;
    screen.VibrationToggle = vibration.toggle;
    screen.VibrationImage = vibration.icon;

    AddLink(face, "PrivacyButton", "Privacy Policy", "ui/link.svg").OnTap(screen, &UISettings::OnPrivacyPolicyButton);
    AddLink(face, "TermsButton", "Terms of Use", "ui/link.svg").OnTap(screen, &UISettings::OnTermsOfUseButton);
    AddLink(face, "GdprButton", "Privacy Notice", "ui/shield.svg").OnTap(screen, &UISettings::OnShowGDPRButtonClicked);
    auto& cmp = AddLink(face, "CmpButton", "Consent Options", "ui/shield.svg")
                    .OnTap(screen, &UISettings::OnShowCMPButtonClicked);
    // Keeps the button's whole object, so the panel can switch the entire row and not just its
    // image.
    screen._cmpButton = cmp.GetObject();
    Label(face, "Version", {.text = "Version " + engine::Application::Version(), .size = 40});

    auto& close = IconButton(face, "SettingsClose", {.icon = "ui/close.svg", .at = TopRight(80, 80), .size = 100});
    // Without this the cross would be stacked as one more row instead of staying in the card's
    // corner.
    close.GetObject().AddComponent<LayoutIgnore>();
    close.OnTap(screen, &UISettings::Deactivate);

    // A child of the canvas and not of the card, which keeps it out of the vertical layout. It
    // starts hidden, and the screen reaches it through _noInternetWidget.
    auto& notice =
        Card(root, "NoInternet", {.at = Bottom(kNoInternetY), .size = {820, 130}, .radius = 65, .color = theme.title});
    engine::Object& noticeFace = notice.GetObject();
    engine::Object& wifi = MakeControl(noticeFace, "NoInternetIcon", RowLeft(50), {70, 70});
    wifi.AddComponent<Image>().SetSprite("ui/wifi_off.svg").SetPreserveAspect(true).SetRaycastTarget(false);
    Title(noticeFace, "NoInternetText",
          {.text = "No internet connection",
           .at = RowLeft(150),
           .size = 48,
           .anchor = TextAnchor::Left,
           .color = theme.card});
    noticeFace.AddComponent<TutorialPanel>();
    noticeFace.SetActive(false);
    screen._noInternetWidget = noticeFace;
    StartClosed(screen);
    return root;
}

// ---- tutorial ----

// A soft rounded piece of the little model on the pages.
void Blob(engine::Object& parent, const char* name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    // The radius is half the shorter side, so a blob of 420 by 230 gets 115 and becomes a pill.
    // Its gradient ends in a darker shade of the same colour. The gloss scales with the blob: here
    // about 92 by 41, placed 76 left and 46 up, with a radius of 230 * 0.09, half its own height.
    engine::Object& blob = MakeControl(parent, name, Middle(at), size);
    blob.AddComponent<Image>()
        .SetCornerRadius(std::min(size.x, size.y) / 2)
        .SetGradient(color * glm::vec4(0.86f, 0.86f, 0.9f, 1))
        .SetColor(color)
        .SetRaycastTarget(false);
    engine::Object& gloss =
        MakeControl(blob, "Gloss", Middle({-size.x * 0.18f, size.y * 0.2f}), {size.x * 0.22f, size.y * 0.18f});
    gloss.AddComponent<Image>().SetCornerRadius(size.y * 0.09f).SetColor({1, 1, 1, 0.75f}).SetRaycastTarget(false);
}

// Returns the stage, on which the caller puts its model, and not the page. The page is the stage's
// parent, and BuildTutorial relies on that when it sets Tutorial1 and Tutorial2.
engine::Object& Page(engine::Object& popup, const char* name, const char* caption) {
    const Theme& theme = CurrentTheme();
    engine::Object& page = MakeControl(popup, name, Centre(0), {kTutorialWidth, kTutorialHeight});
    // Each page fills the whole popup, so the two lie in the same place and one has to be hidden
    // while the other shows.
    RectOf(page).Stretch();
    auto& stage =
        Card(page, "Stage",
             {.at = Centre(kStageY), .size = kStageSize, .radius = 60, .color = theme.inset, .shadow = false});
    stage.SetRaycastTarget(false);
    Label(page, "Caption", {.text = caption, .at = Centre(kCaptionY), .width = 800, .size = 50, .color = theme.title})
        .SetRaycastTarget(false);
    return stage.GetObject();
}

engine::Object& BuildTutorial(engine::Object& parent) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeCanvas(&parent, "Tutorial", kTutorialOrder);
    auto& tutorial = root.AddComponent<UITutorial>();
    engine::Object& dimmer = MakeControl(root, "Background", Middle(), {0, 0});
    RectOf(dimmer).Stretch();
    auto& dim = dimmer.AddComponent<Image>();
    // Starts fully clear, so nothing is dimmed until the alpha is raised through BackgroundImage.
    dim.SetColor({0, 0, 0, 0});
    tutorial.BackgroundImage = &dim;

    engine::Object& popup = MakeControl(root, "Popup", Middle({0, 60}), {kTutorialWidth, kTutorialHeight});
    Card(popup, "Card", {.at = Middle(), .size = {kTutorialWidth, kTutorialHeight}}).SetRaycastTarget(true);
    tutorial.Popup = popup;
    tutorial.TitleText = &Title(popup, "TitleText", {.text = "MOVEMENT", .at = Centre(110), .size = 96});

    engine::Object& first = Page(popup, "Tutorial1", "Drag anywhere on the screen to move the syringe over the model");
    Blob(first, "Cap", {0, 60}, {420, 230}, HexColor("#ff3854"));
    Blob(first, "Stem", {0, -110}, {170, 150}, HexColor("#ffc233"));
    Blob(first, "LeafLeft", {-170, -120}, {150, 90}, HexColor("#33cc6b"));
    Blob(first, "LeafRight", {170, -120}, {150, 90}, HexColor("#33cc6b"));
    engine::Object& second = Page(popup, "Tutorial2", "Hold your finger down to fill the piece with dye");
    Blob(second, "Piece", {0, -20}, {460, 300}, {1, 1, 1, 1});
    tutorial.Tutorial1 = first.Parent();
    tutorial.Tutorial2 = second.Parent();

    // The drop and the hand stand over both pages.
    engine::Object& drop = MakeControl(popup, "Drop", Centre(kStageY + 20), {220, 220});
    drop.AddComponent<Image>()
        .SetCornerRadius(110)
        .SetSoftness(30)
        .SetColor(HexColor("#4d9eff"))
        .SetRaycastTarget(false);
    engine::Object& hand = MakeControl(popup, "Hand", Centre(kStageY + 110), {190, 190});
    hand.AddComponent<Image>()
        .SetSprite("ui/hand.svg")
        .SetPreserveAspect(true)
        .SetColor(theme.title)
        .SetRaycastTarget(false);
    // Sits on the popup and not on a page, so the same hand and drop serve both pages and stay
    // when the page changes.
    auto& anim = popup.AddComponent<TutorialAnimation>();
    anim.Hand = hand;
    anim.Drop = drop;
    tutorial.Anim = &anim;

    auto& next = PillButton(popup, "TutorialNext",
                            {.text = "NEXT",
                             .tone = Tone::Go,
                             .at = Centre(kTutorialNextY),
                             .width = 460,
                             .height = 140,
                             .fontSize = 60})
                     .OnTap(tutorial, &UITutorial::OnNextButton);
    tutorial.NextButton = &next;
    tutorial.ButtonText = LabelOf(next);
    // At scale 0 the popup cannot be seen even on an active canvas, so opening the tutorial has to
    // scale it up as well.
    popup.GetTransform().SetLocalScale(glm::vec3(0));
    StartClosed(tutorial);
    return root;
}

}  // namespace

void BuildMenuScreens(engine::Object& parent) {
    BuildSettings(parent);
    BuildTutorial(parent);
}

Button& SettingsButton(engine::Object& parent, const Place& at) {
    return IconButton(parent, "SettingsButton", {.icon = "ui/gear.svg", .at = at}).OnTap(parent, [] {
        // A tap does nothing if no settings element can be found at that moment.
        if (auto* settings = UIContext::GetElement<UISettings>()) settings->Activate();
    });
}

}  // namespace tincture
