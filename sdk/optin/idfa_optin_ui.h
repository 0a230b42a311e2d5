#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "sdk/core/auto_singleton.h"
#include "sdk/core/kivra_behaviour.h"

namespace gameconfig::v3::config::resources {
class Optin;
class OptinConfig;
class OptinText;
class DataExtra;
}  // namespace gameconfig::v3::config::resources

namespace engine {
class Object;
}

namespace kivra {

namespace optin = gameconfig::v3::config::resources;

class OptinLayout;
class IDFAOptinBanner;
class IDFAOptinPopupType17;

// The opt-in set that the warm-up popups read, taken from the game-config store at the first attempt of the run and
// never refreshed.
class IDFAOptin final : public AutoSingleton<IDFAOptin> {
public:
    std::shared_ptr<const optin::Optin> Data;
    engine::Event<> OnIDFAOptinPopupShown;
    engine::Event<> OnIDFAOptinPopupClosed;

    void InvokePopupShown() { OnIDFAOptinPopupShown.Raise(); }
    void InvokePopupClosed() { OnIDFAOptinPopupClosed.Raise(); }
    bool IsShowing() const;
    static std::string GetPrefKey(std::string_view testId) { return "test" + std::string(testId); }

    // Tests start each case from a fresh copy of the store's set.
    void Reload();

private:
    friend class AutoSingleton<IDFAOptin>;
    IDFAOptin();
};

// The tracking opt-in controller, on the canvas "IDFAOptinCanvas" that survives scene loads. It runs one A/B test,
// the one named by its test identifier: decides at each attempt whether the warm-up may open here and now, records
// each show in the preferences, opens the layout of the test's popup type and, at the end of the flow, destroys its
// canvas. Main thread only.
class IDFAOptinUI final : public KivraBehaviour {
public:
    enum class OptinPlace {
        Off = 0,
        SessionStart = 1,
        Level1 = 2,
        Level2 = 3,
        FirstWin = 4,
        DebugPanel = 5,
        DebugConsole = 6,
        Banner = 7,
        Custom = 8,
        SecondLevelInSession = 9,
    };
    enum class Occurence { EveryTime = 0, Once = 1, EveryLevel5 = 2, EveryLevel3 = 3, EvenNo = 4 };
    enum class Extras {
        FullSubliminalColors = 0,
        FullSubliminalColorsNoTransparency,
        SubliminalBackground,
        SubliminalBackgroundFull,
        ArrowsLeftRight,
        EmojiButtons,
        ButtonWideSubliminalColors,
        HighlightedYes,
        XButton,
        MoreInfoTransition,
        Stylized,
        Hand,
        DisabledNo,
        PlayIconNextToYes,
        Multiple,
        MultipleQuestion,
        MultipleQuestionSingleChoice,
        ConfettiParticle,
        HappyFaceParticle,
        SadFaceParticle,
        HappyThumbsUp,
        ReversedButtons,
        AggressiveOptin,
        DiamondIcon,
        ProgressAmount,
        KillProgress,
        YoutubeIcon,
        TapCount,
        MultipleEndless,
        MultipleSwitch,
        WarningIcon,
        GamesIcon,
        VerticalNativeButtons,
    };
    // The system's answer to its own tracking prompt.
    enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    static inline IDFAOptinUI* Instance = nullptr;
    static constexpr glm::vec2 ReferenceResolution{1125, 2436};

    IDFAOptinUI();
    ~IDFAOptinUI() override;

    // Set by the prepared object before its first frame.
    std::string CurrentTestIdentifier;
    bool BannerMode = false;
    bool DarkMode = true;
    glm::vec4 DarkModeTextColor{1}, LightModeTextColor{0, 0, 0, 1};
    glm::vec4 DarkModePopupBackgroundColor{1}, LightModePopupBackgroundColor{1};
    glm::vec4 DarkModeSeperatorColor{1}, LightModeSeperatorColor{1};

