/*
 * Builds the kit's widgets as small trees of objects: a sized root, decorative shapes below it and
 * a main component that is returned. Size, colour and fonts come from the options, with the theme
 * filling in what is left unset. Decoration is mostly closed to raycasts so that touches land on
 * one chosen shape. Draw order and measuring depend on the order of creation, so steps in a
 * builder can't be freely swapped. Widgets with state (progress, swatch, toggle, popup) get their
 * parts wired first and their first state applied afterwards.
 */
#include "engine/ui/kit/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/shine.h"

namespace engine::ui {
namespace {

// Proportions of the pill, from its height.
constexpr float kPillPadding = 0.62f;  // room left and right of the label
// The gloss numbers are shares of the button's height, not its width: at height 128 the band is
// 25.6 tall, 11.5 below the top and 28.2 in from both ends.
constexpr float kGlossInset = 0.22f;   // the band's ends from the pill's ends
constexpr float kGlossTop = 0.09f;     // the band's gap below the top
constexpr float kGlossHeight = 0.2f;
constexpr float kIconShare = 0.42f;      // an icon's size
constexpr float kIconGap = 0.26f;        // between icon and label
constexpr float kRoundIconShare = 0.5f;  // an icon on a round button
constexpr float kPopTime = 0.22f;
constexpr float kFadeTime = 0.16f;
constexpr float kKnobTravelTime = 0.14f;

// A negative alpha means "not set", which is what the options' default of -1 gives. An alpha of 0
// is a real, transparent colour and is kept.
glm::vec4 Or(glm::vec4 color, glm::vec4 fallback) {
    return color.a < 0 ? fallback : color;
}

// Blends alpha along with the rest, so the black and white mixed in below have alpha 1 to keep an
// opaque colour opaque.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

Object& Child(Object& parent, std::string name) {
    Object& object = Object::Create(std::move(name), &parent);
    RectOf(object);
    return object;
}

Image& Shape(Object& object, glm::vec4 color, float radius) {
    auto& image = object.AddComponent<Image>();
    image.SetCornerRadius(radius).SetColor(color);
    return image;
}

// Scale shrinks the blur and the drop together, so small widgets seem to float lower: 0.5 gives
// softness 22 and drop 7. The colour isn't scaled.
DropShadow& Shadow(Object& object, float radius, float scale = 1) {
    const Theme& theme = CurrentTheme();
    auto& shadow = object.AddComponent<DropShadow>();
    shadow.SetRadius(radius).SetSoftness(theme.shadowSoftness * scale).SetOffset({0, -theme.shadowDrop * scale});
    shadow.SetColor(theme.shadow);
    return shadow;
}

// Not a raycast target, so that a tap on the icon goes to the button it lies on.
Image& Icon(Object& parent, std::string name, const std::string& path, glm::vec2 size, glm::vec4 color) {
    Object& object = Child(parent, std::move(name));
    RectOf(object).SetSizeDelta(size);
    auto& image = object.AddComponent<Image>();
    image.SetSprite(path).SetPreserveAspect(true).SetColor(color).SetRaycastTarget(false);
    return image;
}

Text& MakeText(Object& object, const std::string& text, float size, glm::vec4 color) {
    auto& label = object.AddComponent<Text>();
    label.SetFonts(CurrentTheme().Fonts()).SetFontSize(size).SetText(text).SetColor(color);
    return label;
}

// The face of a raised button: a rim below, the face above it and a light band across the face's top.
Object& RaisedFace(Object& root, const ToneColors& colors, glm::vec2 size, float radius, bool band) {
    const Theme& theme = CurrentTheme();
    Object& rim = Child(root, "Rim");
    RectOf(rim).Stretch();
    Shape(rim, colors.edge, radius).SetRaycastTarget(false);
    Object& face = Child(root, "Face");
    // The rim fills the whole root, while the face's lower side is lifted by edgeDepth; the 14
    // units left uncovered are the visible rim.
    RectOf(face).SetAnchors({0, 0}, {1, 1}).SetOffsets({0, theme.edgeDepth}, {0, 0});
    Shape(face, colors.face, radius).SetGradient(Mix(colors.face, colors.edge, 0.12f)).SetRaycastTarget(false);
    if (band) {
        Object& gloss = Child(face, "Gloss");
        // Only size.y is read. The rim, face and band follow the root's width through their
        // anchors, so a caller may pass a provisional width and resize the root later.
        const float height = size.y * kGlossHeight, inset = size.y * kGlossInset;
        RectOf(gloss)
            .SetAnchors({0, 1}, {1, 1})
            .SetPivot({0.5f, 1})
            .SetOffsets({inset, -size.y * kGlossTop - height}, {-inset, -size.y * kGlossTop});
        Shape(gloss, colors.highlight, height * 0.5f)
            .SetGradient(WithAlpha(colors.highlight, 0.55f))
            .SetRaycastTarget(false);
    }
    return face;
}

}  // namespace

// With an unset place only the size is applied, which suits a child that a layout positions, such
// as a popup's button row.
Object& MakeControl(Object& parent, std::string name, const Place& at, glm::vec2 size) {
    Object& object = Object::Create(std::move(name), &parent);
    Apply(RectOf(object), at, size);
    return object;
}

// Builds the pill at a provisional width, measures the icon and label, then sets the real width on
// the root. The parts inside are stretched, so they follow without being rebuilt.
Button& PillButton(Object& parent, std::string name, const PillOptions& options) {
    const Theme& theme = CurrentTheme();
    const ToneColors& colors = theme.Colors(options.tone);
    const float height = options.height > 0 ? options.height : theme.pillHeight;
    const float fontSize = options.fontSize > 0 ? options.fontSize : theme.buttonTextSize;
    Object& root = MakeControl(parent, std::move(name), options.at, {height * 2, height});

    // The touch area is the whole pill; the shadow goes first so that everything stands on it.
    Shadow(root, height * 0.5f, 0.6f);
    // A fully transparent panel on the root takes the touches, because the rim, face and gloss
    // have theirs turned off.
    auto& hit = root.AddComponent<Panel>();
    hit.SetRadius(height * 0.5f).SetColor({0, 0, 0, 0});
    Object& face = RaisedFace(root, colors, {height * 2, height}, height * 0.5f, true);
    if (options.shine) face.AddComponent<Shine>().SetCornerRadius(height * 0.5f);

    // Placed in the face rather than the root, so the label is centred on the face and not on face
    // plus rim.
    Object& content = Child(face, "Content");
    RectOf(content).Stretch();
    content.AddComponent<HorizontalLayout>().SetAlignment(ChildAlignment::Center).SetSpacing(height * kIconGap);
    float contentWidth = 0;
    if (!options.icon.empty()) {
        // The icon's box is a quarter wider than tall, leaving room for wide icons; the same 1.25
        // must be used in the width sum below. At height 128 the icon and its gap add 100.5.
        Icon(content, "Icon", options.icon, glm::vec2(height * kIconShare * 1.25f, height * kIconShare), colors.ink);
        contentWidth += height * (kIconShare * 1.25f + kIconGap);
    }
    Object& labelObject = Child(content, "Label");
    // The width of 10 is a placeholder, since the text fits its own width.
    RectOf(labelObject).SetSizeDelta({10, height - theme.edgeDepth});
    auto& label = MakeText(labelObject, options.text, fontSize, colors.ink);
    label.SetWrap(false).SetFitWidth(true);
    label.SetShadow(TextShadowStyle{WithAlpha(colors.edge, 0.45f), {0, -4}, 3});
    // Measured only after font, size, text and wrapping are set, as the sum decides the pill's
    // width.
    contentWidth += label.PreferredWidth();

    // A label 200 wide without an icon, at height 128, gives 200 + 2 * 79.36 = 358.72. A width
    // from the options replaces the sum, even if the text needs more.
    const float width = options.width > 0 ? options.width : contentWidth + height * kPillPadding * 2;
    // A pill at a side edge is widened by its overhang, so the part on screen keeps the asked
    // width: 300 with an overhang of 44 becomes 344. The comparison counts as 0 for a centred
    // pivot, whose x offset is a plain shift and must not widen the pill.
    RectOf(root).SetSize(
        {width + (options.at.set ? std::abs(options.at.offset.x) * (options.at.pivot.x != 0.5f) : 0), height});
    auto& button = root.AddComponent<Button>();
    // A pill tucked past a screen edge keeps its label in the part that shows.
    if (options.at.set && options.at.pivot.x != 0.5f) {
        // RightEdge gives a positive offset and LeftEdge a negative one, so the amount is taken
        // without sign and the pivot picks the side to trim.
        const float tucked = std::abs(options.at.offset.x);
        RectOf(content).SetOffsets({options.at.pivot.x > 0.5f ? 0 : tucked, 0},
                                   {options.at.pivot.x > 0.5f ? -tucked : 0, 0});
    }
    return button;
}

Button& IconButton(Object& parent, std::string name, const IconButtonOptions& options) {
    const Theme& theme = CurrentTheme();
    const ToneColors& colors = theme.Colors(options.tone);
    const float size = options.size > 0 ? options.size : theme.iconButtonSize;
    Object& root = MakeControl(parent, std::move(name), options.at, {size, size});
    Shadow(root, size * 0.5f, 0.5f);
    Shape(root, colors.face, size * 0.5f).SetGradient(Mix(colors.face, colors.edge, 0.35f));
    Icon(root, "Icon", options.icon, glm::vec2(size * kRoundIconShare), colors.ink);
    return root.AddComponent<Button>();
}

Button& BigRoundButton(Object& parent, std::string name, const BigRoundOptions& options) {
    const Theme& theme = CurrentTheme();
    const ToneColors& colors = theme.Colors(options.tone);
    const float size = options.size > 0 ? options.size : theme.bigButtonSize;
    // The extra edgeDepth in height keeps the face round. With size 240 the root is 240 x 254, and
    // the face, lifted by 14, is 240 x 240.
    Object& root = MakeControl(parent, std::move(name), options.at, {size, size + theme.edgeDepth});
    Shadow(root, size * 0.5f, 0.8f);
    root.AddComponent<Panel>().SetRadius(size * 0.5f).SetColor({0, 0, 0, 0});
    Object& face = RaisedFace(root, colors, {size, size}, size * 0.5f, false);
    Icon(face, "Icon", options.icon, glm::vec2(size * 0.42f), colors.ink);
    return root.AddComponent<Button>();
}

// Touches are left on for the card's image, and its radius is shared with the shadow so that their
// corners match.
Image& Card(Object& parent, std::string name, const CardOptions& options) {
    const Theme& theme = CurrentTheme();
    const float radius = options.radius > 0 ? options.radius : theme.cardRadius;
    Object& root = MakeControl(parent, std::move(name), options.at, options.size);
    if (options.shadow) Shadow(root, radius);
    return Shape(root, Or(options.color, theme.card), radius);
}

namespace {

// Shared by titles and labels, which differ only in default size and colour. Without a width the
// object starts 1 unit wide, since the real width is known only once the text is made.
Text& MakeHeading(Object& parent, std::string name, const TextOptions& options, float size, glm::vec4 color) {
    Object& object = MakeControl(parent, std::move(name), options.at, {std::max(options.width, 1.0f), size * 1.4f});
    auto& text = MakeText(object, options.text, size, color);
    text.SetAnchor(options.anchor);
    if (options.width <= 0) {
        text.SetWrap(false).SetFitWidth(true);
        // Two spare units beyond the measured width leave the line some slack.
        RectOf(object).SetWidth(text.PreferredWidth() + 2);
    }
    // A given height wins. Otherwise text with a width grows with its wrapped lines, and one-line
    // text keeps the 1.4 * size set at creation, 117.6 for a size of 84.
    if (options.height > 0)
        RectOf(object).SetHeight(options.height);
    else if (options.width > 0)
        text.SetFitHeight(true);
    return text;
}

}  // namespace

Text& Title(Object& parent, std::string name, const TextOptions& options) {
    const Theme& theme = CurrentTheme();
    return MakeHeading(parent, std::move(name), options, options.size > 0 ? options.size : theme.titleSize,
                       Or(options.color, theme.title));
}

Text& Label(Object& parent, std::string name, const TextOptions& options) {
    const Theme& theme = CurrentTheme();
    return MakeHeading(parent, std::move(name), options, options.size > 0 ? options.size : theme.labelSize,
                       Or(options.color, theme.label));
}

// Values outside 0 to 1 are clamped. The running tween is killed first, or it would go on writing
// its own values over the new one.
Progress& Progress::SetValue(float value, float seconds) {
    value = std::clamp(value, 0.0f, 1.0f);
    _tween.Kill();
    if (seconds <= 0) {
        Show(value);
    } else {
        // Starts from the value shown now, so a change in mid-move goes on from there without a
        // jump. The engine:: prefix is needed because the member Value hides the tween function of
        // that name.
        _tween = engine::Value<float>(
            Token(), [this] { return _value; }, [this](float v) { Show(v); }, value, seconds);
    }
    return *this;
}

// Every change of the value passes through here, from a tween step or at once. Without a fill the
// value is still stored, just not drawn.
void Progress::Show(float value) {
    _value = value;
    if (!fill) return;
    // The fill never gets shorter than its own height, so that its round end stays round.
    auto& rect = RectOf(fill->GetObject());
    // Read again on every call, so a resized bar is right from the next change of value.
    const float width = RectOf(GetObject()).Size().x, height = RectOf(GetObject()).Size().y;
    // On a 700 x 56 bar, 0.5 gives 350, while 0.05 would give 35 and is held at 56. The y of 0
    // means the full height of the bar, as the fill's anchors span it.
    rect.SetSizeDelta({std::max(height, width * value), 0});
    // At zero the shortest fill would still show as a round blob, so it is made invisible instead.
    fill->SetAlpha(value > 0 ? 1.0f : 0.0f);
}

Progress& ProgressBar(Object& parent, std::string name, const ProgressOptions& options) {
    const Theme& theme = CurrentTheme();
    const float radius = options.height * 0.5f;
    Object& root = MakeControl(parent, std::move(name), options.at, {options.width, options.height});
    Shape(root, theme.track, radius).SetRaycastTarget(false);
    auto& progress = root.AddComponent<Progress>();
    Object& fill = Child(root, "Fill");
    // Anchored and pivoted on the left side, so a change of width moves only the right end.
    RectOf(fill).SetAnchors({0, 0}, {0, 1}).SetPivot({0, 0.5f});
    progress.fill = &Shape(fill, theme.Colors(options.tone).face, radius);
    progress.fill->SetRaycastTarget(false);
    if (!options.badgeIcon.empty()) {
        const float size = options.height * 2.1f;
        Object& badge = Child(root, "Badge");
        // Centred on the bar's right end and pushed out by a tenth of its size: for a height of 56
        // the badge is 117.6 wide and moved 11.8.
        RectOf(badge).SetAnchors({1, 0.5f}).SetSizeDelta({size, size}).SetAnchoredPosition({size * 0.1f, 0});
        Shape(badge, theme.trackEnd, size * 0.5f).SetRaycastTarget(false);
        Object& inner = Child(badge, "Inner");
        // The inset leaves a ring of the outer disc's colour around the badge.
        RectOf(inner).Stretch(size * 0.06f);
        progress.badge = &Shape(inner, theme.badge, size * 0.5f);
        progress.badge->SetRaycastTarget(false);
        Icon(inner, "Icon", options.badgeIcon, glm::vec2(size * 0.62f), {1, 1, 1, 1});
    }
    // Comes after the fill is assigned; earlier, the value would be stored but the fill never
    // sized.
    progress.SetValue(options.value);
    return progress;
}

Image& Backdrop(Object& parent, std::string name, const BackdropOptions& options) {
    const Theme& theme = CurrentTheme();
    Object& object = Child(parent, std::move(name));
    RectOf(object).Stretch();
    auto& image = object.AddComponent<Image>();
    // The dimmer stays a raycast target, which keeps touches from the screen under a popup. The
    // plain gradient gives that up.
    if (options.dim) {
        image.SetGradient(theme.dimmerBottom).SetColor(theme.dimmerTop);
    } else {
        image.SetGradient(theme.backdropBottom).SetColor(theme.backdropTop).SetRaycastTarget(false);
    }
    return image;
}

// Changes this swatch alone and raises no event. In a palette where one colour is chosen, the
// caller has to deselect the previous one.
ColorSwatch& ColorSwatch::SetSelected(bool selected) {
    _selected = selected;
    if (ring) ring->GetObject().SetActive(selected);
    return *this;
}

ColorSwatch& Swatch(Object& parent, std::string name, const SwatchOptions& options) {
    const float size = options.size;
    Object& root = MakeControl(parent, std::move(name), options.at, {size, size});
    const glm::vec4 color = options.color;
    Object& ringObject = Child(root, "Ring");
    // At size 112 the ring is 150 across, so it stands 19 units out from the ball on all sides.
    // The radius of 0.67 is half of the 1.34.
    RectOf(ringObject).SetSizeDelta(glm::vec2(size * 1.34f));
    auto& ring = Shape(ringObject, Mix(color, {1, 1, 1, 1}, 0.1f), size * 0.67f);
    ring.SetRing(size * 0.075f).SetRaycastTarget(false);
    Object& ball = Child(root, "Ball");
    RectOf(ball).Stretch();
    // Replaces the theme's shadow colour with a dark, thin version of the ball's own, so the ball
    // seems to tint the ground.
    Shadow(ball, size * 0.5f, 0.28f).SetColor(WithAlpha(Mix(color, {0, 0, 0, 1}, 0.4f), 0.35f));
    // The ball is the one shape of the swatch not closed to raycasts: the ring, shade and lights
    // are, and the root has no image.
    Shape(ball, Mix(color, {1, 1, 1, 1}, 0.18f), size * 0.5f).SetGradient(Mix(color, {0, 0, 0, 1}, 0.08f));
    // A rim of shade low on the ball, and a soft spot of light high on it.
    Object& shade = Child(ball, "Shade");
    RectOf(shade).Stretch();
    Shape(shade, WithAlpha(Mix(color, {0, 0, 0, 1}, 0.25f), 0.3f), size * 0.5f)
        .SetRing(size * 0.05f)
        .SetRaycastTarget(false);
    Object& gloss = Child(ball, "Gloss");
    // Up and to the left of the centre; the faint dot lies opposite, down and to the right, as if
    // light came through the ball.
    RectOf(gloss).SetSizeDelta({size * 0.3f, size * 0.17f}).SetAnchoredPosition({-size * 0.13f, size * 0.22f});
    Shape(gloss, {1, 1, 1, 0.62f}, size * 0.085f).SetSoftness(size * 0.1f).SetRaycastTarget(false);
    Object& dot = Child(ball, "Dot");
    RectOf(dot).SetSizeDelta(glm::vec2(size * 0.1f)).SetAnchoredPosition({size * 0.2f, -size * 0.22f});
    Shape(dot, {1, 1, 1, 0.35f}, size * 0.05f).SetSoftness(size * 0.04f).SetRaycastTarget(false);

    auto& swatch = root.AddComponent<ColorSwatch>();
    swatch._color = color;
    // Must be set before SetSelected, which skips a null ring; an unselected swatch would then
    // keep its ring showing.
    swatch.ring = &ring;
    swatch.SetSelected(options.selected);
    return swatch;
}

// The size is fixed at 150 x 86. The knob is 70 across, which leaves 8 units of track above and
// below it.
Toggle& ToggleSwitch(Object& parent, std::string name, const ToggleOptions& options) {
    const Theme& theme = CurrentTheme();
    const glm::vec2 size{150, 86};
    Object& root = MakeControl(parent, std::move(name), options.at, size);
    auto& track = Shape(root, theme.track, size.y * 0.5f);
    Object& knobObject = Child(root, "Knob");
    const float knob = size.y - 16;
    RectOf(knobObject).SetAnchors({0, 0.5f}).SetSizeDelta({knob, knob});
    Shadow(knobObject, knob * 0.5f, 0.2f);
    Shape(knobObject, {1, 1, 1, 1}, knob * 0.5f).SetRaycastTarget(false);
    auto& toggle = root.AddComponent<Toggle>();
    const glm::vec4 on = theme.Colors(options.tone).face, off = theme.track;
    // Knob centres measured from the track's left side, with the same 8 units at the ends: 43 when
    // off and 107 when on.
    const float offX = 8 + knob * 0.5f, onX = size.x - 8 - knob * 0.5f;
    // Copied into the subscription below and run long after this function returns. The track and
    // knob are held by reference to the objects themselves, the colours and positions by value, so
    // no local is left dangling.
    auto show = [&track, &knobObject, on, off, onX, offX](bool isOn, float seconds) {
        track.SetColor(isOn ? on : off);
        auto& rect = RectOf(knobObject);
        const float to = isOn ? onX : offX;
        if (seconds <= 0) {
            rect.SetAnchoredPosition({to, 0});
            return;
        }
        // Only the knob slides; the track has already taken its new colour. The unscaled tween
        // doesn't depend on the game's time scale.
        Value<float>(
            knobObject.Token(), [&rect] { return rect.AnchoredPosition().x; },
            [&rect](float x) {
                rect.SetAnchoredPosition({x, 0});
            },
            to, seconds)
            .SetUnscaled();
    };
    // The first state is set and drawn before the subscription, so a switch that starts on appears
    // that way without sliding.
    toggle.SetIsOn(options.on, false);
    show(options.on, 0);
    toggle.Changed.Subscribe(toggle, [show](bool isOn) { show(isOn, kKnobTravelTime); });
    return toggle;
}

// Listeners hear the choice before the fade begins, and the popup must still exist when they
// return because Close uses it. A listener may call Close itself; the second call then returns at
// once.
void PopupCard::Choose(int index) {
    if (_closing) return;
    Chosen.Raise(index);
    Close();
}

// Can be called directly, and then raises no Chosen. The flag is set first, so a second call can't
// start another fade or destroy the object twice.
void PopupCard::Close() {
    if (_closing) return;
    _closing = true;
    auto* group = GetObject().GetComponent<CanvasGroup>();
    if (!group) group = &GetObject().AddComponent<CanvasGroup>();
    // Cuts off input for the 0.16 seconds of the fade, while the buttons are still visible.
    group->SetInteractable(false);
    // Fades from the current alpha, and the object is destroyed only when the tween has ended.
    Value<float>(
        Token(), [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, kFadeTime)
        .SetUnscaled()
        .Then([this] { Object::Destroy(GetObject()); });
}

// The root spans the parent and holds the dimmer and then the card, in that order so that the card
// lies on top. The canvas group sits on the root, so Close fades both together.
PopupCard& Popup(Object& parent, std::string name, const PopupOptions& options) {
    const Theme& theme = CurrentTheme();
    Object& root = Child(parent, std::move(name));
    RectOf(root).Stretch();
    root.AddComponent<CanvasGroup>();
    Backdrop(root, "Dimmer", {.dim = true});
    auto& popup = root.AddComponent<PopupCard>();

    // The height of 400 is only a start; the column fits the card to its contents.
    auto& card = Card(root, "Card", {.at = Middle(), .size = {options.width, 400}});
    Object& cardObject = card.GetObject();
    auto& column = cardObject.AddComponent<VerticalLayout>();
    column.SetPadding({70, 70, 90, 80}).SetSpacing(44).SetAlignment(ChildAlignment::Top).SetFitContent(true);
    // The 140 is the column's left and right padding, 70 each, and must change with it. The
    // default width of 940 leaves 800 for the text and the button row.
    const float inner = options.width - 140;
    Title(cardObject, "Title", {.text = options.title, .width = inner});
    if (!options.body.empty()) Label(cardObject, "Body", {.text = options.body, .width = inner});
    // With no buttons the row is left out, or it would take up its height and a spacing in the
    // column.
    if (!options.buttons.empty()) {
        Object& row = MakeControl(cardObject, "Buttons", {}, {inner, theme.pillHeight});
        row.AddComponent<HorizontalLayout>().SetSpacing(36).SetAlignment(ChildAlignment::Center);
        for (size_t i = 0; i < options.buttons.size(); ++i) {
            const PopupButton& entry = options.buttons[i];
            auto& button = PillButton(row, "Button" + std::to_string(i),
                                      {.text = entry.text, .tone = entry.tone, .icon = entry.icon});
            // Copied into the handler, since the loop's counter moves on before any tap.
            const int index = static_cast<int>(i);
            button.OnTap(popup, [&popup, index] { popup.Choose(index); });
            // Stored in creation order, so ButtonAt(i) is the button that raises Chosen with i.
            popup._buttons.push_back(&button);
        }
    }
    if (options.closeButton) {
        // The centre is 40 in from the corner and the radius 48, so the button sticks out 8 units
        // past the card's top and right sides.
        auto& close = IconButton(cardObject, "Close", {.icon = "ui/close.svg", .at = TopRight(40, 40), .size = 96});
        // Keeps the column from stacking the button below the other contents and undoing its
        // corner place.
        close.GetObject().AddComponent<LayoutIgnore>();
        close.OnTap(popup, [&popup] { popup.Choose(-1); });
    }
    // Pops in: a little small and clear, then its size.
    cardObject.GetTransform().SetLocalScale(glm::vec3(0.85f));
    // OutBack overshoots full size a little before settling. Only the card is scaled; the dimmer
    // covers the screen from the start.
    Scale(cardObject, 1.0f, kPopTime).SetEase(Ease::OutBack).SetUnscaled();
    return popup;
}

}  // namespace engine::ui
