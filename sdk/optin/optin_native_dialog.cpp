/*
 * Builds a system-style alert in code, on a root object and canvas of its own, and hands the
 * user's choice to a callback. Show removes any earlier dialog, creates the texts, measures them,
 * sizes the sheet to fit and then adds the button rows. Each button leads to Choose, which accepts
 * one choice, closes the dialog and then runs the callback. A file-wide reference remembers the
 * latest dialog, so that Show can replace it and Current can find it.
 */
#include "sdk/optin/optin_native_dialog.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kivra {
namespace {

using namespace engine::ui;
using engine::Object;

// The look of the system's alerts, not the game's: it must read as the device asking.
constexpr glm::vec4 kSheet{0.96f, 0.96f, 0.97f, 0.98f};
constexpr glm::vec4 kInk{0.05f, 0.05f, 0.07f, 1};
constexpr glm::vec4 kHairline{0.24f, 0.24f, 0.26f, 0.29f};
constexpr glm::vec4 kAction{0.0f, 0.478f, 1.0f, 1};
constexpr glm::vec4 kShade{0, 0, 0, 0.4f};
constexpr float kWidth = 810, kRadius = 44, kPadding = 56, kRowHeight = 132;
constexpr float kTitleSize = 52, kMessageSize = 40, kButtonSize = 52;

// Nothing here clears this reference when a dialog closes; Current relies on it testing false once
// the dialog is gone.
engine::Ref<OptinNativeDialog> gCurrent;

// Makes an object that exactly fills the given fraction of its parent. Where both anchors share a
// coordinate, as for the divider lines, that side has no size until the caller sets one.
Object& Plain(Object& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    auto& object = engine::Object::Create(std::move(name), &parent);
    RectOf(object).SetAnchors(anchorMin, anchorMax).SetSizeDelta({0, 0});
    return object;
}

Button& ActionButton(Object& parent, std::string name, const std::string& text, bool bold, glm::vec2 min,
                     glm::vec2 max) {
    auto& object = Plain(parent, std::move(name), min, max);
    // The panel is fully clear, so only the label's text is seen on the sheet.
    object.AddComponent<Panel>().SetColor({1, 1, 1, 0});
    auto& label = Title(object, "Label", {.text = text, .at = Middle(), .size = kButtonSize, .color = kAction});
    if (!bold) label.SetFonts(engine::FontChain::Default(engine::FontWeight::Regular));
    return object.AddComponent<Button>();
}

}  // namespace

OptinNativeDialog* OptinNativeDialog::Current() {
    return gCurrent ? gCurrent.Get() : nullptr;
}

