/*
 * Builds the tree of game screens in code and wires it up. BuildGameCanvas makes the root and
 * calls a builder for each screen, which makes a canvas, adds the screen's component, creates the
 * controls below it and stores their addresses in the component's fields, so that the component
 * need not search for them. Taps are bound to the component's handlers at the same time. The HUD,
 * swatch, win and both results builders end with StartClosed, so those screens exist from the
 * start but stay hidden until opened. RegisterScreenPrefabs hands the root builder to the engine
 * under a name.
 */
#include "game/ui/screen_prefabs.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/gfx/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shine.h"
#include "engine/ui/text.h"
#include "game/data/game_config.h"
#include "game/ui/accuracy_rig_prefab.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/menu_prefabs.h"
#include "game/ui/new_model_canvas.h"
#include "game/ui/progress_bar.h"
#include "game/ui/round_fill.h"
#include "game/ui/screen_kit.h"
#include "game/ui/stick_button.h"
#include "game/ui/ui_accuracy.h"
#include "game/ui/ui_animations.h"
#include "game/ui/ui_color_swatch.h"
#include "game/ui/ui_ingame.h"
#include "game/ui/ui_tweens.h"
#include "game/ui/win_screen.h"

namespace tincture {
namespace {

using namespace engine::ui;

// Canvases, bottom first.
constexpr int kAdSpaceOrder = 5;
// A canvas with a higher order lies over the lower ones. The second results screen takes
// kResultsOrder + 1, so 21 is in use although it has no constant here.
constexpr int kHudOrder = 10;
constexpr int kSwatchOrder = 11;
constexpr int kWinOrder = 15;
constexpr int kResultsOrder = 20;
constexpr int kRevealOrder = 30;

// The bottom of the screen, from below: the banner's strip, the palette bar, the big button's row.
constexpr float kAdSpaceY = 75;
constexpr glm::vec2 kAdSpaceSize{800, 110};
// Measured to the centre: the ad strip covers 20 to 130 above the bottom and the palette 186 to
// 366, which leaves 56 between them. Moving one means checking the other.
constexpr float kPaletteY = 276;
constexpr glm::vec2 kPaletteSize{1040, 180};
constexpr float kBallSize = 112;
constexpr float kBallSpacing = 44;
constexpr float kBallLine = 97.82f;   // the balls' centre below their group's top
constexpr float kSwatchPadding = 90;  // the first ball's centre from the scrolling row's left end

// The top of the screen, from above.
constexpr float kTopRowY = 130;
// The goal card is 320 tall, so it covers 280 to 600 from the top. The piece bar, 60 tall around
// 250, ends at 280, so the two just touch.
constexpr float kGoalY = 440;
constexpr float kGoalSize = 320;
constexpr float kPieceBarY = 250;
constexpr float kHintY = 1400;
constexpr float kNextTopY = 440;
constexpr float kSettingsY = 440;  // under the menu, beside the goal

// Results.
constexpr float kCardY = 1000;
constexpr glm::vec2 kCardSize{975, 860};
constexpr float kPictureSide = 400;
constexpr float kGetY = 1640;
constexpr float kResultsNextY = 480;  // above the bottom

// A place against a side of the screen, its centre y above the bottom.
Place RightEdgeUp(float y, float overhang = 44) {
    // RightEdge supplies the horizontal half of the place, and only the vertical half is replaced.
    // Anchor y 0 is the bottom of the parent, so the offset then counts upwards, where RightEdge
    // itself counts from the top.
    Place place = RightEdge(0, overhang);
    place.anchor.y = 0;
    place.offset.y = y;
    return place;
}
Place LeftEdgeUp(float y, float overhang = 44) {
    Place place = LeftEdge(0, overhang);
    place.anchor.y = 0;
    place.offset.y = y;
    return place;
}

// Stores where a control is at this moment, so it has to be called after the control was placed
// and before anything moves it.
void Remember(engine::Component& control) {
    control.GetObject().AddComponent<RestPosition>().anchored = RectOf(control.GetObject()).AnchoredPosition();
}

// ---- HUD ----

ProgressBar::Segment PieceSegment(engine::Object& parent, float width, bool withTrack) {
    // Serves both prefabs of the bar. With a track, width is the distance to the next dot; for the
    // final dot it is the dot's own width. Without a track the segment's fill stays null, which
    // ProgressBar tests for before use.
    const Theme& theme = CurrentTheme();
    ProgressBar::Segment segment;
    engine::Object& object = MakeControl(parent, withTrack ? "Segment" : "FinalDot", Middle(), {width, 44});
    segment.object = object;
    // The dot's centre is 22 from the object's left edge, half of its 44. A track that starts
    // there and is 150 long ends at 172, which is 22 into the next segment, as segments follow
    // each other 150 apart. The bar scales the whole object, so the joint holds at any scale.
    if (withTrack) {
        // The track runs from this dot's centre to the next one's.
        engine::Object& track = MakeControl(object, "Track", {{0, 0.5f}, {0, 0.5f}, {22, 0}, true}, {width, 18});
        track.AddComponent<Image>().SetCornerRadius(9).SetColor(WithAlpha(theme.card, 0.55f)).SetRaycastTarget(false);
        engine::Object& fill = MakeControl(track, "Fill", Middle(), {width, 18});
        RectOf(fill).Stretch();
        auto& image = fill.AddComponent<Image>();
        image.SetCornerRadius(9).SetColor(theme.Colors(Tone::Primary).face).SetRaycastTarget(false);
        image.SetType(ImageType::Filled).SetFillMethod(FillMethod::Horizontal);
        segment.fill = &image;
    }
    engine::Object& dot = MakeControl(object, "Dot", {{0, 0.5f}, {0.5f, 0.5f}, {22, 0}, true}, {44, 44});
    auto& face = dot.AddComponent<Image>();
    face.SetCornerRadius(22).SetColor(theme.card).SetRaycastTarget(false);
    engine::Object& core = MakeControl(dot, "Core", Middle(), {24, 24});
    core.AddComponent<Image>().SetCornerRadius(12).SetColor(theme.Colors(Tone::Primary).face).SetRaycastTarget(false);
    // The outer face is what the bar dims and lights; the coloured core is a separate image and is
    // not handed over.
    segment.dot = &face;
    return segment;
}

// The input handlers and the group sit on the holder and not on a face. Both faces report to the
// same handlers, so a hold is handled in one place whichever face is showing, and swapping faces
// needs no new subscriptions.
void BuildStickButton(engine::Object& root, UIIngame& hud) {
    engine::Object& holder = MakeControl(root, "StickHolder", Bottom(StickButton::StartY(2, false)), {240, 254});
    auto& stick = holder.AddComponent<StickButton>();
    stick.Group = &holder.AddComponent<CanvasGroup>();
    auto& normal = BigRoundButton(holder, "StickButton", {.icon = "ui/drop.svg", .at = Middle()});
    auto& epic = BigRoundButton(holder, "EpicStickButton", {.icon = "ui/star.svg", .at = Middle(), .tone = Tone::Ad});
    for (Button* face : {&normal, &epic}) {
        face->Pressed.Subscribe(stick, &StickButton::OnInputDown);
        face->Released.Subscribe(stick, &StickButton::OnInputUp);
    }
    // The epic face starts off while stick.Button points at the normal one. The two must agree, or
    // Button would name a hidden face.
    epic.GetObject().SetActive(false);
    stick.NormalFace = &normal;
    stick.EpicFace = &epic;
    stick.Button = &normal;
    hud.StickButton = &stick;
}

engine::Object& BuildHud(engine::Object& parent) {
    engine::Object& root = MakeCanvas(&parent, "HUD", kHudOrder);
    auto& hud = root.AddComponent<UIIngame>();
    hud._canvasGroup = &root.AddComponent<CanvasGroup>();

    IconButton(root, "MenuButton", {.icon = "ui/menu.svg", .at = Top(110, kTopRowY)})
        .OnTap(hud, &UIIngame::OnGalleryButton);
    SettingsButton(root, Top(110, kSettingsY));
    auto& restart = IconButton(root, "RestartButton", {.icon = "ui/restart.svg", .at = TopRight(110, kTopRowY)})
                        .OnTap(hud, &UIIngame::OnRestart);
    hud.RestartButton = &restart;

    engine::Object& caption = MakeControl(root, "LevelTextHolder", Centre(kTopRowY), {700, 130});
    hud.LevelTextHolder = caption;
    hud.LevelText = &Title(caption, "LevelText", {.text = "Level 1", .at = Middle()});
    hud.AccuracyLevelText = &Title(root, "AccuracyLevelText", {.text = "Level 1", .at = Centre(kTopRowY)});

    engine::Object& bar = MakeControl(root, "PieceProgress", Centre(kPieceBarY), {900, 60});
    auto& progress = bar.AddComponent<ProgressBar>();
    // The builders are stored in the bar they refer to, so the captured reference lives as long as
    // they do. They read the widths when called, so a changed SegmentWidth counts from the next
    // OnLevelStart.
    progress.BarPrefab = [&progress](engine::Object& under) {
        return PieceSegment(under, progress.SegmentWidth, true);
    };
    progress.DotPrefab = [&progress](engine::Object& under) { return PieceSegment(under, progress.DotWidth, false); };
    hud.ProgressBarObject = bar;

    const Theme& theme = CurrentTheme();
    auto& goal = Card(root, "AccuracyRefHolder", {.at = Centre(kGoalY), .size = glm::vec2(kGoalSize), .radius = 56});
    engine::Object& inset = MakeControl(goal.GetObject(), "Inset", Middle(), glm::vec2(kGoalSize - 28));
    inset.AddComponent<Image>().SetCornerRadius(44).SetColor(theme.inset).SetRaycastTarget(false);
    engine::Object& picture = MakeControl(inset, "AccuracyRefImage", Middle(), glm::vec2(kGoalSize - 28));
    auto& ref = picture.AddComponent<RawImage>();
    ref.SetCornerRadius(44).SetRaycastTarget(false);
    hud.AccuracyRefHolder = &goal;
    hud.AccuracyRefImage = &ref;

    engine::Object& hint = MakeControl(root, "HoldToInject", Centre(kHintY), {480, 170});
    auto& hintImage = hint.AddComponent<Image>();
    hintImage.SetCornerRadius(85).SetColor(WithAlpha(theme.card, 0.85f)).SetRaycastTarget(false);
    engine::Object& hand = MakeControl(hint, "Hand", {{0, 0.5f}, {0.5f, 0.5f}, {88, 0}, true}, {100, 100});
    hand.AddComponent<Image>()
        .SetSprite("ui/hand.svg")
        .SetPreserveAspect(true)
        .SetColor(theme.icon)
        .SetRaycastTarget(false);
    auto& hintText =
        Label(hint, "HintText",
              {.text = UIIngame::kHoldHint, .at = {{0, 0.5f}, {0, 0.5f}, {150, 0}, true}, .color = theme.title});
    hintText.SetRaycastTarget(false);
    // The group takes the whole hint out of input, so a press that lands on it reaches what lies
    // beneath.
    hint.AddComponent<CanvasGroup>().SetInteractable(false).SetBlocksRaycasts(false);
    hint.AddComponent<HoldToInject>();
    hud.HoldToInjectImage = &hintImage;
    hud.HoldToInjectText = &hintText;

    // The row of the big button: the rewarded fill on the left, Next on the right.
    const float row = StickButton::StartY(2, false);
    auto& fill =
        PillButton(root, "EpicFillButton",
                   {.text = "FILL", .tone = Tone::Ad, .at = LeftEdgeUp(row), .icon = "ui/play.svg", .shine = true})
            .OnTap(hud, &UIIngame::OnEpicFillButton);
    Remember(fill);
    hud.EpicFillButton = &fill;
    hud.tmpEpicFillText = LabelOf(fill);
    hud.EpicFillStartX = -RectOf(fill.GetObject()).Size().x;

    // Three Next buttons share one handler: on the left 190 above the fill button, on the right in
    // the big button's row, and on the right 440 below the top. They start inactive, and UIIngame
    // holds a pointer to each.
    auto& next = PillButton(root, "NextButton", {.text = "NEXT", .tone = Tone::Go, .at = LeftEdgeUp(row + 190)})
                     .OnTap(hud, &UIIngame::OnNextButton);
    auto& next2 = PillButton(root, "NextButton2", {.text = "NEXT", .tone = Tone::Go, .at = RightEdgeUp(row)})
                      .OnTap(hud, &UIIngame::OnNextButton);
    auto& next3 = PillButton(root, "NextButton3", {.text = "NEXT", .tone = Tone::Go, .at = RightEdge(kNextTopY)})
                      .OnTap(hud, &UIIngame::OnNextButton);
    for (Button* button : {&next, &next2, &next3}) {
        Remember(*button);
        button->GetObject().SetActive(false);
    }
    hud.NextButton = &next;
    hud.NextButton2 = &next2;
    hud.NextButton3 = &next3;
    fill.GetObject().SetActive(false);

    BuildStickButton(root, hud);
    StartClosed(hud);
    return root;
}

// ---- colour swatch ----

UIColor& ColorButton(engine::Object& parent, int index) {
    auto& swatch = Swatch(parent, "Color" + std::to_string(index), {.color = {1, 1, 1, 1}, .size = kBallSize});
    engine::Object& root = swatch.GetObject();
    auto& button = root.AddComponent<UIColor>();
    // The ball is looked up by the child's name, so ColorImage stays unset if the kit's swatch has
    // no child called Ball.
    if (auto* ball = root.Find("Ball")) button.ColorImage = ball->GetComponent<Image>();
    button.Ring = swatch.ring;
    button.Scale = 1.15f;
    // Starts at 0, overshoots to 1.08 at 0.6 and comes to rest at 1.
    button.SelectAnimCurve = engine::Curve({{0, 0, 0, 3.2f}, {0.6f, 1.08f, 0, 0}, {1, 1, 0, 0}});
    engine::Object& badge = MakeControl(root, "Rewarded", {{1, 1}, {0.5f, 0.5f}, {-14, -14}, true}, {52, 52});
    auto& badgeImage = badge.AddComponent<Image>();
    badgeImage.SetSprite("ui/badge_ad.svg").SetRaycastTarget(false);
    // The spinner is a child of the badge, so switching the badge off below hides both, and the
    // spinner cannot show without its badge.
    engine::Object& spinner = MakeControl(badge, "Loading", Middle(), {40, 40});
    auto& spin = spinner.AddComponent<Image>();
    spin.SetSprite("ui/spinner.svg").SetRaycastTarget(false);
    button.RewardedImage = &badgeImage;
    button.LoadingImage = &spin;
    button.RewardedSprite = Sprite::Load("ui/badge_ad.svg");
    button.RewardedInactiveSprite = Sprite::Load("ui/badge_ad_wait.svg");
    badge.SetActive(false);
    swatch.OnTap(button, &UIColor::OnColorSelect);
    return button;
}

engine::Object& BuildSwatch(engine::Object& parent) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeCanvas(&parent, "ColorSwatch", kSwatchOrder);
    auto& swatch = root.AddComponent<UIColorSwatch>();
    auto& banner =
        Card(root, "ParentBanner", {.at = Bottom(kPaletteY), .size = kPaletteSize, .radius = kPaletteSize.y / 2});
    engine::Object& bar = banner.GetObject();
    swatch.ParentBanner = &RectOf(bar);