    // Layouts by popup type (the layout of each type is registered by the prepared object).
    void SetLayout(int popupType, OptinLayout& layout);
    OptinLayout* LayoutFor(int popupType) const;
    IDFAOptinBanner* Banner = nullptr;
    IDFAOptinPopupType17& Type17() { return *_type17; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One attempt to show the test at a place.
    void EnablePopup(const std::string& testId, OptinPlace where);
    static void EnablePopupStatic(const std::string& testId, OptinPlace where);
    // Level hooks; progress is the player's level progress after the level. OnLevelWin tells whether it tried.
    static bool OnLevelWin(int progress);
    static void OnLevelLose(int progress);
    static bool OnCustomPlace();
    void OnChoiceToAtt(TrackingAuthorizationStatus status);
    void ShowBanner();
    void SetColorMode(bool isDarkMode);

    OptinPlace CurrentTestPlace() const;
    static OptinPlace GetPlace();
    static std::string GetCurrentTestIdentifier();
    // The debug options' reset: forgets the stored answer and, with a controller, its test's four keys.
    static void ClearStoredState();
    bool IsShowing() const { return _isShowing; }
    bool HasOptinResponse() const;
    bool IsShownBefore() const;
    bool IsOptinShowed() const;
    int GetShownAmount() const;
    std::optional<Occurence> GetOccurence() const;
    void SetShownAmount(int amount);
    void SetShown();
    void SetOptinShowed();
    void SetOptinResponse(bool allow);

    // What the layouts read and report.
    const optin::OptinConfig* GetConfig() const;
    const optin::OptinText* GetText(std::int64_t id) const;
    std::string TranslateText(std::string_view text) const;
    std::vector<Extras> GetExtras() const;
    bool HasExtra(Extras extra) const;
    const optin::DataExtra* GetExtraData(Extras extra) const;
    // The warm-up's Yes as the controller has it: it closes the layout (or leaves it open when delayed) and no more.
    void OnClickedYes(bool isDelayedClose);
    // A Yes the player gave on a Yes button: the same, then the system's tracking prompt is asked. A Yes that a
    // layout reports for a No button goes through OnClickedYes alone, so it is never taken for consent.
    void OnAcceptedWarmup(bool isDelayedClose);
    void AskSystemPrompt();
    void OnClickedNo();
    void OnClickedX();
    void OnClickedMoreInfo() {}
    void OnClickedMoreInfoBack() {}
    void CloseCurrentPopup();
    void DisableAll();
    void RefreshViews();
    static void AnimateAndOpen(engine::Object& layout);
    static glm::vec2 GetPopupSize();

    static std::string_view ExtraText(Extras extra);
    static std::optional<Occurence> OccurenceFromText(std::string_view text);
    static std::string_view PlaceName(OptinPlace place);
    static std::string_view OccurenceName(Occurence occurence);

    // The popup types that have a screen layout.
    static constexpr std::array<int, 13> kLayoutTypes{1, 2, 6, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19};
    static constexpr int kNativeDialogType = 8;
    static constexpr int kNativeFlowType = 17;

private:
    void FirstFrame();
    void Open(const optin::OptinConfig& config);
    void OnExitingOptin();
    void RefuseAndExit();
    // The reason a test cannot be shown as it stands, or empty.
    std::string Malformed(const optin::OptinConfig& config) const;
    void ShowFakeOptinNativePopup(const optin::OptinConfig& config);
    bool OnCustomChoiceToRealPopup(bool choice);
    std::string Key(std::string_view suffix) const { return CurrentTestIdentifier + std::string(suffix); }

    std::map<int, OptinLayout*> _layouts;
    std::unique_ptr<IDFAOptinPopupType17> _type17;
    bool _isShowing = false;
    bool _delayedPopupClose = false;
    bool _exiting = false;
};

// A small banner with a settings button and a close button.
class IDFAOptinBanner final : public KivraBehaviour {
public:
    void OnClickSettings();
    void OnCloseButton();
};

}  // namespace kivra
