#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/tween.h"
#include "sdk/core/kivra_behaviour.h"
#include "sdk/optin/idfa_optin_ui.h"

namespace gameconfig::v3::config::resources {
class DataButton;
}

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Progress;
class Sprite;
class Text;
}  // namespace engine::ui

namespace kivra {

class OptinParticles;

// The first button of a test with that option (1 Yes, 0 No), or nullptr.
const optin::DataButton* FindButton(const optin::OptinConfig& config, std::int64_t option);
// The test's extras of one type, in their order (ties keep the test's order).
std::vector<const optin::DataExtra*> ExtrasOfKind(const optin::OptinConfig& config, std::string_view type);
// The picture that a description made only of an icon token stands for ("$ICON_HEART"), or empty.
std::string IconForToken(std::string_view description);

// Opens a link of a popup's text; only web addresses are handed to the browser.
void OpenTitleLink(std::string_view url);

// The parts of an opt-in layout that its prepared object made; a layout uses the ones it has.
struct OptinWidgets {
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Image* card = nullptr;
    engine::ui::Image* topIcon = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* desc = nullptr;
    engine::ui::Button* yes = nullptr;
    engine::ui::Image* yesFace = nullptr;  // a colour over the Yes button's face, clear by default
    engine::ui::Text* yesLabel = nullptr;
    engine::ui::Button* no = nullptr;
    engine::ui::Text* noLabel = nullptr;
    engine::ui::Button* x = nullptr;
    engine::ui::Image* hand = nullptr;
    engine::ui::Image* emojiYes = nullptr;
    engine::ui::Image* emojiNo = nullptr;
    engine::ui::Image* wink = nullptr;
    OptinParticles* confetti = nullptr;
    OptinParticles* emojiBurst = nullptr;
    engine::ui::Progress* bar = nullptr;
    engine::ui::Text* barText = nullptr;
};

// The base of every opt-in popup layout: it fills the labels from the current test, keeps the shared pieces (the X
// countdown, the more-info state, the hand pulse, the choice feedback, the group fade-in, the placed emojis, the tap
// game) and reports the choice to the controller. A layout's class says only how it differs.
class OptinLayout : public KivraBehaviour {
public:
    using Extras = IDFAOptinUI::Extras;

    OptinWidgets w;

    // Resets the layout and fills it from the current test.
    virtual void Refresh() = 0;
    // The fade-and-scale opening, or plain showing.
    virtual bool OpensAnimated() const { return false; }
    // The layouts that also refresh themselves at their first frame.
    virtual bool RefreshesAtStart() const { return false; }

    void Start() override;
    void Update() override;

    bool InMoreInfo() const { return _moreInfo; }
    bool XShown() const;

    static constexpr float kXDefaultSeconds = 3;
    static constexpr float kFadeScale = 1.15f, kFadeTime = 0.25f;
    static constexpr float kEmojiGap = 60;

protected:
    IDFAOptinUI* Ui() const { return IDFAOptinUI::Instance; }
    const optin::OptinConfig* Config() const;
    bool Has(Extras extra) const;
    const optin::DataExtra* Extra(Extras extra) const;

    // Title and description from a text of the test (-1: the test's own), translated; nullptr when there is none.
    const optin::OptinText* FillTexts(std::int64_t textId = -1);
    // The Yes and No labels from the test's buttons (each only when the test has it).
    void FillButtonLabels();
    static void SetLabel(engine::ui::Text* label, std::string_view text);

    // Reports. A Yes given on a Yes button asks the system's prompt; one that a No button reports only closes.
    void ReportYes(bool delayed = false);
    void ReportYesForNo();
    void ReportNo();
    void ReportX();

    // The X button: hidden, shown once its wait has run out; the wait is 3 s, or "x_button"'s seconds.
    void ResetX(bool honourExtra);
    // The more-info state: the extra's text in the description and "Back" on the label; false without the extra.
    bool EnterMoreInfo(engine::ui::Text* backLabel);
    void LeaveMoreInfo() { _moreInfo = false; }
    // The pulse that draws the eye to a button.
    void StartPulse(engine::ui::Image* image);
    void StopPulse();
    // The popup's whole group a little large and clear, then in place.
    void GroupFadeIn();
    // The emojis beside the Yes and No labels, half a label's width plus a gap from their centres.
    void PlaceEmojis(engine::ui::Text* noLabelForWidth = nullptr);
    // The celebration of a choice, on an emoji; done runs when it has played.
    enum class Feedback { Confetti, HappyFace, SadFace, Wink };
    void PlayFeedback(Feedback kind, engine::ui::Image* emoji, std::function<void()> done);
    // The tap game: each tap fills the bar, which drains while "kill_progress" is on; tapGoal taps choose.
    struct TapGame {
        float progress = 0;
        int taps = 0;
        bool decay = false;
    };
    void ResetTapGame();
    // One tap; true when the taps have reached the goal (every tap from then on).
    bool Tap();
    virtual void ShowProgress();

    TapGame _game;
    bool _moreInfo = false;
    bool _hasX = false;
    float _xTimer = 0;
    std::int64_t _xWaitSeconds = 3;
    bool _xRunOut = false;
    engine::Sequence _pulse;
    engine::Object* _pulsed = nullptr;

