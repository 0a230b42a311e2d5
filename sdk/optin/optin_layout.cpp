/*
 * Fills and runs the screens of the tracking warm-up popup: texts, button labels, icons, the
 * delayed X, the tap game and the answer animations. The base layout reads the running test's
 * config through its controller, does nothing much when there is none, and hands the player's
 * answer back through the Report methods. Type 1 builds on it: Refresh puts the widgets back to a
 * neutral look, applies the test's extras in list order and writes the texts last, because the
 * mode flags that the extras set decide which buttons those texts use. After that, Yes and No
 * either step through follow-up texts, play a feedback animation that reports when it ends, or
 * report at once. Widgets are optional for the most part, so null checks stand before their use.
 */
#include "sdk/optin/optin_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "platform/http/address_opener.h"
#include "sdk/optin/optin_particles.h"

namespace kivra {
namespace {

struct IconToken {
    std::string_view token, picture;
};
// A description that consists of one of these tokens is replaced by its picture. A new picture
// needs just a row here, as IconForToken walks the whole table.
constexpr IconToken kIconTokens[] = {
    {"$ICON_COW", "optin/cow.svg"},
    {"$ICON_EARTH", "optin/earth.svg"},
    {"$ICON_APPLEVSANDROID", "optin/phones.svg"},
    {"$ICON_USAFLAG", "optin/flag.svg"},
    {"$ICON_ROSE", "optin/rose.svg"},
    {"$ICON_VIOLET", "optin/violet.svg"},
    {"$ICON_SUGAR", "optin/sugar.svg"},
    {"$ICON_HEART", "optin/heart.svg"},
};

// One beat shrinks to 95 percent in 0.4 and grows back in 0.4, so it takes 0.8 in all.
constexpr float kPulseScale = 0.95f, kPulseTime = 0.4f;
// Type 1's own colours: blue labels on quiet buttons, a brighter blue face for a highlighted Yes.
constexpr glm::vec4 kLabelBlue{48 / 255.f, 123 / 255.f, 246 / 255.f, 1};
constexpr glm::vec4 kHighlight{75 / 255.f, 163 / 255.f, 252 / 255.f, 1};
// Fully transparent, so the overlay on Yes can't be seen until HighlightedYes gives it the
// highlight colour.
constexpr glm::vec4 kYesFace{0, 0, 0, 0};
// The title's top when a picture takes the description's place.
constexpr float kIconTitleTop = 170;
constexpr std::string_view kPensive = "optin/pensive.svg", kHappy = "optin/happy.svg",
                           kPlayBadge = "optin/play_badge.svg";

// Switches the component's whole object, so whatever else sits on that object is hidden or shown
// with it. A null component is skipped, which lets callers pass widgets that a layout doesn't
// have.
template <class C>
void Show(C* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

}  // namespace

// Option 1 is Yes and option 0 is No. The first match wins when several buttons share an option,
// and null means the test has no such button. The pointer leads into the config, so it must not
// outlive it.
const optin::DataButton* FindButton(const optin::OptinConfig& config, std::int64_t option) {
    for (const auto& button : config.data().buttons())
        if (button.option() == option) return &button;
    return nullptr;
}

// Collects pointers into the config, so they hold only as long as it does. An empty result means
// there is no follow-up of this type.
std::vector<const optin::DataExtra*> ExtrasOfKind(const optin::OptinConfig& config, std::string_view type) {
    std::vector<const optin::DataExtra*> extras;
    for (const auto& extra : config.data().extras())
        if (extra.type() == type) extras.push_back(&extra);
    // The sort must be stable: extras with equal order values keep the sequence they have in the
    // config. Orders 2, 1, 1 come out as the second, the third and then the first entry.
    std::stable_sort(extras.begin(), extras.end(),
                     [](const optin::DataExtra* a, const optin::DataExtra* b) { return a->order() < b->order(); });
    return extras;
}

// The whole description has to equal the token: "$ICON_COW" gives the cow picture, while the same
// token inside a longer sentence gives an empty string, and the text is then shown as it is.
std::string IconForToken(std::string_view description) {
    for (const auto& icon : kIconTokens)
        if (icon.token == description) return std::string(icon.picture);
    return {};
}

void OpenTitleLink(std::string_view url) {
    engine::LogInfo("Opt-in popup link {}", url);
    platform::OpenAddress(url);
}

// --- what every layout shares

void OptinLayout::Start() {
    // A layout that has to wait for something else before it fills itself can answer false here
    // and call Refresh later.
    if (RefreshesAtStart()) Refresh();
}

const optin::OptinConfig* OptinLayout::Config() const {
    return Ui() ? Ui()->GetConfig() : nullptr;
}

// False without a controller, so a caller that got true may use Ui() directly, as the particle
// branch of OnOptionYes does.
bool OptinLayout::Has(Extras extra) const {
    return Ui() && Ui()->HasExtra(extra);
}

const optin::DataExtra* OptinLayout::Extra(Extras extra) const {
    return Ui() ? Ui()->GetExtraData(extra) : nullptr;
}

void OptinLayout::SetLabel(engine::ui::Text* label, std::string_view text) {
    if (label) label->SetText(text);
}

// Passing -1 selects the test's own text; another id selects a follow-up text. On a missing config
// or text it returns null before it touches a label, so the previous texts stay on screen.
const optin::OptinText* OptinLayout::FillTexts(std::int64_t textId) {
    const auto* config = Config();
    if (!config) return nullptr;
    if (textId == -1) textId = config->data().text_id();
    const auto* text = Ui()->GetText(textId);
    if (!text) return nullptr;
    SetLabel(w.title, Ui()->TranslateText(text->title()));
    SetLabel(w.desc, Ui()->TranslateText(text->desc()));
    return text;
}

// A label whose option has no button in the config keeps the text it already has.
void OptinLayout::FillButtonLabels() {
    const auto* config = Config();
    if (!config) return;
    if (const auto* yes = FindButton(*config, 1)) SetLabel(w.yesLabel, Ui()->TranslateText(yes->text()));
    if (const auto* no = FindButton(*config, 0)) SetLabel(w.noLabel, Ui()->TranslateText(no->text()));
}

// The one report here that leads on to the system's prompt. Use it just for a Yes button; a true
// value for delayed leaves the layout open.
void OptinLayout::ReportYes(bool delayed) {
    if (Ui()) Ui()->OnAcceptedWarmup(delayed);
}

// Closes the layout the way a Yes does but without the system's prompt. Swapping in ReportYes here
// would turn a refusal into consent.
void OptinLayout::ReportYesForNo() {
    if (Ui()) Ui()->OnClickedYes(false);
}

void OptinLayout::ReportNo() {
    if (Ui()) Ui()->OnClickedNo();
}

void OptinLayout::ReportX() {
    if (Ui()) Ui()->OnClickedX();
}

// Hides the X and rewinds its countdown, which Update then runs. With honourExtra false the X
// stays off until the caller sets _hasX itself, as type 1 does while it goes through its extras.
void OptinLayout::ResetX(bool honourExtra) {
    Show(w.x, false);
    _hasX = false;
    _xTimer = 0;
    _xWaitSeconds = static_cast<std::int64_t>(kXDefaultSeconds);
    _xRunOut = false;
    if (!honourExtra) return;
    if (const auto* extra = Has(Extras::XButton) ? Extra(Extras::XButton) : nullptr) {
        _hasX = true;
        _xWaitSeconds = extra->after_seconds();
    }
}

bool OptinLayout::XShown() const {
    return w.x && w.x->GetObject().ActiveSelf();
}

void OptinLayout::Update() {
    const float dt = static_cast<float>(engine::Time::Delta());
    // Once the wait has run out this block is not entered again, so an X that is hidden afterwards
    // does not come back until ResetX. A wait of 0 shows it on the first update.
    if (_hasX && !_xRunOut) {
        _xTimer += dt;
        if (_xTimer >= static_cast<float>(_xWaitSeconds)) {
            _xTimer = 0;
            _xRunOut = true;
            Show(w.x, true);
        }
    }
    // The loss is scaled by the frame's time, so it is the same at any frame rate, and progress is
    // held at 0 rather than going negative.
    if (_game.decay && _game.progress > 0) {
        _game.progress -= kDecayPerSecond * dt;
        if (_game.progress <= 0) {
            _game.progress = 0;
        } else {
            ShowProgress();
        }
    }
}

// The more-info state is entered in either case; the result just tells whether the test brings a
// text of its own that now stands in the description.
bool OptinLayout::EnterMoreInfo(engine::ui::Text* backLabel) {
    _moreInfo = true;
    const auto* extra = Has(Extras::MoreInfoTransition) ? Extra(Extras::MoreInfoTransition) : nullptr;
    if (!extra) return false;
    SetLabel(backLabel, "Back");
    // The more-info text is the server's as it is.
    SetLabel(w.desc, extra->text());
    // The description may have been hidden in favour of a picture, so it has to be switched on
    // again for the text to be seen.
    Show(w.desc, true);
    return true;
}

void OptinLayout::StartPulse(engine::ui::Image* image) {
    if (!image) return;
    // There is a single pulse slot, so the earlier loop has to end first; otherwise its handle
    // would be overwritten and its object might be left at a reduced size.
    StopPulse();
    auto& object = image->GetObject();
    object.SetActive(true);
    object.GetTransform().SetLocalScale(glm::vec3(1));
    _pulsed = &object;
    _pulse = engine::Sequence(object);
    _pulse.Append(engine::Scale(object, kPulseScale, kPulseTime));
    _pulse.SetEase(engine::Ease::InQuad);
    _pulse.Append(engine::Scale(object, 1.0f, kPulseTime));
    _pulse.SetEase(engine::Ease::OutQuad);
    // Repeats until StopPulse. Each round ends at scale 1, where the next one begins, so the
    // restart shows no jump.
    _pulse.SetLoops(-1, engine::LoopType::Restart);
}

void OptinLayout::StopPulse() {
    _pulse.Kill();
    // The loop can be killed at any point between 0.95 and 1, so the scale is put back by hand.
    // Clearing the pointer afterwards makes a second call harmless.
    if (_pulsed) _pulsed->GetTransform().SetLocalScale(glm::vec3(1));
    _pulsed = nullptr;
}

// Replays the opening effect on a layout that is already up, to make a changed text look like a
// new popup. The scale and the alpha run side by side because the second is joined, not appended.
// Type 1 calls it just before it swaps in a follow-up text.
void OptinLayout::GroupFadeIn() {
    auto& object = GetObject();
    if (w.group) w.group->SetAlpha(0);
    object.GetTransform().SetLocalScale(glm::vec3(kFadeScale));
    engine::Sequence(*this)
        .Append(engine::Scale(object, 1.0f, kFadeTime))
        .Join(engine::To(Token(), kFadeTime, [this](float t) {
            if (w.group) w.group->SetAlpha(t);
        }));
}

// Puts each emoji just right of its label: half the text's width reaches from the centre to the
// edge, and the gap follows. A text 200 wide gives x = 100 + kEmojiGap. noLabelForWidth lets a
// layout measure a label other than its usual No label.
void OptinLayout::PlaceEmojis(engine::ui::Text* noLabelForWidth) {
    const auto* config = Config();
    if (!config) return;
    // Measured on the untranslated texts, as the labels would show them.
    auto place = [this](engine::ui::Image* emoji, engine::ui::Text* label, const optin::DataButton* button) {
        if (!emoji || !label || !button) return;
        const std::string shown = label->String();
        label->SetText(button->text());
        const float x = label->PreferredWidth() * 0.5f + kEmojiGap;
        // The label served as a ruler only; without this it would go on showing the untranslated
        // text.
        label->SetText(shown);
        engine::ui::RectOf(emoji->GetObject()).SetAnchoredPosition({x, 0});
        emoji->GetObject().SetActive(true);
    };
    place(w.emojiYes, w.yesLabel, FindButton(*config, 1));
    place(w.emojiNo, noLabelForWidth ? noLabelForWidth : w.noLabel, FindButton(*config, 0));
}

// Plays the effect and calls done when the emoji's animation has ended, so a caller can put its
// report there. Confetti and the sad face take 1.2 + 0.8 = 2.0, the happy face 0.9 + 0.5 = 1.4,
// and the wink a single tween of 2.0.
void OptinLayout::PlayFeedback(Feedback kind, engine::ui::Image* emoji, std::function<void()> done) {
    struct Timing {
        float grow, settle;
    };
    const Timing timing = kind == Feedback::HappyFace ? Timing{0.9f, 0.5f} : Timing{1.2f, 0.8f};
    if (kind == Feedback::Confetti && w.confetti) w.confetti->Play();
    if ((kind == Feedback::HappyFace || kind == Feedback::SadFace) && w.emojiBurst && emoji) {
        // The burst copies the emoji's current sprite, so callers have to set the sprite before
        // they call.
        w.emojiBurst->sprite = emoji->GetSprite();
        w.emojiBurst->Play();
    }
    // With no emoji there is nothing to wait for. Calling done at once keeps the popup from
    // hanging without an answer.
    if (!emoji) {
        if (done) done();
        return;
    }
    auto& object = emoji->GetObject();
    object.SetActive(true);
    if (kind == Feedback::Wink) {
        object.GetTransform().SetLocalScale(glm::vec3(0.5f));
        auto tween = engine::Scale(object, 1.0f, 2.0f).SetEase(engine::Ease::OutElastic);
        if (done) tween.Then(std::move(done));
        return;
    }
    object.GetTransform().SetLocalScale(glm::vec3(0));
    auto sequence = engine::Sequence(*this)
                        .Append(engine::Scale(object, 1.5f, timing.grow).SetEase(engine::Ease::InOutElastic))
                        .Append(engine::Scale(object, 1.0f, timing.settle).SetEase(engine::Ease::InOutElastic));
    if (done) sequence.Then(std::move(done));
}

// Also returns the decay setting to its default, so a layout that wants decay has to set it after
// this call. The bar drops to 0 without the animation that ShowProgress uses.
void OptinLayout::ResetTapGame() {
    _game = {};
    if (w.bar) w.bar->SetValue(0);
}

// Counts one tap and tells whether the goal is reached. The order value of ProgressAmount is read
// as a percentage, so 10 adds 0.10 to the bar. The goal is the order value of TapCount and does
// not depend on the bar: with 20 the result is true from the 20th tap on, and without that extra
// it stays false.
bool OptinLayout::Tap() {
    if (const auto* amount = Has(Extras::ProgressAmount) ? Extra(Extras::ProgressAmount) : nullptr)
        _game.progress += static_cast<float>(amount->order()) / 100.0f;
    ++_game.taps;
    ShowProgress();
    const auto* goal = Extra(Extras::TapCount);
    return goal && _game.taps >= goal->order();
}

void OptinLayout::ShowProgress() {
    // The stored value is capped too, not just the bar, so 0.95 + 0.10 becomes 1 and a decay
    // starts from a full bar with no hidden surplus.
    _game.progress = std::min(_game.progress, 1.0f);
    if (w.bar) w.bar->SetValue(_game.progress, kBarTime);
}

// --- type 1, the most featured

void IDFAOptinPopupType1::SetTexts(std::int64_t textId) {
    // Without a config the buttons have no source, so the layout is left as it stands.
    const auto* config = Config();
    if (!config) return;
    const auto* text = FillTexts(textId);
    if (!text) return;
    // Reads back the label that FillTexts has just filled, so the token is matched against the
    // translated description.
    const std::string icon = IconForToken(w.desc ? w.desc->String() : "");
    if (!icon.empty() && questionIcon) {
        questionIcon->SetSprite(icon);
        auto& rect = engine::ui::RectOf(w.title->GetObject());
        // The y value places the title's centre, so half its height is added to keep its top at
        // 170. A title 100 high gets y = -220.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, -(kIconTitleTop + rect.Size().y * 0.5f)});
        Show(questionIcon, true);
        Show(w.desc, false);
    }
    const auto& buttons = config->data().buttons();
    std::vector<const optin::DataButton*> slice;
    // A lone button serves each step of the flow, whatever the question index, so No and its
    // separator go away.
    if (buttons.size() == 1) {
        Show(w.no, false);
        Show(separator2, false);
        slice = {&buttons[0]};
    } else {
        int skip = 0, take = buttons.size();
        // Has to be tested before the plain question mode, because the single-choice extra
        // switches both flags on. Question 2 uses button 2 here, while in the paired mode it uses
        // buttons 4 and 5.
        if (_multipleQuestionSingleChoiceMode) {
            skip = _currentQuestionModeIndex, take = 1;
        } else if (_multipleQuestionMode) {
            skip = 2 * _currentQuestionModeIndex, take = 2;
        }
        // The upper bound keeps a short list from being overrun: with 5 buttons, question 2 asks
        // for 4 and 5 but gets just button 4, and No is then hidden as for a lone button.
        for (int i = skip; i < std::min<int>(skip + take, buttons.size()); ++i) slice.push_back(&buttons[i]);
        if (slice.size() == 1) {
            Show(w.no, false);
            Show(separator2, false);
        }
    }
    // The first Yes and the first No of the buttons in play.
    for (auto [option, label] : {std::pair{1, w.yesLabel}, std::pair{0, w.noLabel}}) {
        // The init-capture copies option because a structured binding can't be captured by its
        // plain name before C++20.
        const auto found = std::find_if(slice.begin(), slice.end(), [option = option](const optin::DataButton* b) {
            return b->option() == option;
        });
        if (found != slice.end()) SetLabel(label, Ui()->TranslateText((*found)->text()));
    }
}

// May run again on a layout that was already used, so it first undoes what extras, pictures and
// follow-up steps may have changed. A new extra that alters a widget needs its reset in the first
// half.
void IDFAOptinPopupType1::Refresh() {
    if (!Ui()) return;
    auto& ui = *Ui();
    const glm::vec4 text = ui.DarkMode ? ui.DarkModeTextColor : ui.LightModeTextColor;
    if (w.title) w.title->SetColor(text);
    if (w.desc) w.desc->SetColor(text);
    if (w.card) w.card->SetColor(ui.DarkMode ? ui.DarkModePopupBackgroundColor : ui.LightModePopupBackgroundColor);
    for (auto* separator : {separator1, separator2})
        if (separator) separator->SetColor(ui.DarkMode ? ui.DarkModeSeperatorColor : ui.LightModeSeperatorColor);

    _multipleSwitched = false;
    Show(w.title, true);
    Show(w.desc, true);
    // Undoes the shift that SetTexts makes when a picture takes the description's place.
    if (w.title) {
        auto& rect = engine::ui::RectOf(w.title->GetObject());
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, titleTop});
    }
    for (auto* hidden : {questionIcon, w.emojiYes, w.emojiNo, arrowsLeft, arrowsRight, backgroundFull, w.wink})
        Show(hidden, false);
    Show(w.yes, true);
    Show(w.no, true);
    Show(separator1, true);
    Show(separator2, true);
    // Both buttons start from their stored positions, so ReversedButtons gives the same result
    // however often Refresh runs.
    if (w.yes) engine::ui::RectOf(w.yes->GetObject()).SetAnchoredPosition(initialYesPos);
    if (w.no) engine::ui::RectOf(w.no->GetObject()).SetAnchoredPosition(initialNoPos);
    if (yesOverlay) yesOverlay->SetColor(kYesFace);
    if (w.yesLabel) w.yesLabel->SetColor(kLabelBlue);
    if (w.noLabel) w.noLabel->SetColor(kLabelBlue);
    for (auto* band : {backgroundTop, backgroundBottom})
        if (band) band->SetAlpha(0);
    // False, because the XButton case below arms the countdown.
    ResetX(false);
    StopPulse();
    Show(w.hand, false);
    _multipleMode = _multipleQuestionMode = _multipleQuestionSingleChoiceMode = false;
    _currentMultipleIndex = _currentQuestionModeIndex = 0;
    // YoutubeIcon may have left its badge on this image.
    if (w.emojiNo) w.emojiNo->SetSprite(kPensive);

