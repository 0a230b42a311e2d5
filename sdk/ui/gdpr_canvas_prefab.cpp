/*
 * Builds the consent canvas in code: the support banner and the screens of the consent flow, all
 * of them hidden and handed to GDPRUI, which shows them. Every screen but the banner is laid out
 * by a Sheet, which keeps a running height: each block takes its place through Next, and Done fits
 * the card to the sum, so the order of calls in a builder is the order on the card. The builders
 * keep texts and toggles in the screen's component and bind its methods to the buttons. Colours
 * are read from the current theme during the build, so the theme has to be set before it.
 */
#include "sdk/ui/gdpr_canvas_prefab.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ui/gdpr_screens.h"
#include "sdk/ui/gdpr_texts.h"
#include "sdk/ui/gdpr_ui.h"
#include "sdk/ui/ui_link_text.h"
#include "sdk/ui/ui_toggle_button.h"

namespace kivra {
namespace {

using namespace engine::ui;
using engine::Object;

// Over the game's screens and the rate-us panel, under the consent popup.
constexpr int kSortOrder = 950;
// The inner width leaves a margin of (1000 - 860) / 2 = 70 on either side of the card.
constexpr float kCardWidth = 1000;
constexpr float kInnerWidth = 860;
constexpr float kBadgeSize = 176, kBadgeIcon = 96;
// The top padding stands above the badge, the gap follows each block, and the bottom padding
// replaces the gap after the last block.
constexpr float kTopPadding = 70, kBottomPadding = 80, kGap = 36;
constexpr float kHeadingHeight = 130;
// The text width has to leave room for the switch: text from 40 to 660, switch from 860 - 40 - 150
// = 670 to 820. A wider text would run under the switch.
constexpr float kRowHeight = 168, kRowTextWidth = 620, kRowRadius = 40;
// The same size as the view box in SwitchSvg, so the drawing fills its control without being
// stretched.
constexpr glm::vec2 kSwitchSize{150, 86};
constexpr float kBulletLeft = 36, kBulletSize = 64;
constexpr float kPillHeight = 136, kPillWidth = 760;
constexpr float kLinkHeight = 96;
// The least and greatest font size between which a text is fitted to its box.
constexpr engine::AutoSize kHeadingSize{44, 76};
constexpr engine::AutoSize kBodySize{28, 46};
constexpr engine::AutoSize kRowSize{26, 42};
constexpr engine::AutoSize kCaptionSize{30, 52};
// Taken off both ends of a pill: one of 760 leaves 760 - 2 * 70 = 620 for its caption.
constexpr float kCaptionPadding = 70;
// The banner stands over the top row of the game's screen, which it covers whole while it shows.
constexpr float kBannerY = 160, kBannerHeight = 200;

// A text link in the theme's accent colour.
std::string Link(std::string_view id, std::string_view caption) {
    // Channels from 0 to 1 become two hex digits each, cut down and not rounded: 0.5 gives 127,
    // written 7f. Alpha is dropped. The id goes between quotes as it is, so it must not hold a
    // double quote.
    const glm::vec4 c = CurrentTheme().icon;
    return fmt::format("<color=#{:02x}{:02x}{:02x}><link=\"{}\">{}</link></color>", int(c.r * 255), int(c.g * 255),
                       int(c.b * 255), id, caption);
}

// Draws one state of the switch as SVG text: a rim, a track set 3 units inside it, a faint shadow
// and a white knob.
std::string SwitchSvg(bool on) {
    const Theme& theme = CurrentTheme();
    // On takes the face and edge of the Go tone, the colours of the confirming pills; off takes
    // the theme's track colour with a neutral rim.
    const glm::vec4 track = on ? theme.Colors(Tone::Go).face : theme.track;
    const glm::vec4 rim = on ? theme.Colors(Tone::Go).edge : theme.Colors(Tone::Neutral).edge;
    auto hex = [](glm::vec4 c) {
        return fmt::format("#{:02x}{:02x}{:02x}", int(c.r * 255), int(c.g * 255), int(c.b * 255));
    };
    // The two knob positions mirror each other, as 150 - 43 = 107. With a radius of 34 the knob
    // stays 9 units from the near end in both: 43 - 34 = 9 and 150 - (107 + 34) = 9.
    const int knob = on ? 107 : 43;
    // The shadow is the same circle as the knob, 3 units lower and drawn before it, so only its
    // lower rim shows. The arguments follow the order of the placeholders: rim, track, shadow,
    // knob.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 150 86" width="150" height="86">)"
                       R"(<rect x="0" y="0" width="150" height="86" rx="43" fill="{}"/>)"
                       R"(<rect x="3" y="3" width="144" height="80" rx="40" fill="{}"/>)"
                       R"(<circle cx="{}" cy="46" r="34" fill="#000000" fill-opacity="0.12"/>)"
                       R"(<circle cx="{}" cy="43" r="34" fill="#ffffff"/></svg>)",
                       hex(rim), hex(track), knob, knob);
}

// Both sprites are made on the first call, whichever state is asked for, and shared by the rows
// from then on. They keep the colours of the theme that was current at that call, and the returned
// reference stays good because the sprites are static.
const std::shared_ptr<Sprite>& SwitchSprite(bool on) {
    static auto offSprite = Sprite::FromSvg("consent_switch_off", SwitchSvg(false));
    static auto onSprite = Sprite::FromSvg("consent_switch_on", SwitchSvg(true));
    return on ? onSprite : offSprite;
}

// One screen as it is laid out: a card over a dimmer, filled from the top down.
class Sheet {
public:
    // Makes the screen object under the canvas, with its dimmer, card and badge. The sheet itself
    // only refers to them: it is a local helper of a builder, and the objects outlive it.
    Sheet(Object& canvas, std::string name, const std::string& icon, Tone tone)
        : _screen(Object::Create(name, &canvas)) {
        RectOf(_screen).Stretch();
        Backdrop(_screen, "Dimmer", {.dim = true});
        // The height of 600 is only a start; Done sets the real one once the blocks are known.
        _card = &Card(_screen, "Card", {.at = Middle(), .size = {kCardWidth, 600}});
        Badge(icon, tone);
    }

