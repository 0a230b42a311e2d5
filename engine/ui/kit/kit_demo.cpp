/*
 * Builds a sample screen that shows the kit's widgets together, and a popup over it. The scene
 * builder creates the root with its canvas, remembers it in a file-wide reference and then adds
 * the cards and buttons from the helpers above it. The popup opener reads that reference, so the
 * screen must have been built first. Taps only log, open the popup or move the palette's
 * selection.
 */
#include "engine/ui/kit/kit_demo.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"

namespace engine::ui {
namespace {

// Each name serves as the control's name and as the file "ui/<name>.svg", so a new entry needs
// such a picture: Sprite::Load throws without it.
constexpr std::array kIcons{"menu",         "restart",       "drop",  "play",  "close",    "gear",
                            "gallery",      "lock",          "check", "star",  "sound_on", "sound_off",
                            "vibration_on", "vibration_off", "hand",  "brush", "syringe"};
constexpr std::array kPalette{"#33cc6b", "#ff7a59", "#ff3854", "#4d9eff", "#ffc233", "#a06bff"};
// An index into kPalette, counted from 0, so "#ff3854" starts out selected.
constexpr int kSelectedSwatch = 2;

Ref<Object> gDemoRoot;

void IconsCard(Object& root) {
    const Theme& theme = CurrentTheme();
    auto& card = Card(root, "Icons", {.at = Centre(420), .size = {1000, 250}});
    auto& column = card.GetObject().AddComponent<VerticalLayout>();
    column.SetAlignment(ChildAlignment::Center).SetSpacing(26);
    Object* row = nullptr;
    for (size_t i = 0; i < kIcons.size(); ++i) {
        // A new row starts at every ninth icon, so the 17 icons make rows of 9 and 8. A full row
        // takes 9 * 76 + 8 * 30 = 924 of its 940 units; a larger icon or gap needs the row widened
        // or fewer icons in it.
        if (i % 9 == 0) {
            row = &MakeControl(card.GetObject(), "Row", {}, {940, 76});
            row->AddComponent<HorizontalLayout>().SetAlignment(ChildAlignment::Center).SetSpacing(30);
        }
        Object& icon = MakeControl(*row, kIcons[i], {}, {76, 76});
        icon.AddComponent<Image>()
            .SetSprite(std::string("ui/") + kIcons[i] + ".svg")
            .SetPreserveAspect(true)
            .SetColor(theme.icon);
    }
}

void ResultCard(Object& root) {
    const Theme& theme = CurrentTheme();
    auto& card = Card(root, "Result", {.at = Centre(990), .size = {975, 760}});
    Object& face = card.GetObject();
    Title(face, "Accuracy", {.text = "Accuracy 94%", .at = Centre(105), .size = 100});
    struct Picture {
        const char* name;
        const char* icon;
        glm::vec4 tint;
    };
    const Picture pictures[] = {{"Yours", "ui/drop.svg", HexColor("#ff3854")},
                                {"Goal", "ui/star.svg", HexColor("#ffc233")}};
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? 260 : 715;
        auto& frame =
            Card(face, pictures[i].name,
                 {.at = Top(x, 345), .size = {410, 370}, .radius = 56, .color = theme.inset, .shadow = false});
        Object& icon = MakeControl(frame.GetObject(), "Picture", Middle(), {220, 220});
        icon.AddComponent<Image>().SetSprite(pictures[i].icon).SetPreserveAspect(true).SetColor(pictures[i].tint);
        // The caption belongs to the result card, not to the small frame, so its position is in
        // the same coordinates as the frame's.
        Label(face, std::string(pictures[i].name) + "Label", {.text = pictures[i].name, .at = Top(x, 588)});
    }
    ProgressBar(face, "Progress", {.at = Top(440, 682), .width = 770, .height = 64, .value = 0.62f});
}

void SettingsCard(Object& root) {
    auto& card = Card(root, "Settings", {.at = Centre(1700), .size = {975, 260}});
    struct Row {
        const char* name;
        const char* icon;
        bool on;
        float y;
    };
    // The icon is picked by the row and not by the toggle, so the two must be kept in step here:
    // "Vibration" is off and names the crossed-out file. Nothing in this function changes the icon
    // when the toggle is flipped.
    for (auto row : {Row{"Sound", "ui/sound_on.svg", true, 75}, Row{"Vibration", "ui/vibration_off.svg", false, 185}}) {
        Object& icon = MakeControl(card.GetObject(), std::string(row.name) + "Icon", Top(90, row.y), {72, 72});
        icon.AddComponent<Image>().SetSprite(row.icon).SetPreserveAspect(true).SetColor(CurrentTheme().icon);
        // The pivot is moved to the left middle so that both titles start from the same x of 150,
        // however long their text is.
        Title(card.GetObject(), std::string(row.name) + "Label",
              {.text = row.name, .at = Top(150, row.y), .size = 56, .anchor = TextAnchor::Left})
            .GetRect()
            .SetPivot({0, 0.5f});
        ToggleSwitch(card.GetObject(), std::string(row.name) + "Toggle", {.at = TopRight(120, row.y), .on = row.on});
    }
}

void PaletteBar(Object& root) {
    auto& bar = Card(root, "Palette", {.at = Centre(2205), .size = {1040, 180}, .radius = 90});
    // Six swatches of 112 with five gaps of 52 take 932 of the bar's 1040 units, which leaves room
    // for its rounded ends.
    bar.GetObject().AddComponent<HorizontalLayout>().SetAlignment(ChildAlignment::Center).SetSpacing(52);
    std::vector<ColorSwatch*> swatches;
    for (size_t i = 0; i < kPalette.size(); ++i) {
        auto& swatch = Swatch(bar.GetObject(), "Swatch" + std::to_string(i),
                              {.color = HexColor(kPalette[i]), .size = 112, .selected = i == kSelectedSwatch});
        swatches.push_back(&swatch);
    }
    // A second loop, because each handler needs the finished list. The list is captured by value:
    // the local vector is gone by the time of a tap. The copied pointers are plain ones, so a
    // swatch must not be destroyed while the others can still be tapped. Tapping Swatch4 selects
    // it and clears the rest, which keeps a single selection.
    for (ColorSwatch* swatch : swatches)
        swatch->OnTap(*swatch, [swatches, swatch] {
            for (ColorSwatch* other : swatches) other->SetSelected(other == swatch);
        });
}

}  // namespace