    // The tool toggle at the left end.
    engine::Object& toggle = MakeControl(bar, "ToolToggle", {{0, 0.5f}, {0.5f, 0.5f}, {80, 0}, true}, {124, 124});
    // The toggle covers 18 to 142 from the bar's left end, just short of the scroll area, which
    // starts at 150. This image stays a raycast target, since it is the surface that takes the
    // tap; the icon over it is not one.
    toggle.AddComponent<Image>().SetCornerRadius(62).SetColor(theme.Colors(Tone::Primary).face);
    auto& toggleButton = toggle.AddComponent<Button>();
    toggleButton.OnTap(swatch, &UIColorSwatch::OnChangeToolButton);
    engine::Object& icon = MakeControl(toggle, "ToolIcon", Middle(), {76, 76});
    auto& toolIcon = icon.AddComponent<Image>();
    toolIcon.SetSprite("ui/dropper.svg").SetPreserveAspect(true).SetRaycastTarget(false);
    swatch.ToolIcon = &toolIcon;
    swatch.SyringeIcon = Sprite::Load("ui/syringe.svg");
    swatch.DropperIcon = Sprite::Load("ui/dropper.svg");

    // The scrolling row.
    engine::Object& area = MakeControl(bar, "ScrollArea", Middle(), {0, 0});
    // Stretched over the bar with 150 cut from the left for the toggle and 40 from the right,
    // which leaves 1040 - 190 = 850 to scroll in.
    RectOf(area).SetAnchors({0, 0}, {1, 1}).SetOffsets({150, 0}, {-40, 0});
    auto& scrollImage = area.AddComponent<Image>();
    // Alpha 0 keeps the image unseen, but it is still a raycast target, so a drag that starts
    // between two balls is caught.
    scrollImage.SetColor({1, 1, 1, 0});
    area.AddComponent<RectMask>();
    auto& scroll = area.AddComponent<ScrollView>();
    engine::Object& content =
        MakeControl(area, "Content", {{0, 0.5f}, {0, 0.5f}, {0, 0}, true}, {kPaletteSize.x, kBallLine * 2});
    RectOf(content).SetPivot({0, 0.5f});
    // Marks under the level's own colours, one for each count of them; they scroll with the buttons.
    for (int count = 2; count <= 7; ++count) {
        // Room for the balls and the gaps between them, plus 20 at each end. For two balls that is
        // 156 + 112 + 40 = 308. The mark starts at 90 - 56 - 20 = 14 and ends at 322, which is 20
        // past the second ball, whose centre is at 246.
        const float width = (count - 1) * (kBallSize + kBallSpacing) + kBallSize + 40;
        engine::Object& mark = MakeControl(content, "Recommended" + std::to_string(count),
                                           {{0, 1}, {0, 0.5f}, {kSwatchPadding - kBallSize / 2 - 20, -kBallLine}, true},
                                           {width, kBallSize + 36});
        auto& image = mark.AddComponent<Image>();
        image.SetCornerRadius((kBallSize + 36) / 2).SetColor(theme.inset).SetRaycastTarget(false);
        image.SetEnabled(false);
        // Entry i holds the mark for i + 2 colours: entry 0 for two, entry 5 for seven. They start
        // disabled, so no mark shows until one is switched on.
        swatch.RecommendedBackgrounds.push_back(&image);
    }
    scroll.SetContent(RectOf(content)).SetAxes(true, false);
    swatch.Content = content;
    swatch.ScrollImage = &scrollImage;
    swatch.Scroll = &scroll;