    static constexpr float kDecayPerSecond = 0.11f;
    static constexpr float kBarTime = 0.1f;
};

// The popup types' layouts, each one what differs from the shared base.
class IDFAOptinPopupType1 final : public OptinLayout {
public:
    void Refresh() override;
    bool OpensAnimated() const override { return true; }
    bool RefreshesAtStart() const override { return true; }
    void SetTexts(std::int64_t textId);
    void OnOptionYes();
    void OnPopupNo();
    void OnClickedX() { ReportX(); }

    engine::ui::Image* backgroundTop = nullptr;
    engine::ui::Image* backgroundBottom = nullptr;
    engine::ui::Image* backgroundFull = nullptr;
    engine::ui::Image* yesOverlay = nullptr;
    engine::ui::Image* separator1 = nullptr;
    engine::ui::Image* separator2 = nullptr;
    engine::ui::Image* arrowsLeft = nullptr;
    engine::ui::Image* arrowsRight = nullptr;
    engine::ui::Image* questionIcon = nullptr;
    glm::vec2 initialYesPos{0}, initialNoPos{0};
    float titleTop = 0;

    bool _multipleMode = false;
    int _currentMultipleIndex = 0;
    bool _multipleQuestionMode = false;
    bool _multipleQuestionSingleChoiceMode = false;
    int _currentQuestionModeIndex = 0;
    bool _multipleSwitched = false;
};

class IDFAOptinPopupType2 final : public OptinLayout {
public:
    void Refresh() override;
    bool OpensAnimated() const override { return true; }
    bool RefreshesAtStart() const override { return true; }
    void OnOptionYes();
    void OnOptionNo();
    void OnXButtonClick() { ReportX(); }
    engine::ui::Image* overlay = nullptr;
};

class IDFAOptinPopupType4 final : public OptinLayout {
public:
    void Refresh() override;
    bool OpensAnimated() const override { return true; }
    void OnOptionYes();
    void OnOptionNo();
    void OnXButtonClick() { ReportX(); }
    static constexpr glm::vec2 kTitleHome{0, -422}, kIconHome{0, -117};
    static constexpr glm::vec2 kTitleMoreInfo{0, -315}, kIconMoreInfo{0, -20};
    static constexpr float kMoveTime = 0.3f;

private:
    void MoveHeader(glm::vec2 title, glm::vec2 icon, std::function<void()> done);
    engine::Tween _move;
};

class IDFAOptinPopupType5 final : public OptinLayout {
public:
    void Refresh() override;
    void OnToggle();
    void OnMoreInfoClicked();
    void OnClickYes();
    void OnClickLink();
    engine::ui::Button* privacyToggle = nullptr;
    engine::ui::Button* moreInfoButton = nullptr;
    engine::Object* toggleRow = nullptr;
    engine::ui::Image* separator = nullptr;
    bool _toggleOn = false;
};

class IDFAOptinPopupType6 final : public OptinLayout {
public:
    void Refresh() override;
    bool OpensAnimated() const override { return true; }
    bool RefreshesAtStart() const override { return true; }
    void OnYes() { ReportYes(); }
    void OnNo() { ReportNo(); }
};

// The "Are you sure?" flows of popup types 11 and 14.
class IDFAOptinPopupType7 final : public OptinLayout {
public:
    void Refresh() override;
    bool RefreshesAtStart() const override { return true; }
    void OnYes();
    void OnNo();
    void TransitionToMultipleIndex(int screen);
    int Screen() const { return _screen; }
    engine::ui::Image* logo = nullptr;

private:
    int _screen = 0;
    bool _multipleMode = false;
};

class IDFAOptinPopupType8 final : public OptinLayout {
public:
    void Refresh() override;
    bool RefreshesAtStart() const override { return true; }
    void OnYes();
    void OnNo() {}

private:
    int _index = 0;
};

class IDFAOptinPopupType9 final : public OptinLayout {
public:
    void Refresh() override { SetTexts(); }
    void SetTexts();
    void OnYes() { ReportYes(); }
    void OnNo() {}
};

class IDFAOptinPopupType10 final : public OptinLayout {
public:
    void Refresh() override;
    bool RefreshesAtStart() const override { return true; }
    void OnYes();
    void OnNo();
    int Screen() const { return _screen; }
    engine::ui::Image* logo = nullptr;

private:
    void ToScreen(int screen);
    int _screen = 0;
    bool _multipleMode = false;
};

// The tap games of popup types 15 (with its percentage, stick and diamond) and 16.
class IDFAOptinPopupType11 final : public OptinLayout {
public:
    void Refresh() override;
    void OnButtonClick();
    engine::ui::Image* stick = nullptr;
    engine::ui::Image* diamond = nullptr;
    static constexpr float kStickTravel = 775, kStickStart = -10;

protected:
    void ShowProgress() override;

private:
    engine::Tween _stickTween;
};

class IDFAOptinPopupType12 final : public OptinLayout {
public:
    void Refresh() override;
    void OnButtonClick();
};

// The two layouts with a more-info state behind No and one of three pictures on top.
class IDFAOptinPopupType13 : public OptinLayout {
public:
    void Refresh() override;
    void OnClickedYes() { ReportYes(true); }
    void OnClickedNo();
    engine::ui::Image* defaultIcon = nullptr;
    engine::ui::Image* warningIcon = nullptr;
    engine::ui::Image* gamesIcon = nullptr;
};

class IDFAOptinPopupType14 final : public IDFAOptinPopupType13 {
public:
    void Refresh() override;
};

}  // namespace kivra