    Object& Screen() { return _screen; }
    Object& Face() { return _card->GetObject(); }
    // Reserves a block of the given height and returns its centre, measured from the card's top,
    // then moves on past the block and one gap. The first block after the badge starts at 282, so
    // a heading of 130 is centred at 347 and the next block starts at 448. Each call takes up
    // room, so call it once for each block.
    float Next(float height) {
        const float centre = _y + height * 0.5f;
        _y += height + kGap;
        return centre;
    }
    // Adds to the gap that Next has already left, so Space(10) after a row makes 46 units before
    // the following block.
    void Space(float height) { _y += height; }

    Text& Heading(const std::string& text) {
        auto& heading =
            Title(Face(), "Title",
                  {.text = text, .at = Centre(Next(kHeadingHeight)), .width = kInnerWidth, .height = kHeadingHeight});
        heading.SetAutoSize(kHeadingSize.min, kHeadingSize.max);
        return heading;
    }

    // The height is the caller's estimate of what the text needs: the box doesn't grow with its
    // text, but the font shrinks from 46 towards 28 to fit. A longer text may therefore want a
    // larger height here.
    Text& Body(std::string name, const std::string& text, float height) {
        auto& body = Label(Face(), std::move(name),
                           {.text = text,
                            .at = Centre(Next(height)),
                            .width = kInnerWidth,
                            .height = height,
                            .color = CurrentTheme().title});
        body.SetWrap(true).SetAutoSize(kBodySize.min, kBodySize.max).SetLineSpacing(1.1f);
        return body;
    }