    // The centred group, clipped to the straight part of the bar.
    engine::Object& clip = MakeControl(bar, "CentredClip", Middle(), {kPaletteSize.x - 40, kPaletteSize.y});
    clip.AddComponent<RectMask>();
    engine::Object& row = MakeControl(clip, "CentredRow", Middle(), {kPaletteSize.x, 0});
    engine::Object& background = MakeControl(row, "RecommendedCentered", Middle(), {400, kBallSize + 36});
    auto& backgroundImage = background.AddComponent<Image>();
    backgroundImage.SetCornerRadius((kBallSize + 36) / 2).SetColor(theme.inset).SetRaycastTarget(false);
    engine::Object& group = MakeControl(row, "CenteredBanner", Middle({0, kBallLine}), {400, kBallLine * 2});
    swatch.CenteredBanner = &RectOf(group);
    swatch.RecommendedBackgroundsCentered = &backgroundImage;

    // The marks above were sized from these same constants. The swatch has to lay out its buttons
    // with equal values, or the marks would no longer line up with the balls.
    swatch.UiColorWidth = kBallSize;
    swatch.Spacing = kBallSpacing;
    swatch.Padding = kSwatchPadding;
    // The number of buttons the swatch holds at the time of the call becomes the suffix of the
    // object's name, such as Color3 when there are three. It has no other use in ColorButton.
    swatch.UiColorPrefab = [&swatch](engine::Object& under) -> UIColor& {
        return ColorButton(under, static_cast<int>(swatch.Buttons().size()));
    };
    StartClosed(swatch);
    return root;
}

// ---- win screen ----

engine::Object& BuildWinScreen(engine::Object& parent) {
    engine::Object& root = MakeCanvas(&parent, "WinScreen", kWinOrder);
    auto& win = root.AddComponent<WinScreen>();
    win.CanvasGroup = &root.AddComponent<CanvasGroup>();

    engine::Object& confettiObject = MakeControl(root, "Confetti", Middle(), {0, 0});
    RectOf(confettiObject).Stretch();
    auto& confetti = confettiObject.AddComponent<LevelEndConfetti>();
    win.Confetti = &confetti;
    struct Cannon {
        const char* name;
        glm::vec2 anchor;
        glm::vec3 direction;
    };
    int seed = 11;
    // The cannons are at opposite sides, 22% up, and point upwards and inwards with mirrored x.
    // They get different seeds, 11 and 12, so that the two sprays do not copy each other.
    for (Cannon c : {Cannon{"Left", {0, 0.22f}, {0.45f, 1, 0}}, Cannon{"Right", {1, 0.22f}, {-0.45f, 1, 0}}}) {
        engine::Object& cannon = MakeControl(confettiObject, c.name, {c.anchor, {0.5f, 0.5f}, {0, 0}, true}, {10, 10});
        auto& particles = cannon.AddComponent<CanvasParticles>(ConfettiSettings(c.direction, seed++));
        particles.cornerShare = 0.15f;
        confetti._particles.push_back(cannon);
    }

    engine::Object& emoji = MakeControl(root, "Emoji", Centre(600), {420, 420});
    win._emojiContainer = &RectOf(emoji);
    engine::Object& face = MakeControl(emoji, "Face", Middle(), {420, 420});
    // The face gets no sprite here; the loop below only fills the list of them, where wink, for
    // example, is loaded from ui/emoji/wink.svg.
    face.AddComponent<TurnedImage>().SetRaycastTarget(false);
    for (auto* name : {"grin", "star_eyes", "heart_eyes", "wink"})
        win._emojiSprites.push_back(Sprite::Load(std::string("ui/emoji/") + name + ".svg"));
    // Rocks to one side and back, settling with a smaller swing.
    win._emojiShakeCurve = engine::Curve({{0, 0, 0, 0},
                                          {0.2f, 1, 0, 0},
                                          {0.45f, -0.7f, 0, 0},
                                          {0.65f, 0.4f, 0, 0},
                                          {0.85f, -0.15f, 0, 0},
                                          {1, 0, 0, 0}});
    StartClosed(win);
    return root;
}

// ---- results ----

struct ResultCard {
    // Borrowed pointers into the scene tree, which the two results builders copy into their
    // screens' fields. The tree owns the objects.
    engine::Object* popup = nullptr;
    RawImage* yours = nullptr;
    RawImage* goal = nullptr;
    Text* accuracy = nullptr;
    engine::Object* card = nullptr;
};

ResultCard BuildResultCard(engine::Object& root, const char* caption) {
    const Theme& theme = CurrentTheme();
    ResultCard result;
    engine::Object& popup = MakeControl(root, "Popup", Centre(kCardY), kCardSize);
    result.popup = &popup;
    auto& card = Card(popup, "Card", {.at = Middle(), .size = kCardSize});
    engine::Object& face = card.GetObject();
    result.card = &face;
    result.accuracy = &Title(face, "AccuracyText", {.text = caption, .at = Centre(110), .width = 900, .size = 100});
    // The image member points at a field of result, so one loop fills both pictures. The name is
    // the prefix of the object names and also the label under the picture, so changing it changes
    // what the player reads.
    struct Picture {
        const char* name;
        float x;
        RawImage** image;
    };
    // The pictures fill their frames: each brings its own background (the goal's lavender, the table).
    for (Picture p : {Picture{"Yours", 255, &result.yours}, Picture{"Goal", 720, &result.goal}}) {
        // The centres 255 and 720 put the 400-wide frames at 55 to 455 and 520 to 920 in a card
        // 975 wide, so the margins are 55 on both sides and the gap is 65.
        auto& frame = Card(face, std::string(p.name) + "Frame",
                           {.at = Top(p.x, 400),
                            .size = glm::vec2(kPictureSide),
                            .radius = 56,
                            .color = theme.inset,
                            .shadow = false});
        engine::Object& picture =
            MakeControl(frame.GetObject(), std::string(p.name) + "Picture", Middle(), glm::vec2(kPictureSide));
        auto& raw = picture.AddComponent<RawImage>();
        raw.SetCornerRadius(56).SetRaycastTarget(false);
        *p.image = &raw;
        Label(face, std::string(p.name) + "Label", {.text = p.name, .at = Top(p.x, 650)});
    }
    return result;
}

// A bar of fill images: the track, the rewarded preview and the progress itself.
struct FillBar {
    Image* fill = nullptr;
    Image* preview = nullptr;
    engine::Object* object = nullptr;
};

FillBar BuildFillBar(engine::Object& parent, Place at, float width, bool preview) {
    const Theme& theme = CurrentTheme();
    const float height = 64;
    FillBar bar;
    engine::Object& root = MakeControl(parent, "Progress", at, {width, height});
    bar.object = &root;
    root.AddComponent<Image>().SetCornerRadius(height / 2).SetColor(theme.trackEnd).SetRaycastTarget(false);
    // Makes one layer over the track. RoundFill measures its direct parent, so a layer has to be a
    // child of the track object itself. The fill amount is set to 0 before RoundFill is added, so
    // its first layout finds an empty bar and hides the layer.
    auto layer = [&](const char* name, glm::vec4 color) -> Image& {
        engine::Object& object = MakeControl(root, name, Middle(), {width, height});
        auto& image = object.AddComponent<Image>();
        image.SetCornerRadius(height / 2).SetColor(color).SetRaycastTarget(false);
        image.SetFillAmount(0);
        object.AddComponent<RoundFill>();
        return image;
    };
    // The preview is made before the progress so that the progress covers it. On a 720 track, a
    // progress of 0.4 and a preview of 0.6 are 288 and 432 wide, and the 144 between them is what
    // the player sees of the preview. Without a preview the pointer stays null.
    if (preview) {
        bar.preview = &layer("RewardedProgressFill", {1, 1, 1, 0.5f});
        // The preview is white over a lilac base, so that it reads as "more to come".
        bar.preview->SetColor({1, 1, 1, 0.5f});
        bar.preview->SetGradient(WithAlpha(theme.track, 0.9f));
    }
    bar.fill = &layer("ProgressFill", theme.Colors(Tone::Primary).face);
    bar.fill->SetGradient(theme.Colors(Tone::Primary).edge);
    return bar;
}

// One puff of 26 balls, under the cap of 40, thrown upwards and pulled down again. Leaving drag
// aside, a ball sent straight up at 900 turns after 900 / 1500 = 0.6 s.
engine::ParticleSettings BallBurst() {
    engine::ParticleSettings s;
    s.maxParticles = 40;
    s.burst = 26;
    s.duration = 0.1f;
    s.lifetime = {0.6f, 1.0f};
    s.speed = {350, 900};
    s.direction = {0, 1, 0};
    s.coneAngle = 75;
    s.gravity = {0, -1500, 0};
    s.drag = 1.5f;
    s.size = {18, 34};
    s.startColors = {HexColor("#4d9eff"), HexColor("#7a5cf0"), HexColor("#a06bff"), HexColor("#8cc4ff")};
    s.colorOverLife = {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    s.spin = {0, 0};
    return s;
}

engine::Object& BuildAccuracy(engine::Object& parent) {
    const Theme& theme = CurrentTheme();
    engine::Object& root = MakeCanvas(&parent, "Accuracy", kResultsOrder);
    auto& screen = root.AddComponent<UIAccuracy>();
    screen.CanvasGroup = &root.AddComponent<CanvasGroup>();
    Backdrop(root, "Dimmer", {.dim = true});
    ResultCard card = BuildResultCard(root, "Accuracy 0%");
    screen.Popup = card.popup;
    screen.CompletedImage = card.yours;
    screen.RefImage = card.goal;
    screen.AccuracyText = card.accuracy;

    // Centred at 440 and not at the card's middle, 487.5, which makes room for the badge. The bar
    // covers 80 to 800, and the badge, centred 40 past its end at 840, covers 765 to 915 of the
    // card's 975.
    FillBar bar = BuildFillBar(*card.card, Top(440, 765), 720, true);
    screen.ProgressFill = bar.fill;
    screen.RewardedProgressFill = bar.preview;
    // The next model waits at the end of the bar.
    const float badge = 150;
    engine::Object& holder =
        MakeControl(*bar.object, "Badge", {{1, 0.5f}, {0.5f, 0.5f}, {40, 0}, true}, {badge, badge});
    holder.AddComponent<Image>().SetCornerRadius(badge / 2).SetColor(theme.trackEnd).SetRaycastTarget(false);
    engine::Object& inner = MakeControl(holder, "Inner", Middle(), glm::vec2(badge - 18));
    inner.AddComponent<Image>().SetCornerRadius((badge - 18) / 2).SetColor(theme.badge).SetRaycastTarget(false);
    engine::Object& tool = MakeControl(inner, "RewardImage", Middle(), glm::vec2(badge - 40));
    auto& reward = tool.AddComponent<Image>();
    reward.SetSprite("UITool/0.svg").SetPreserveAspect(true).SetRaycastTarget(false);
    screen.RewardImage = &reward;
    engine::Object& burst = MakeControl(*bar.object, "BlueBalls", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, true}, {10, 10});
    auto& balls = burst.AddComponent<CanvasParticles>(BallBurst());
    balls.cornerShare = 0.5f;
    screen.BlueBallsParticle = &balls;

    auto& get = PillButton(root, "GetX2",
                           {.text = "GET x2",
                            .tone = Tone::Ad,
                            .at = Centre(kGetY),
                            .icon = "ui/play.svg",
                            .width = 600,
                            .height = 150,
                            .fontSize = 62,
                            .shine = true})
                    .OnTap(screen, &UIAccuracy::OnRewarded);
    auto& shine = get.GetObject().AddComponent<UIShinePlayer>();
    shine._playOnAwake = false;
    screen.RewardedButton = &get;
    screen.RewardedShine = &shine;
    // Shown only while a rewarded ad is loaded; hidden, its shine does not wake the canvas.
    get.GetObject().SetActive(false);

    auto& next = PillButton(root, "AccuracyNext", {.text = "NEXT", .tone = Tone::Go, .at = RightEdgeUp(kResultsNextY)})
                     .OnTap(screen, [&screen] { screen.Deactivate(); });
    Remember(next);
    screen.NextButton = &next;
    StartClosed(screen);
    return root;
}

// Shares the card and bar builders with BuildAccuracy but leaves out the preview, badge, burst and
// rewarded button. With no badge the bar can be centred and 820 wide, from 77.5 to 897.5 on the
// card.
engine::Object& BuildAccuracyNoProgress(engine::Object& parent) {
    engine::Object& root = MakeCanvas(&parent, "AccuracyNoProgress", kResultsOrder + 1);
    auto& screen = root.AddComponent<UIAccuracyNoProgress>();
    screen.CanvasGroup = &root.AddComponent<CanvasGroup>();
    Backdrop(root, "Dimmer", {.dim = true});
    ResultCard card = BuildResultCard(root, "ACCURACY 0%");
    screen.Popup = card.popup;
    screen.CompletedImage = card.yours;
    screen.RefImage = card.goal;
    screen.AccuracyText = card.accuracy;
    FillBar bar = BuildFillBar(*card.card, Centre(765), 820, false);
    screen.ProgressFill = bar.fill;
    auto& next =
        PillButton(root, "NoProgressNext", {.text = "NEXT", .tone = Tone::Go, .at = RightEdgeUp(kResultsNextY)})
            .OnTap(screen, [&screen] { screen.Deactivate(); });
    Remember(next);
    screen.NextButton = &next;
    StartClosed(screen);
    return root;
}

// ---- new-model reveal ----

engine::ParticleSettings StarSettings() {
    engine::ParticleSettings s;
    s.maxParticles = 120;
    s.burst = 30;
    // A steady flow, unlike BallBurst. At 22 a second and lives of at most 2.2 s about 48 stars
    // are alive at once, and a burst adds 30, which fits under the cap of 120.
    s.rate = 22;
    s.loop = true;
    s.lifetime = {1.2f, 2.2f};
    s.speed = {120, 420};
    s.direction = {0, 1, 0};
    s.coneAngle = 180;
    s.spawnExtent = {240, 240, 0};
    s.gravity = {0, 0, 0};
    s.size = {12, 30};
    s.sizeOverLife = {{0, 0.2f}, {0.3f, 1}, {1, 0}};
    s.startColors = {{1, 1, 1, 1}, HexColor("#ffe27a"), HexColor("#ffd0f0")};
    s.spin = {-90, 90};
    return s;
}

// Returns the camera object, not the canvas: the controller is on the camera and the canvas hangs
// below it. StartClosed cannot be used here, as NewModelCanvas is a plain component and not a
// UIElement.
engine::Object& BuildReveal(engine::Object& parent) {
    const Theme& theme = CurrentTheme();
    engine::Object& camera = engine::Object::Create("ModelCamera", &parent);
    auto& controller = camera.AddComponent<ModelCameraController>();
    engine::Object& root = MakeCanvas(&camera, "NewModelCanvas", kRevealOrder);
    Backdrop(root, "Dimmer", {.dim = true});
    Title(root, "NewModelTitle", {.text = "New syringe!", .at = Centre(430), .size = 110, .color = theme.card});

    engine::Object& stand = MakeControl(root, "Stand", Centre(1080), {900, 900});
    engine::Object& rays = MakeControl(stand, "Rays", Middle(), {1400, 1400});
    // The turn below is -360 degrees in 24 s, or 15 degrees a second. Linear easing lets one loop
    // run into the next without a visible stop, and unscaled time keeps it going while the game's
    // time scale is 0.
    auto& rayImage = rays.AddComponent<TurnedImage>();
    rayImage.sprite = Sprite::Load("ui/rays.svg");
    rayImage.SetColor(WithAlpha(theme.badge, 0.6f)).SetRaycastTarget(false);
    // The rays turn slowly for as long as the reveal shows.
    engine::LocalRotate(rays, {0, 0, -360}, 24).SetEase(engine::Ease::Linear).SetLoops(-1).SetUnscaled();
    engine::Object& glow = MakeControl(stand, "Glow", Middle(), {640, 640});
    auto& glowImage = glow.AddComponent<Image>();
    glowImage.SetCornerRadius(320).SetSoftness(180);
    glowImage.SetColor(WithAlpha(theme.card, 0.3f)).SetRaycastTarget(false);
    // The six models share one spot. The number n ties together the place in controller.models,
    // the Id, the sprite file and the name term: model 3 is models[3] with Id 3, UITool/3.svg and
    // tool_3. Adding a model out of turn would break that match.
    for (int n = 0; n < 6; ++n) {
        engine::Object& model = MakeControl(stand, "Model" + std::to_string(n), Middle(), {720, 720});
        auto& picture = model.AddComponent<Image>();
        picture.SetSprite("UITool/" + std::to_string(n) + ".svg").SetPreserveAspect(true).SetRaycastTarget(false);
        auto& display = model.AddComponent<DisplayModel>();
        display.LocalizedName = "tool_" + std::to_string(n);
        display.Id = n;
        model.AddComponent<UiLoopAnimation>()._delay = 0;
        controller.models.push_back(&display);
    }
    engine::Object& sparkles = MakeControl(stand, "Stars", Middle(), {10, 10});
    auto& stars = sparkles.AddComponent<CanvasParticles>(StarSettings());
    stars.cornerShare = 0.5f;

    auto& plate =
        Card(root, "ModelNamePlate", {.at = Centre(1720), .size = {720, 170}, .radius = 85, .color = theme.badge});
    auto& name = Title(plate.GetObject(), "ModelName", {.text = "", .at = Middle(), .size = 88});
    // Both fields point at the title itself, which starts empty. The plate behind it is not handed
    // to the controller.
    controller.ModelName = &name;
    controller.modelNameHolder = &name;

    auto& screen = root.AddComponent<NewModelCanvas>();
    screen.stars = &stars;
    auto& get = PillButton(root, "GetModel",
                           {.text = "GET",
                            .tone = Tone::Ad,
                            .at = Centre(1990),
                            .icon = "ui/play.svg",
                            .width = 520,
                            .height = 150,
                            .fontSize = 62,
                            .shine = true})
                    .OnTap(screen, &NewModelCanvas::OnGetNowButtonClicked);
    screen.GetButton = &get;
    engine::Object& decline = MakeControl(root, "NoThanks", Centre(2190), {440, 110});
    // A fully clear panel gives the button its 440 by 110 tap area. The label over it is not a
    // raycast target, so taps on the words land on the panel.
    decline.AddComponent<Panel>().SetColor({0, 0, 0, 0});
    Label(decline, "NoThanksLabel",
          {.text = "No, thanks", .at = Middle(), .size = 52, .color = WithAlpha(theme.card, 0.85f)})
        .SetRaycastTarget(false);
    screen.noThanks = &decline.AddComponent<Button>().OnTap(screen, &NewModelCanvas::OnLoseItButtonClicked);
    return camera;
}

}  // namespace