    // Where two extras set the same widget, the later one in the list wins: the bands end at 0.8
    // or 1 depending on which came last.
    for (Extras extra : ui.GetExtras()) {
        switch (extra) {
            case Extras::FullSubliminalColors:
                for (auto* band : {backgroundTop, backgroundBottom})
                    if (band) band->SetAlpha(0.8f);
                break;
            case Extras::FullSubliminalColorsNoTransparency:
            case Extras::ButtonWideSubliminalColors:
                for (auto* band : {backgroundTop, backgroundBottom})
                    if (band) band->SetAlpha(1);
                break;
            case Extras::SubliminalBackground:
                if (backgroundFull) backgroundFull->SetColor({1, 1, 1, 160 / 255.f});
                Show(backgroundFull, true);
                break;
            case Extras::SubliminalBackgroundFull:
                if (backgroundFull) backgroundFull->SetColor({180 / 255.f, 180 / 255.f, 180 / 255.f, 1});
                Show(backgroundFull, true);
                break;
            case Extras::ArrowsLeftRight:
                Show(arrowsLeft, true);
                Show(arrowsRight, true);
                break;
            case Extras::EmojiButtons: PlaceEmojis(); break;
            case Extras::HighlightedYes:
                if (yesOverlay) yesOverlay->SetColor(kHighlight);
                if (w.yesLabel) w.yesLabel->SetColor({1, 1, 1, 1});
                break;
            case Extras::XButton:
                if (const auto* data = Extra(Extras::XButton)) {
                    _hasX = true;
                    _xWaitSeconds = data->after_seconds();
                }
                break;
            case Extras::Hand: StartPulse(w.hand); break;
            case Extras::Multiple: _multipleMode = true; break;
            case Extras::MultipleQuestion: _multipleQuestionMode = true; break;
            case Extras::MultipleQuestionSingleChoice:
                // Both flags are needed: OnOptionYes looks at the general one to step on, and
                // SetTexts at the single-choice one to pick the button.
                _multipleQuestionMode = _multipleQuestionSingleChoiceMode = true;
                break;
            case Extras::YoutubeIcon:
                // The badge borrows the image of the No emoji. PlaceEmojis leaves sprites alone,
                // so the badge stays even if EmojiButtons is listed too.
                if (w.emojiNo) w.emojiNo->SetSprite(kPlayBadge);
                if (const auto* config = Config(); config && w.emojiNo && w.noLabel) {
                    if (const auto* no = FindButton(*config, 0)) {
                        const std::string shown = w.noLabel->String();
                        w.noLabel->SetText(no->text());
                        engine::ui::RectOf(w.emojiNo->GetObject())
                            .SetAnchoredPosition({w.noLabel->PreferredWidth() * 0.5f + kEmojiGap, 0});
                        w.noLabel->SetText(shown);
                        Show(w.emojiNo, true);
                    }
                }
                break;
            default: break;
        }
    }
    if (Has(Extras::ReversedButtons)) {
        if (w.yes) engine::ui::RectOf(w.yes->GetObject()).SetAnchoredPosition(initialNoPos);
        if (w.no) engine::ui::RectOf(w.no->GetObject()).SetAnchoredPosition(initialYesPos);
    }
    // Has to come last: it reads the question flags set above, and it may hide No, the separator
    // and the description that were switched on earlier.
    SetTexts(-1);
}