    // A row of the inset colour with a text on the left and, when given, a switch on the right; a tap anywhere
    // but on a link of its text is a tap on the row.
    struct Row {
        // These point at components in the scene, so a row can be copied freely. The toggle and
        // switchButton are null unless the row was made with RowKind::Switch.
        Button* button;
        Text* text;
        UIToggleButton* toggle;
        Button* switchButton;
    };
    // Switch has a toggle at the right, Point a tick at the left, and Plain has text alone.
    enum class RowKind { Switch, Point, Plain };
    // Lays out one row as a rounded box that is a button over its whole area, then adds the tick,
    // text and switch its kind asks for. It binds no taps; the builders do that through Bind.
    Row ToggleRow(std::string name, const std::string& text, RowKind kind = RowKind::Switch) {
        const bool withSwitch = kind == RowKind::Switch;
        const Theme& theme = CurrentTheme();
        auto& row = MakeControl(Face(), std::move(name), Centre(Next(kRowHeight)), {kInnerWidth, kRowHeight});
        row.AddComponent<Image>().SetCornerRadius(kRowRadius).SetColor(theme.inset);
        auto& button = row.AddComponent<Button>();
        // A row without a switch is a point of a list and wears a tick instead.
        const float textLeft = kind == RowKind::Point ? kBulletLeft + kBulletSize + 20 : 40;
        // A point's text starts at 36 + 64 + 20 = 120 and is 860 - 120 - 40 = 700 wide; a plain
        // one starts at 40 and is 780 wide. Both end at 820, 40 units before the row's edge.
        const float textWidth = withSwitch ? kRowTextWidth : kInnerWidth - textLeft - 40;
        if (kind == RowKind::Point)
            MakeControl(row, "Tick", Top(kBulletLeft + kBulletSize * 0.5f, kRowHeight * 0.5f),
                        {kBulletSize, kBulletSize})
                .AddComponent<Image>()
                .SetSprite("ui/check.svg")
                .SetPreserveAspect(true)
                .SetColor(theme.icon)
                .SetRaycastTarget(false);
        // The position is the centre of the text box, so half its width is added to its left edge:
        // with a switch, 40 + 310 = 350.
        auto& label = Title(row, "Text",
                            {.text = text,
                             .at = Top(textLeft + textWidth * 0.5f, kRowHeight * 0.5f),
                             .width = textWidth,
                             .height = kRowHeight - 24,
                             .size = kRowSize.max,
                             .anchor = TextAnchor::Left});
        label.SetWrap(true).SetAutoSize(kRowSize.min, kRowSize.max);
        UIToggleButton* toggle = nullptr;
        Button* switchButton = nullptr;
        if (withSwitch) {
            // The name was moved into the row above, so it is read back from the row: "AdsRow"
            // gets a switch called "AdsRowSwitch".
            auto& knob = MakeControl(row, row.Name() + "Switch", TopRight(40 + kSwitchSize.x * 0.5f, kRowHeight * 0.5f),
                                     kSwitchSize);
            auto& image = knob.AddComponent<Image>();
            image.SetPreserveAspect(true);
            // The switch is a control of its own too, clear of the text's links.
            switchButton = &knob.AddComponent<Button>();
            // The toggle sits on the row but changes the image of the switch, its Base. The image
            // and both sprites are set before SetAppearance, which needs them to show the starting
            // state.
            toggle = &row.AddComponent<UIToggleButton>();
            toggle->Base = image;
            toggle->TurnedOffSprite = SwitchSprite(false);
            toggle->TurnedOnSprite = SwitchSprite(true);
            toggle->SetAppearance();
        }
        return {&button, &label, toggle, switchButton};
    }

    // A pill whose caption shrinks to fit it, so that a long stored text never spills out.
    std::pair<Button*, Text*> Pill(std::string name, const std::string& text, Tone tone, float width = kPillWidth) {
        auto& button = PillButton(
            Face(), std::move(name),
            {.text = text, .tone = tone, .at = Centre(Next(kPillHeight)), .width = width, .height = kPillHeight});
        // PillButton makes the caption as a child of the button, and the result is used without a
        // null check, so a pill has to have a text.
        auto* caption = button.GetObject().GetComponentInChildren<Text>(true);
        caption->SetFitWidth(false).SetWrap(false).SetAutoSize(kCaptionSize.min, kCaptionSize.max);
        // The caption gets a fixed box for the automatic size to work in. The theme's edge depth
        // is taken off the height, so the box is no taller than the pill without its edge.
        RectOf(caption->GetObject()).SetSize({width - 2 * kCaptionPadding, kPillHeight - CurrentTheme().edgeDepth});
        return {&button, caption};
    }

    // A quiet text button in the accent colour.
    std::pair<Button*, Text*> TextButton(std::string name, const std::string& text) {
        auto& object = MakeControl(Face(), std::move(name), Centre(Next(kLinkHeight)), {kInnerWidth, kLinkHeight});
        // A fully clear panel gives the button a surface to tap over the whole 860 by 96, not just
        // on the letters.
        object.AddComponent<Panel>().SetColor({0, 0, 0, 0});
        auto& button = object.AddComponent<Button>();
        auto& caption = Title(object, "Text",
                              {.text = text,
                               .at = Middle(),
                               .width = kInnerWidth,
                               .height = kLinkHeight,
                               .size = kRowSize.max,
                               .color = CurrentTheme().icon});
        // Taps pass through the caption to the panel and its button.
        caption.SetAutoSize(kRowSize.min, kRowSize.max).SetRaycastTarget(false);
        return {&button, &caption};
    }