void OptinNativeDialog::Show(const Options& options, std::function<void(bool)> onChoice) {
    // The old dialog goes at once, before the new one is built. Its callback is dropped without
    // being called, so a caller whose dialog is replaced gets no answer.
    if (auto* old = Current()) engine::Object::DestroyImmediate(old->GetObject());
    auto& root = engine::Object::Create("OptinNativeDialog");
    root.DontDestroyOnLoad();
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    root.AddComponent<GraphicRaycaster>();
    auto& dialog = root.AddComponent<OptinNativeDialog>();
    dialog._onChoice = std::move(onChoice);
    gCurrent = engine::Ref<OptinNativeDialog>(dialog);

    auto& shade = Plain(root, "Shade", {0, 0}, {1, 1});
    shade.AddComponent<Panel>().SetColor(kShade);

    // Out-of-range counts are pulled in: 5 shows two buttons, -1 shows none. The vertical option
    // matters only with two.
    const int buttons = std::clamp(options.buttons, 0, 2);
    const bool stacked = options.vertical && buttons == 2;
    const float inner = kWidth - 2 * kPadding;
    // The height of 400 is provisional; the real one is set below, once the texts have been
    // measured at their wrapping width.
    auto& sheet = Card(root, "Sheet", {.at = Middle(), .size = {kWidth, 400}, .radius = kRadius, .color = kSheet});
    auto& face = sheet.GetObject();
    dialog.title = &Title(face, "Title",
                          {.text = options.title, .at = Centre(0), .width = inner, .size = kTitleSize, .color = kInk});
    dialog.message =
        &Label(face, "Message",
               {.text = options.message, .at = Centre(0), .width = inner, .size = kMessageSize, .color = kInk});
    dialog.message->SetFonts(engine::FontChain::Default(engine::FontWeight::Regular));
    // Title and message stack from the top; the buttons' rows follow under a hairline.
    const float titleHeight = dialog.title->ContentHeight(), messageHeight = dialog.message->ContentHeight();
    // A title 60 high and a message 100 high give 56 + 60 + 24 + 100 + 56 = 296. One row of
    // buttons makes the sheet 428 high, two stacked rows 560.
    const float textHeight = kPadding + titleHeight + 24 + messageHeight + kPadding;
    // Positions are for the texts' centres and count downwards as negative: in that example the
    // title sits at -86 and the message at -190.
    RectOf(dialog.title->GetObject()).SetAnchoredPosition({0, -(kPadding + titleHeight * 0.5f)});
    RectOf(dialog.message->GetObject()).SetAnchoredPosition({0, -(kPadding + titleHeight + 24 + messageHeight * 0.5f)});
    const int rows = buttons == 0 ? 0 : (stacked ? 2 : 1);
    const float height = textHeight + rows * kRowHeight;
    RectOf(face).SetSize({kWidth, height});

    // With no buttons there is nothing to call Choose, so the dialog stays until it is replaced or
    // its object is destroyed.
    if (rows > 0) {
        auto& bar = Plain(face, "Buttons", {0, 0}, {1, 0});
        // The pivot at the bottom edge makes the bar grow upwards from the foot of the sheet.
        RectOf(bar).SetPivot({0.5f, 0}).SetSizeDelta({0, rows * kRowHeight});
        auto& line = Plain(bar, "Hairline", {0, 1}, {1, 1});
        RectOf(line).SetSizeDelta({0, 2});
        line.AddComponent<Panel>().SetColor(kHairline);
        if (buttons == 1) {
            ActionButton(bar, "DialogYes", options.yes, true, {0, 0}, {1, 1}).OnTap(dialog, [&dialog] {
                dialog.Choose(true);
            });
        } else if (stacked) {
            auto& middle = Plain(bar, "Divider", {0, 0.5f}, {1, 0.5f});
            RectOf(middle).SetSizeDelta({0, 2});
            middle.AddComponent<Panel>().SetColor(kHairline);
            // Stacked, Yes takes the upper half and No the lower; side by side, No is on the left
            // and Yes on the right.
            ActionButton(bar, "DialogYes", options.yes, true, {0, 0.5f}, {1, 1}).OnTap(dialog, [&dialog] {
                dialog.Choose(true);
            });
            ActionButton(bar, "DialogNo", options.no, false, {0, 0}, {1, 0.5f}).OnTap(dialog, [&dialog] {
                dialog.Choose(false);
            });
        } else {
            auto& middle = Plain(bar, "Divider", {0.5f, 0}, {0.5f, 1});
            RectOf(middle).SetSizeDelta({2, 0});
            middle.AddComponent<Panel>().SetColor(kHairline);
            ActionButton(bar, "DialogNo", options.no, false, {0, 0}, {0.5f, 1}).OnTap(dialog, [&dialog] {
                dialog.Choose(false);
            });
            ActionButton(bar, "DialogYes", options.yes, true, {0.5f, 0}, {1, 1}).OnTap(dialog, [&dialog] {
                dialog.Choose(true);
            });
        }
    }
    // The system's alerts pop in slightly large.
    face.GetTransform().SetLocalScale(glm::vec3(1.1f));
    // Unscaled time lets the pop finish even while the game's time is paused.
    engine::Scale(face, 1.0f, 0.2f).SetUnscaled();
}

void OptinNativeDialog::Choose(bool choice) {
    // A second tap can arrive before the object is gone, so only the first one counts.
    if (_chosen) return;
    _chosen = true;
    // The callback is moved out first because the dialog owns it, and it runs last so that it may
    // open another dialog.
    auto onChoice = std::move(_onChoice);
    engine::Object::Destroy(GetObject());
    if (onChoice) onChoice(choice);
}

}  // namespace kivra