// Feedback comes first and ends the flow, then follow-up texts, and the report goes out when
// neither applies.
void IDFAOptinPopupType1::OnOptionYes() {
    const auto* config = Config();
    if (Has(Extras::ConfettiParticle) || Has(Extras::HappyFaceParticle)) {
        for (Extras extra : Ui()->GetExtras()) {
            // The report waits for the animation, since closing at once would cut it off.
            if (extra == Extras::ConfettiParticle)
                PlayFeedback(Feedback::Confetti, w.emojiYes, [this] { ReportYes(); });
            if (extra == Extras::HappyFaceParticle) {
                if (w.emojiYes) w.emojiYes->SetSprite(kHappy);
                PlayFeedback(Feedback::HappyFace, w.emojiYes, [this] { ReportYes(); });
            }
            // Plays alongside and passes no callback, because the confetti or happy face already
            // does the reporting.
            if (extra == Extras::HappyThumbsUp) PlayFeedback(Feedback::Wink, w.wink, nullptr);
        }
        return;
    }
    if (config && _multipleMode) {
        const auto chain = ExtrasOfKind(*config, "multiple");
        // Yes steps through the chain just for a test with fewer than two buttons; with two, No
        // does it. With two texts in the chain, the first Yes shows entry 0, the second entry 1,
        // and the third is reported.
        if (config->data().buttons_size() < 2 && _currentMultipleIndex < static_cast<int>(chain.size())) {
            GroupFadeIn();
            SetTexts(chain[_currentMultipleIndex]->text_id());
            ++_currentMultipleIndex;
            return;
        }
    } else if (config && _multipleQuestionMode) {
        auto questions = ExtrasOfKind(*config, "question_multiple");
        auto single = ExtrasOfKind(*config, "question_multiple_single_button");
        questions.insert(questions.end(), single.begin(), single.end());
        // Both kinds form one sequence, so they are sorted again by order; on a tie the two-button
        // questions come first.
        std::stable_sort(questions.begin(), questions.end(),
                         [](const optin::DataExtra* a, const optin::DataExtra* b) { return a->order() < b->order(); });
        if (_currentQuestionModeIndex < static_cast<int>(questions.size())) {
            GroupFadeIn();
            // The index must rise before SetTexts, which uses it to pick the buttons. The first
            // Yes shows the text of questions[0] with buttons 2 and 3, as buttons 0 and 1 belonged
            // to the opening text.
            const int old = _currentQuestionModeIndex++;
            SetTexts(questions[old]->text_id());
            return;
        }
    }
    ReportYes();
}