    // The card's round close button in its top right corner.
    Button& CloseButton() {
        // Placed from the corner and not through Next, so it takes no room in the column and can
        // be made at any point. Centred 86 from the top and 96 high, it ends at 134, well above
        // the heading, which starts at 282.
        return IconButton(Face(), "Close",
                          {.icon = "ui/close.svg", .at = TopRight(86, 86), .tone = Tone::Primary, .size = 96});
    }

    // Fits the card to what was put on it; the screen starts hidden.
    Object& Done() {
        // Takes back the gap left after the last block and puts the bottom padding there. A
        // BuildConfirm card reaches 282 + 166 + 366 + 172 + 172 = 1158, so it becomes 1158 - 36 +
        // 80 = 1202 high. Call this last, as a block added later would hang below the card.
        RectOf(_card->GetObject()).SetSizeDelta({kCardWidth, _y - kGap + kBottomPadding});
        _screen.SetActive(false);
        return _screen;
    }

private:
    // Draws the round icon at the top of the card and sets where the column starts, so it has to
    // come before the first Next; the constructor sees to that.
    void Badge(const std::string& icon, Tone tone) {
        const Theme& theme = CurrentTheme();
        auto& badge = MakeControl(Face(), "Badge", Centre(kTopPadding + kBadgeSize * 0.5f), {kBadgeSize, kBadgeSize});
        auto& disc = badge.AddComponent<Image>();
        // A corner radius of half the size makes the square a disc.
        disc.SetCornerRadius(kBadgeSize * 0.5f).SetGradient(theme.Colors(tone).edge);
        disc.SetColor(theme.Colors(tone).face).SetRaycastTarget(false);
        auto& picture = MakeControl(badge, "Icon", Middle(), {kBadgeIcon, kBadgeIcon});
        picture.AddComponent<Image>()
            .SetSprite(icon)
            .SetPreserveAspect(true)
            .SetColor(theme.Colors(tone).ink)
            .SetRaycastTarget(false);
        // 70 + 176 + 36 = 282, the top of the first block.
        _y = kTopPadding + kBadgeSize + kGap;
    }