void BuildKitDemo() {
    Object& root = Object::Create("KitDemo");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    // Set before the menu button exists, since its tap handler opens the popup through this
    // reference. Building the scene again points it at the new root.
    gDemoRoot = root;
    // Added first because later siblings are drawn over earlier ones: anything created before it
    // would be hidden behind it.
    Backdrop(root, "Backdrop");

    IconButton(root, "MenuButton", {.icon = "ui/menu.svg", .at = Top(110, 130)}).OnTap(root, [] {
        OpenKitDemoPopup();
    });
    Title(root, "LevelTitle", {.text = "Level 4", .at = Centre(130)});
    IconButton(root, "RestartButton", {.icon = "ui/restart.svg", .at = TopRight(110, 130)});
    IconsCard(root);
    ResultCard(root);
    PillButton(root, "GetButton",
               {.text = "GET x2",
                .tone = Tone::Ad,
                .at = Centre(1470),
                .icon = "ui/play.svg",
                .width = 600,
                .height = 150,
                .fontSize = 62,
                .shine = true});
    SettingsCard(root);
    PillButton(root, "FillButton", {.text = "FILL", .tone = Tone::Ad, .at = LeftEdge(1960), .icon = "ui/play.svg"});
    PillButton(root, "NextButton", {.text = "NEXT", .tone = Tone::Go, .at = RightEdge(1960)}).OnTap(root, [] {
        LogInfo("Kit demo: next");
    });
    BigRoundButton(root, "DyeButton", {.at = Centre(1965)});
    PaletteBar(root);
    auto& ad = Card(
        root, "AdSpace",
        {.at = Bottom(75), .size = {800, 110}, .radius = 18, .color = CurrentTheme().placeholder, .shadow = false});
    Label(ad.GetObject(), "AdLabel", {.text = "Ad space", .at = Middle(), .size = 40});
}

// Dereferences the remembered root without a test, so call it only while a built demo screen
// exists. Each call asks for a new popup and subscribes to its choice, with the popup itself as
// the subscription's owner; the handler only logs the index.
PopupCard& OpenKitDemoPopup() {
    Object& root = *gDemoRoot;
    auto& popup =
        Popup(root, "PausePopup",
              {.title = "Paused",
               .body = "Your colours stay as they are. <link=\"help\"><color=#7a5cf0>How to play</color></link>",
               .buttons = {{"RESUME", Tone::Go}, {"QUIT", Tone::Danger}}});
    popup.Chosen.Subscribe(popup, [](int index) { LogInfo("Kit demo: popup button {}", index); });
    return popup;
}

void RegisterKitDemo(int buildIndex) {
    // Passes the builder on as a function, so the root reference stays unset until the builder is
    // run.
    SceneManager::Register(buildIndex, "kit", BuildKitDemo);
}

}  // namespace engine::ui