// Two branches hang under one root: MainCanvas with the ad strip, play, results and menu screens,
// and the reveal beside it. MainCanvas is hidden while the reveal is shown, so a reveal built
// under main would vanish along with it.
engine::Object& BuildGameCanvas(engine::Object* parent) {
    engine::Object& root = engine::Object::Create("GameCanvas", parent);
    engine::Object& main = engine::Object::Create("MainCanvas", &root);
    main.AddComponent<MainCanvas>();

    engine::Object& adSpace = MakeCanvas(&main, "AdSpace", kAdSpaceOrder);
    // MakeCanvas always adds a raycaster, so the pointer is used untested. With it disabled the
    // strip's canvas takes no taps.
    adSpace.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    auto& strip = Card(adSpace, "AdStrip",
                       {.at = Bottom(kAdSpaceY),
                        .size = kAdSpaceSize,
                        .radius = 18,
                        .color = CurrentTheme().placeholder,
                        .shadow = false});
    strip.SetRaycastTarget(false);
    Label(strip.GetObject(), "AdLabel", {.text = "Ad space", .at = Middle(), .size = 40});

    BuildHud(main);
    BuildSwatch(main);
    BuildWinScreen(main);
    BuildAccuracy(main);
    BuildAccuracyNoProgress(main);
    BuildMenuScreens(main);
    BuildReveal(root);
    return root;
}

// Hands over the builder functions themselves and calls neither here. It has to run before either
// prefab is asked for by name.
void RegisterScreenPrefabs() {
    engine::Prefabs::Register(std::string(kScreensPrefab), BuildGameCanvas);
    engine::Prefabs::Register(std::string(kAccuracyRigPrefab), BuildAccuracyRig);
}

}  // namespace tincture