    Object& _screen;
    Image* _card = nullptr;
    // Where the next block starts, measured down from the card's top, with the gap already
    // counted.
    float _y = 0;
};

template <class S, class M>
void Bind(Button* button, S& screen, M method) {
    // The screen is passed as the owner of the subscription as well as the object the method is
    // called on.
    button->OnTap(screen, method);
}

// A tap on the row or on its switch flips it.
template <class S, class M>
void Bind(const Sheet::Row& row, S& screen, M method) {
    // Row and switch are separate buttons with one handler. Rows without a switch bind only the
    // row itself.
    Bind(row.button, screen, method);
    if (row.switchButton) Bind(row.switchButton, screen, method);
}

// The first screen, with three switch rows whose texts each hold one link. Row taps, link taps and
// the two buttons all end in methods of the screen's component, which makes the decisions; this
// function only connects them.
UIInitialGDPR& BuildInitial(Object& canvas) {
    Sheet sheet(canvas, "InitialScreen", "ui/consent/shield.svg", Tone::Primary);
    auto& screen = sheet.Screen().AddComponent<UIInitialGDPR>();
    // The game's name is still a placeholder here, so the heading is kept in TitleText, where it
    // can be filled in.
    screen.TitleText = sheet.Heading(std::string("Welcome to ") + std::string(kGameNamePlaceholder) + "!");
    screen.DescText = sheet.Body("Description",
                                 "Before you start painting, tell us how we may use your data. You can change your "
                                 "mind at any time in the settings.",
                                 230);
    auto privacy = sheet.ToggleRow("PrivacyRow", "I have read the " + Link("privacy", "privacy policy"));
    auto ads = sheet.ToggleRow("AdsRow", "Share my data for " + Link("ads", "personalised ads"));
    // The age row goes by mixed names in the component: its toggle is AgeToggle, but its text is
    // RowAnalyticsText and its taps go to OnToggleAnalytics and OnAnalyticsButton. Keep to these
    // when changing the row.
    auto age = sheet.ToggleRow("AgeRow", "I am 16 or older and accept the " + Link("terms", "terms of use"));
    screen.LumoPrivacyToggle = privacy.toggle;
    screen.AdsToggle = ads.toggle;
    screen.AgeToggle = age.toggle;
    screen.RowPrivacyText = privacy.text;
    screen.RowAdvertisingText = ads.text;
    screen.RowAnalyticsText = age.text;
    Bind(privacy, screen, &UIInitialGDPR::OnTogglePrivacy);
    Bind(ads, screen, &UIInitialGDPR::OnToggleAds);
    Bind(age, screen, &UIInitialGDPR::OnToggleAnalytics);
    // The link's id is ignored, since each text has a single link and its own handler. The screen
    // is captured by reference; it is the component on the object that the rows hang under.
    privacy.text->LinkClicked.Subscribe(screen, [&screen](const std::string&) { screen.OnPrivacyPolicyButton(); });
    ads.text->LinkClicked.Subscribe(screen, [&screen](const std::string&) { screen.OnAdLinkButton(); });
    age.text->LinkClicked.Subscribe(screen, [&screen](const std::string&) { screen.OnAnalyticsButton(); });
    sheet.Space(10);
    auto [start, startText] = sheet.Pill("StartButton", "Start playing", Tone::Go);
    screen.StartButton = start;
    screen.AcceptButtonText = startText;
    Bind(start, screen, &UIInitialGDPR::OnAcceptButton);
    Bind(sheet.TextButton("TellMeMore", "Tell me more").first, screen, &UIInitialGDPR::OnTellMoreButton);
    sheet.Done();
    return screen;
}

// Two switches without links, for ads and analytics. Heading, description and row texts are not
// kept in the component, so they stay as written here; only the toggles are handed over.
UIFirstConsentGDPR& BuildFirstConsent(Object& canvas) {
    Sheet sheet(canvas, "FirstConsentScreen", "ui/consent/shield.svg", Tone::Primary);
    auto& screen = sheet.Screen().AddComponent<UIFirstConsentGDPR>();
    sheet.Heading("Your privacy choices");
    sheet.Body("Description", "Choose what you share with us. Both help us keep the game free for everyone.", 160);
    auto ads = sheet.ToggleRow("AdvertisingRow", "Personalised ads");
    auto analytics = sheet.ToggleRow("AnalyticsRow", "Game analytics");
    screen.AdvertisingToggle = ads.toggle;
    screen.AnalyticsToggle = analytics.toggle;
    Bind(ads, screen, &UIFirstConsentGDPR::OnToggleAdvertising);
    Bind(analytics, screen, &UIFirstConsentGDPR::OnToggleAnalytics);
    sheet.Space(10);
    Bind(sheet.Pill("SaveButton", "Save my choice", Tone::Go).first, screen, &UIFirstConsentGDPR::OnSaveButtonClicked);
    Bind(sheet.TextButton("BackButton", "Back").first, screen, &UIFirstConsentGDPR::OnBackButtonClicked);
    sheet.Done();
    return screen;
}

// Explains what the data is used for, as a list of points. Nothing can be chosen here: the green
// pill leads to the privacy settings handler and the text button to the partners.
UILearnMoreGDPR& BuildLearnMore(Object& canvas) {
    Sheet sheet(canvas, "LearnMoreScreen", "ui/consent/info.svg", Tone::Primary);
    auto& screen = sheet.Screen().AddComponent<UILearnMoreGDPR>();
    screen.GameTitle = sheet.Heading("How " + std::string(kGameNamePlaceholder) + " uses data");
    screen.DescText = sheet.Body("Description",
                                 "Ads keep the game free, and a little data helps us make it better. This is what "
                                 "it is used for:",
                                 200);
    // Only the text of a point is kept, as it has no toggle and its tap is not bound.
    screen.Row1Text = sheet.ToggleRow("Row1", "Ads that fit your interests", Sheet::RowKind::Point).text;
    screen.Row2Text = sheet
                          .ToggleRow("Row2", "Finding out which pictures you enjoy and what slows the game down",
                                     Sheet::RowKind::Point)
                          .text;
    screen.Row3Text =
        sheet.ToggleRow("Row3", "Counting which ads brought new painters to the game", Sheet::RowKind::Point).text;
    screen.Desc2Text = sheet.Body("Description2", "Nothing is shared unless you say yes.", 80);
    Bind(sheet.TextButton("PartnersButton", "See our partners").first, screen,
         &UILearnMoreGDPR::OnPartnersButtonClicked);
    auto [accept, acceptText] = sheet.Pill("PrivacySettingsButton", "Back to my choices", Tone::Go);
    screen.AcceptButtonText = acceptText;
    Bind(accept, screen, &UILearnMoreGDPR::OnPrivacySettingsButtonClicked);
    sheet.Done();
    return screen;
}

// A fixed list of partner kinds with one way out, the Back pill.
UIPartnersGDPR& BuildPartners(Object& canvas) {
    Sheet sheet(canvas, "PartnersPanel", "ui/consent/partners.svg", Tone::Primary);
    auto& screen = sheet.Screen().AddComponent<UIPartnersGDPR>();
    screen.TitleText = sheet.Heading("Our partners");
    screen.DescText = sheet.Body("Description",
                                 "These services help us show ads and see how the game is played. They receive your "
                                 "data only when you allow it.",
                                 200);
    // The returned rows are dropped, because the component keeps only the title and description.
    // The bold tags are markup for the text component.
    sheet.ToggleRow("AdNetworks", "<b>Ad networks</b>: show the ads that keep the game free", Sheet::RowKind::Point);
    sheet.ToggleRow("Measurement", "<b>Measurement</b>: tell us which ads brought you here", Sheet::RowKind::Point);
    sheet.ToggleRow("Analytics", "<b>Analytics</b>: count levels played and errors", Sheet::RowKind::Point);
    sheet.Space(10);
    Bind(sheet.Pill("BackButton", "Back", Tone::Go).first, screen, &UIPartnersGDPR::OnBackButtonClicked);
    sheet.Done();
    return screen;
}

// The warning and the last screen share a layout: a going-back pill above a confirming one.
template <class S>
S& BuildConfirm(Object& canvas, std::string name, const std::string& icon, Tone tone, const std::string& title,
                const std::string& desc, const std::string& back, const std::string& confirm) {
    // S can be any component with the fields TitleText, DescText, BackButtonText and ConfirmText
    // and the methods OnCancelButtonClicked and OnAcceptButtonClicked; a type without one of them
    // fails to compile.
    Sheet sheet(canvas, std::move(name), icon, tone);
    auto& screen = sheet.Screen().AddComponent<S>();
    screen.TitleText = sheet.Heading(title);
    screen.DescText = sheet.Body("Description", desc, 330);
    // Going back wears the Go colour and maps to OnCancelButtonClicked, while the neutral pill
    // below it maps to OnAcceptButtonClicked. Swapping the captions alone would turn the meaning
    // of the two round.
    auto [backButton, backText] = sheet.Pill("BackButton", back, Tone::Go);
    auto [confirmButton, confirmText] = sheet.Pill("ConfirmButton", confirm, Tone::Neutral);
    screen.BackButtonText = backText;
    screen.ConfirmText = confirmText;
    Bind(backButton, screen, &S::OnCancelButtonClicked);
    Bind(confirmButton, screen, &S::OnAcceptButtonClicked);
    sheet.Done();
    return screen;
}

// The settings for a player who doesn't share data. It offers the ads switch with a save button,
// and links to how data is used, to access and to deletion.
UISettingsPanelGDPR& BuildSettingsOff(Object& canvas) {
    Sheet sheet(canvas, "SettingsPanelOff", "ui/consent/shield.svg", Tone::Primary);
    auto& screen = sheet.Screen().AddComponent<UISettingsPanelGDPR>();
    auto& close = sheet.CloseButton();
    // Closes through GDPRUI and not through the screen, so the switch is left unsaved by this
    // button. The instance is looked up at the tap, not during the build.
    close.OnTap(screen, [] { GDPRUI::Instance()->DeactivateAllScreens(); });
    screen.TitleText = sheet.Heading("Privacy settings");
    screen.DescText = sheet.Body("Description",
                                 "You are not sharing data for personalised ads, so the ads you see are not chosen "
                                 "for you. Sharing helps us keep the game free.",
                                 250);
    Bind(sheet.TextButton("HowWeUseData", "How we use your data").first, screen, &UISettingsPanelGDPR::OnLinkClicked);
    auto ads = sheet.ToggleRow("AdvertisingRow", "Personalised ads");
    screen.AdvertisingToggle = ads.toggle;
    screen.AdvertisingToggleText = ads.text;
    Bind(ads, screen, &UISettingsPanelGDPR::OnToggleAdvertising);
    sheet.Space(10);
    auto [save, saveText] = sheet.Pill("SaveButton", "Save my choice", Tone::Go);
    screen.ButtonText = saveText;
    Bind(save, screen, &UISettingsPanelGDPR::OnSaveButtonClicked);
    auto [access, accessText] = sheet.TextButton("AccessOrModify", "Access or modify my data");
    screen.AccessOrModifyText = accessText;
    Bind(access, screen, &UISettingsPanelGDPR::OnAccessModifyClicked);
    auto [erase, eraseText] = sheet.TextButton("DeleteMyData", "Delete my data");
    screen.DeleteMyDataText = eraseText;
    Bind(erase, screen, &UISettingsPanelGDPR::OnDeleteMyDataClicked);
    sheet.Done();
    return screen;
}

// The settings for a player who does share data. It has no switch row: sharing is stopped through
// the link in the description, whose id is "stop".
UISettingsPanelGDPROn& BuildSettingsOn(Object& canvas) {
    Sheet sheet(canvas, "SettingsPanelOn", "ui/consent/heart.svg", Tone::Go);
    auto& screen = sheet.Screen().AddComponent<UISettingsPanelGDPROn>();
    auto& close = sheet.CloseButton();
    close.OnTap(screen, [] { GDPRUI::Instance()->DeactivateAllScreens(); });
    screen.TitleText = sheet.Heading("Privacy settings");
    screen.DescText = sheet.Body("Description",
                                 "Thank you! You share data for personalised ads, which keeps the game free. You can " +
                                     Link("stop", "stop sharing") + " at any time.",
                                 560);
    // The pill reads "Done" but calls the same kind of save handler as the one in
    // BuildSettingsOff.
    auto [save, saveText] = sheet.Pill("SaveButton", "Done", Tone::Go);
    screen.ButtonText = saveText;
    Bind(save, screen, &UISettingsPanelGDPROn::OnSaveButtonClicked);
    sheet.Done();
    return screen;
}

// Tells the player how to ask for deletion; no button here deletes anything, and Back calls
// OnClose.
UIDeleteGDPR& BuildDelete(Object& canvas) {
    Sheet sheet(canvas, "DeletePanel", "ui/consent/trash.svg", Tone::Danger);
    auto& screen = sheet.Screen().AddComponent<UIDeleteGDPR>();
    screen.TitleText = sheet.Heading("Delete my data");
    // The link's id is the address of the request page itself, not a short name as in
    // BuildInitial, so a handler can take the address straight from the id.
    screen.DescText = sheet.Body("Description",
                                 "To have your data deleted, send us a request through our " +
                                     Link(PrivacyPageAddress(PrivacyPage::Request), "request form") +
                                     ". We answer within 30 days. Your progress in the game stays on this device.",
                                 330);
    auto [back, backText] = sheet.Pill("BackButton", "Back", Tone::Go);
    screen.BackButtonText = backText;
    Bind(back, screen, &UIDeleteGDPR::OnClose);
    sheet.Done();
    return screen;
}

// Shows the id to quote in a request, and two ways to the request page: the address as a text
// button and the pill below it.
UIAccessModifyGDPR& BuildAccessModify(Object& canvas) {
    Sheet sheet(canvas, "AccessModifyScreen", "ui/consent/person.svg", Tone::Primary);
    auto& screen = sheet.Screen().AddComponent<UIAccessModifyGDPR>();
    screen.TitleText = sheet.Heading("Access or modify my data");
    screen.DescText = sheet.Body("Description",
                                 "You may ask for a copy of your data or have it corrected. Quote the id below in "
                                 "your request so that we can find it.",
                                 230);
    screen.IdLabelText = sheet.Body("IdLabel", "Your advertising id", 70);
    // Borrowed from the switch rows for its inset box. The text is empty for now and is kept as
    // IdText for the id to be put in; the row's button is turned off because the id is only there
    // to be read.
    auto id = sheet.ToggleRow("Id", "", Sheet::RowKind::Plain);
    id.button->SetInteractable(false);
    // An id is read whole, on one line.
    id.text->SetAnchor(TextAnchor::Center).SetWrap(false);
    screen.IdText = id.text;
    auto [address, addressText] = sheet.TextButton("RequestAddress", PrivacyPageAddress(PrivacyPage::Request));
    // The address button gets a UILinkText of its own to handle the tap, so the screen's component
    // has no part in it and keeps no pointer to it.
    Bind(address, address->GetObject().AddComponent<UILinkText>(), &UILinkText::OnLinkClicked);
    auto [request, requestText] = sheet.Pill("RequestButton", "Open the request form", Tone::Go);
    screen.SaveButtonText = requestText;
    Bind(request, screen, &UIAccessModifyGDPR::OnRequestButtonClicked);
    auto [back, backText] = sheet.TextButton("BackButton", "Back");
    screen.BackButtonText = backText;
    Bind(back, screen, &UIAccessModifyGDPR::OnBackButtonClicked);
    sheet.Done();
    return screen;
}

// A strip built without a Sheet: it has a fixed size, no dimmer and no running height, and its
// component sits on the card itself.
UISupportBannerGDPR& BuildSupportBanner(Object& canvas) {
    const Theme& theme = CurrentTheme();
    // Centred at 160 with a height of 200, the strip reaches from 60 to 260 below the top.
    auto& strip =
        Card(canvas, "SupportBanner", {.at = Centre(kBannerY), .size = {kCardWidth, kBannerHeight}, .radius = 60});
    auto& object = strip.GetObject();
    auto& screen = object.AddComponent<UISupportBannerGDPR>();
    auto& heart = MakeControl(object, "Heart", Top(100, kBannerHeight * 0.5f), {110, 110});
    heart.AddComponent<Image>().SetCornerRadius(55).SetColor(theme.Colors(Tone::Danger).face).SetRaycastTarget(false);
    MakeControl(heart, "Icon", Middle(), {62, 62})
        .AddComponent<Image>()
        .SetSprite("ui/consent/heart.svg")
        .SetPreserveAspect(true)
        .SetRaycastTarget(false);
    // The parts are placed by hand along the 1000 units: heart 45 to 155, text 175 to 635,
    // settings button 655 to 885, close button 895 to 975. Widening one means moving its
    // neighbours.
    screen.Text = Title(object, "Text",
                        {.text = std::string(UISupportBannerGDPR::kDefaultText),
                         .at = Top(405, kBannerHeight * 0.5f),
                         .width = 460,
                         .height = kBannerHeight - 30,
                         .size = 42,
                         .anchor = TextAnchor::Left});
    screen.Text->SetWrap(true).SetAutoSize(24, 42);
    auto& privacy = PillButton(object, "PrivacyButton",
                               {.text = "Settings",
                                .tone = Tone::Primary,
                                .at = TopRight(230, kBannerHeight * 0.5f),
                                .width = 230,
                                .height = 104,
                                .fontSize = 40});
    privacy.OnTap(screen, &UISupportBannerGDPR::OnPrivacyButtonClicked);
    IconButton(object, "CloseButton",
               {.icon = "ui/close.svg", .at = TopRight(65, kBannerHeight * 0.5f), .tone = Tone::Neutral, .size = 80})
        .OnTap(screen, &UISupportBannerGDPR::OnCloseButtonClicked);
    // Hidden at first, as Done does for the other screens.
    object.SetActive(false);
    return screen;
}

}  // namespace