void IDFAOptinPopupType1::OnPopupNo() {
    const auto* config = Config();
    // With no config there are no extras to consult, so the refusal is passed on directly.
    if (!config) return ReportNo();
    // The first No changes the labels instead of closing, if there are at least four buttons; with
    // two or three the labels stay, but this No is still used up. The flag lets the next one
    // through until Refresh clears it.
    if (Has(Extras::MultipleSwitch) && !_multipleSwitched) {
        const auto& buttons = config->data().buttons();
        if (buttons.size() >= 2) {
            if (buttons.size() >= 4) {
                SetLabel(w.yesLabel, buttons[3].text());
                SetLabel(w.noLabel, buttons[2].text());
            }
            _multipleSwitched = true;
            return;
        }
    }
    if (Has(Extras::SadFaceParticle)) {
        if (w.emojiNo) w.emojiNo->SetSprite(kPensive);
        // As the test has it: the pensive face closes the popup as a Yes would, which is no consent.
        PlayFeedback(Feedback::SadFace, w.emojiNo, [this] { ReportYesForNo(); });
        return;
    }
    // The chain shares its index with OnOptionYes. Question mode has no branch here, so a No to a
    // question is reported straight away.
    if (_multipleMode) {
        const auto chain = ExtrasOfKind(*config, "multiple");
        if (_currentMultipleIndex < static_cast<int>(chain.size())) {
            GroupFadeIn();
            SetTexts(chain[_currentMultipleIndex]->text_id());
            ++_currentMultipleIndex;
            return;
        }
    }
    ReportNo();
}

}  // namespace kivra
