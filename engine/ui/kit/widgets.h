#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/place.h"
#include "engine/ui/kit/theme.h"
#include "engine/ui/text.h"

// The widget kit: each function makes a widget under a parent from the theme and returns its main component,
// so that calls chain:
//
//     hud.Next = PillButton(root, "Next", {.text = "NEXT", .tone = Tone::Go, .at = RightEdge(790)})
//                    .OnTap(hud, &UIIngame::OnNextButton);
//
// Sizes and places are canvas units (a screen is at least 1125 x 2436), y counted from the parent's top.

namespace engine::ui {

// A new object with a rectangle under a parent.
Object& MakeControl(Object& parent, std::string name, const Place& at, glm::vec2 size);

struct PillOptions {
    std::string text;
    Tone tone = Tone::Go;
    Place at;
    std::string icon;  // before the text ("ui/play.svg")
    float width = 0;   // 0: fits the text
    float height = 0;  // 0: the theme's
    float fontSize = 0;
    bool shine = false;
};
// A pill-shaped button: a lighter band across its top, a darker rim below, a soft shadow.
Button& PillButton(Object& parent, std::string name, const PillOptions& options);

struct IconButtonOptions {
    std::string icon;
    Place at;
    Tone tone = Tone::Neutral;
    float size = 0;  // 0: the theme's
};
// A round button with an icon (menu, restart, close).
Button& IconButton(Object& parent, std::string name, const IconButtonOptions& options);

struct BigRoundOptions {
    std::string icon = "ui/drop.svg";
    Place at;
    Tone tone = Tone::Primary;
    float size = 0;
};
// The big round action button, standing on its rim.
Button& BigRoundButton(Object& parent, std::string name, const BigRoundOptions& options);

struct CardOptions {
    Place at;
    glm::vec2 size{900, 600};
    float radius = 0;     // 0: the theme's
    glm::vec4 color{-1};  // negative: the theme's card colour
    bool shadow = true;
};
// A white rounded panel with a soft shadow; put its contents under its object.
Image& Card(Object& parent, std::string name, const CardOptions& options);

struct TextOptions {
    std::string text;
    Place at;
    float width = 0;   // 0: fits the text on one line
    float height = 0;  // 0: fits the lines
    float size = 0;    // 0: the theme's
    TextAnchor anchor = TextAnchor::Center;
    glm::vec4 color{-1};  // negative: the theme's
};
// Dark bold headings and grey-lavender labels. A label given a width wraps.
Text& Title(Object& parent, std::string name, const TextOptions& options);
Text& Label(Object& parent, std::string name, const TextOptions& options);

// A bar filled from the left, with a round badge at its end.
class Progress final : public Component {
public:
    float Value() const { return _value; }
    // Moves the fill there over the given time (0: at once).
    Progress& SetValue(float value, float seconds = 0);

    Image* fill = nullptr;
    Image* badge = nullptr;

private:
    void Show(float value);
    float _value = 0;
    Tween _tween;
};

struct ProgressOptions {
    Place at;
    float width = 700;
    float height = 56;
    float value = 0;
    std::string badgeIcon = "ui/syringe.svg";  // empty: no badge
    Tone tone = Tone::Primary;
};
Progress& ProgressBar(Object& parent, std::string name, const ProgressOptions& options);

struct BackdropOptions {
    bool dim = false;  // a dimmer over what is below (it takes the touches) rather than the screen's gradient
};
// Fills its parent: the lavender gradient of the screens, or the dimmer under a popup.
Image& Backdrop(Object& parent, std::string name, const BackdropOptions& options = {});

// A glossy colour ball; the selected one wears a ring.
class ColorSwatch final : public Button {
public:
    glm::vec4 SwatchColor() const { return _color; }
    bool Selected() const { return _selected; }
    ColorSwatch& SetSelected(bool selected);

    Image* ring = nullptr;

private:
    friend ColorSwatch& Swatch(Object&, std::string, const struct SwatchOptions&);
    glm::vec4 _color{1};
    bool _selected = false;
};

struct SwatchOptions {
    glm::vec4 color{1};
    Place at;
    float size = 112;
    bool selected = false;
};
ColorSwatch& Swatch(Object& parent, std::string name, const SwatchOptions& options);

struct ToggleOptions {
    Place at;
    bool on = false;
    Tone tone = Tone::Go;
};
// A switch: a pill track with a knob that slides to the side it is on.
Toggle& ToggleSwitch(Object& parent, std::string name, const ToggleOptions& options);

struct PopupButton {
    std::string text;
    Tone tone = Tone::Go;
    std::string icon;
};
struct PopupOptions {
    std::string title;
    std::string body;
    std::vector<PopupButton> buttons;
    bool closeButton = true;
    float width = 940;
};
// A card over a dimmer, with a title, body text and a row of buttons; it pops in, and closes itself when
// one is tapped (raising Chosen with its index, or -1 for the close button).
class PopupCard final : public Component {
public:
    Event<int> Chosen;

    Button& ButtonAt(int index) const { return *_buttons.at(index); }
    // Fades out and is destroyed.
    void Close();

private:
    friend PopupCard& Popup(Object&, std::string, const PopupOptions&);
    void Choose(int index);
    std::vector<Button*> _buttons;
    bool _closing = false;
};
PopupCard& Popup(Object& parent, std::string name, const PopupOptions& options);

}  // namespace engine::ui