// Makes the canvas under the given parent and returns its root. Nothing shows at first, since each
// builder leaves its screen inactive until GDPRUI turns one on.
engine::Object& BuildGdprCanvas(engine::Object* parent) {
    auto& root = engine::Object::Create("GDPRCanvas", parent);
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    root.AddComponent<GraphicRaycaster>();
    // The component sits on the root, which stays active while the screens are switched, and it
    // gets a reference to each of them below. A new screen needs a builder and a field here.
    auto& ui = root.AddComponent<GDPRUI>();
    ui.SupportBanner = BuildSupportBanner(root);
    ui.InitialScreen = BuildInitial(root);
    ui.FirstConsentScreen = BuildFirstConsent(root);
    ui.LearnMoreScreen = BuildLearnMore(root);
    ui.PartnersPanel = BuildPartners(root);
    ui.SettingsPanelOff = BuildSettingsOff(root);
    ui.SettingsPanelOn = BuildSettingsOn(root);
    // The warning and the last screen differ only in component type, icon, tone and words, so one
    // template builds both.
    ui.WarningScreen = BuildConfirm<UIWarningGDPR>(
        root, "WarningScreen", "ui/consent/warning.svg", Tone::Ad, "Are you sure?",
        "Without data sharing, the ads you see will not fit your interests and earn us less. Sharing helps us keep "
        "painting free for everyone.",
        "Go back", "Continue without sharing");
    ui.LastScreen = BuildConfirm<UIDidNotSharePanelGDPR>(
        root, "LastScreen", "ui/consent/shield.svg", Tone::Primary, "No data sharing",
        "You will still see ads, but they will not be chosen for you. You can change this at any time in the "
        "settings.",
        "Change my choice", "Confirm");
    ui.DeletePanel = BuildDelete(root);
    ui.AccessModifyScreen = BuildAccessModify(root);
    return root;
}

}  // namespace kivra
