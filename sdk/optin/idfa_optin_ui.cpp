/*
 * Decides when the configured opt-in test may appear, shows it, and turns the player's choice into
 * a stored response. The first frame, the level hooks and the custom place lead to EnablePopup,
 * which checks the test, its place and its occurrence before Open picks a dialog, a flow or a
 * layout. An accepted warm-up goes on to AskSystemPrompt, whose status returns through
 * OnChoiceToAtt; that stores the response and ends in OnExitingOptin, which destroys the object.
 * The static entry points work through Instance, which is cleared on exit, so later calls do
 * nothing.
 */
#include "sdk/optin/idfa_optin_ui.h"

#include <algorithm>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/consent/att_dialog.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/optin/optin_layout.h"
#include "sdk/optin/optin_native_dialog.h"
#include "sdk/optin/optin_popup_type17.h"

namespace kivra {
namespace {

// Not tied to a test id: an answer given under one test also ends the attempts of every later
// test.
constexpr std::string_view kResponseKey = "IDFAOptinResponse";
// Suffixes that follow the test id, so each test has its own count and marks.
constexpr std::string_view kShown = "_shown", kShownAmount = "_shown_amount", kOptinShown = "_optin_shown",
                           kCustomChoice = "_custom_choice_clicked";
// The one test whose every-time rule stops once its custom choice was taken.
constexpr std::string_view kCustomChoiceTest = "14_79_3";
constexpr int kLevel5Limit = 5, kLevel3Limit = 3;
constexpr float kOpenScale = 1.15f, kOpenTime = 0.25f;
constexpr std::string_view kGameNameToken = "$GAME_NAME";

// The type text of each extra, by its value.
constexpr std::string_view kExtraTexts[] = {
    "full_subliminal_colors",
    "full_subliminal_colors_no_transparency",
    "background_subliminal",
    "background_subliminal_full",
    "arrows_left_right",
    "emoji",
    "small_subliminal_colors",
    "highlighted_yes",
    "x_button",
    "more_info_transition",
    "stylized",
    "hand_gif",
    "disabled_no",
    "play_icon_next_to_yes",
    "multiple",
    "question_multiple",
    "question_multiple_single_button",
    "confetti_particle",
    "happy_face_particle",
    "sad_face_particle",
    "happy_thumbsup_face",
    "reversed_options",
    "aggressive_optin",
    "diamond_icon",
    "progress_amount",
    "kill_progress",
    "youtube_icon",
    "tap_count",
    "endless_multiple",
    "multiple_switch",
    "warning_icon",
    "games_icon",
    "vertical_native_buttons",
};
// The position of a text is the numeric value of its Extras member, and both lookups cast between
// the two, so the table and the enum must keep the same order.
constexpr int kExtraCount = static_cast<int>(std::size(kExtraTexts));

// The text is what the config sends; the name only serves the log.
struct OccurenceRow {
    std::string_view text, name;
    IDFAOptinUI::Occurence value;
};
constexpr OccurenceRow kOccurences[] = {
    {"every_time", "EveryTime", IDFAOptinUI::Occurence::EveryTime},
    {"once", "Once", IDFAOptinUI::Occurence::Once},
    {"every_level_until_5", "EveryLevel5", IDFAOptinUI::Occurence::EveryLevel5},
    {"every_level_until_3", "EveryLevel3", IDFAOptinUI::Occurence::EveryLevel3},
    {"even_no", "EvenNo", IDFAOptinUI::Occurence::EvenNo},
};

// Indexed by the value of OptinPlace, so the order must follow the enum.
constexpr std::string_view kPlaceNames[] = {"Off",        "SessionStart", "Level1", "Level2", "FirstWin",
                                            "DebugPanel", "DebugConsole", "Banner", "Custom", "SecondLevelInSession"};

// What a layout needs of its test before it can be shown: buttons (with a Yes among them), and extras of a kind.
struct Needs {
    // Compared with the config's popup_type; a type without a row is not checked any further by
    // Malformed.
    int popupType;
    // A minimum, not an exact count. A Yes button is required for every row, a No button only
    // where needsNo is set.
    int buttons;
    bool needsNo;
    std::vector<std::pair<std::string_view, int>> extras;
};
// Built once, on the first call, and shared from then on.
const std::vector<Needs>& LayoutNeeds() {
    static const std::vector<Needs> needs = {
        {1, 1, false, {}},
        {2, 2, true, {}},
        {6, 2, true, {}},
        {9, 1, false, {}},
        {10, 2, true, {}},
        {11, 2, true, {{"multiple", 2}}},
        {12, 1, false, {}},
        {13, 1, false, {}},
        {14, 2, true, {{"multiple", 1}}},
        {15, 1, false, {{"tap_count", 1}}},
        {16, 1, false, {{"tap_count", 1}}},
        {18, 2, true, {}},
        {19, 2, true, {}},
        {8, 1, false, {}},
        {17, 1, false, {}},
    };
    return needs;
}

bool HasExtraType(const optin::Data& data, std::string_view type) {
    return std::any_of(data.extras().begin(), data.extras().end(),
                       [type](const optin::DataExtra& extra) { return extra.type() == type; });
}

// Option 1 is the Yes button and option 0 the No button. The first match wins, and the pointer
// leads into the passed data.
const optin::DataButton* FindButton(const optin::Data& data, std::int64_t option) {
    for (const auto& button : data.buttons())
        if (button.option() == option) return &button;
    return nullptr;
}

}  // namespace

// --- the data holder

IDFAOptin::IDFAOptin() {
    Reload();
}

// While the cache holds no config, GetConfig finds nothing and EnablePopup ends the opt-in, so
// this has to run again once a config has arrived.
void IDFAOptin::Reload() {
    Data = KivraGameConfig::Instance().CachedOptinConfig;
}

bool IDFAOptin::IsShowing() const {
    return IDFAOptinUI::Instance && IDFAOptinUI::Instance->IsShowing();
}

// --- tables

std::string_view IDFAOptinUI::ExtraText(Extras extra) {
    const int index = static_cast<int>(extra);
    return index >= 0 && index < kExtraCount ? kExtraTexts[index] : std::string_view();
}

// Nothing comes back for an unknown text, which Malformed turns into a refusal before EnablePopup
// needs the value.
std::optional<IDFAOptinUI::Occurence> IDFAOptinUI::OccurenceFromText(std::string_view text) {
    for (const auto& row : kOccurences)
        if (row.text == text) return row.value;
    return std::nullopt;
}

std::string_view IDFAOptinUI::OccurenceName(Occurence occurence) {
    for (const auto& row : kOccurences)
        if (row.value == occurence) return row.name;
    return "";
}

std::string_view IDFAOptinUI::PlaceName(OptinPlace place) {
    const int index = static_cast<int>(place);
    return index >= 0 && index < static_cast<int>(std::size(kPlaceNames)) ? kPlaceNames[index] : "Unknown";
}

// --- lifecycle

IDFAOptinUI::IDFAOptinUI()
    : DarkMode(DeviceUtils::IsiOSDarkMode()), _type17(std::make_unique<IDFAOptinPopupType17>()) {}

// The comparison keeps a dying object from clearing the registration of a newer one.
IDFAOptinUI::~IDFAOptinUI() {
    if (Instance == this) Instance = nullptr;
}

void IDFAOptinUI::Awake() {
    // Registered before Start, so the static entry points already reach this object ahead of its
    // first frame.
    Instance = this;
    GetObject().SetName("IDFAOptinCanvas");
    GetObject().DontDestroyOnLoad();
    DarkModeTextColor = {1, 1, 1, 1};
    LightModeTextColor = {0, 0, 0, 1};
    DarkModePopupBackgroundColor = {45 / 255.f, 46 / 255.f, 47 / 255.f, 1};
    LightModePopupBackgroundColor = {215 / 255.f, 211 / 255.f, 215 / 255.f, 1};
    DarkModeSeperatorColor = {1, 1, 1, 0.3f};
    LightModeSeperatorColor = {0, 0, 0, 0.3f};
}

void IDFAOptinUI::Start() {
    // In banner mode no test is ever opened from here; EnablePopup refuses in that mode too.
    if (BannerMode) return;
    // A popup opened from the debug places before this first frame stays.
    if (!_isShowing) DisableAll();
    // The test set comes with the game-config reply, so the first frame waits for the request to end.
    auto& config = KivraGameConfig::Instance();
    if (config.GameConfigInitialized) {
        FirstFrame();
    } else {
        config.GameConfigFetched.Subscribe(*this, [this] {
            // Makes this a one-time reaction, so a later fetch does not run the first frame again.
            // It comes before FirstFrame because that call can end the opt-in and destroy this
            // object.
            KivraGameConfig::Instance().GameConfigFetched.Unsubscribe(*this);
            FirstFrame();
        });
    }
}

// Tests with another place wait for a level hook, OnCustomPlace or a debug call.
void IDFAOptinUI::FirstFrame() {
    if (CurrentTestPlace() == OptinPlace::SessionStart) EnablePopup(CurrentTestIdentifier, OptinPlace::SessionStart);
}

void IDFAOptinUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Only a pointer is kept, so the layout must live as long as it may be used here. A second layout
// for the same type replaces the first.
void IDFAOptinUI::SetLayout(int popupType, OptinLayout& layout) {
    _layouts[popupType] = &layout;
}

// Null for a type that nobody registered; opening and closing then skip the layout step.
OptinLayout* IDFAOptinUI::LayoutFor(int popupType) const {
    auto found = _layouts.find(popupType);
    return found == _layouts.end() ? nullptr : found->second;
}

// --- queries and stored state

IDFAOptinUI::OptinPlace IDFAOptinUI::CurrentTestPlace() const {
    // Read afresh on every call, so a changed override takes effect at the next attempt. The cast
    // does not check the range: an unknown number matches no hook and PlaceName calls it
    // "Unknown".
    return static_cast<OptinPlace>(KivraGameConfig::Instance().GetIntValueWithOverride("optin_where", "optin_where"));
}

IDFAOptinUI::OptinPlace IDFAOptinUI::GetPlace() {
    return Instance ? Instance->CurrentTestPlace() : OptinPlace::Off;
}

std::string IDFAOptinUI::GetCurrentTestIdentifier() {
    return Instance ? Instance->CurrentTestIdentifier : std::string();
}

void IDFAOptinUI::ClearStoredState() {
    auto& prefs = PrefsStorage::Instance();
    prefs.Delete(kResponseKey);
    const std::string testId = GetCurrentTestIdentifier();
    // The response is deleted even without a running opt-in, but the other keys need the test id;
    // with an empty id the loop would address bare suffixes.
    if (testId.empty()) return;
    for (auto suffix : {kShownAmount, kShown, kOptinShown, kCustomChoice}) prefs.Delete(testId + std::string(suffix));
}

// The presence of the key decides, not its value: a stored 0, a refusal, is an answer as well.
bool IDFAOptinUI::HasOptinResponse() const {
    return PrefsStorage::Instance().HasKey(kResponseKey);
}
bool IDFAOptinUI::IsShownBefore() const {
    return PrefsStorage::Instance().GetInt(Key(kShown)) == 1;
}
// Separate from IsShownBefore: EnablePopup sets that mark for each popup it counts, while this one
// is set when the native warm-up dialog is shown.
bool IDFAOptinUI::IsOptinShowed() const {
    return PrefsStorage::Instance().GetInt(Key(kOptinShown)) == 1;
}
int IDFAOptinUI::GetShownAmount() const {
    return PrefsStorage::Instance().GetInt(Key(kShownAmount), 0);
}
// Empty both when the current test is not in the data and when its occurrence text is unknown.
std::optional<IDFAOptinUI::Occurence> IDFAOptinUI::GetOccurence() const {
    const auto* config = GetConfig();
    return config ? OccurenceFromText(config->occurence()) : std::nullopt;
}
void IDFAOptinUI::SetShownAmount(int amount) {
    PrefsStorage::Instance().SetInt(Key(kShownAmount), amount);
}
void IDFAOptinUI::SetShown() {
    PrefsStorage::Instance().SetInt(Key(kShown), 1);
}
void IDFAOptinUI::SetOptinShowed() {
    PrefsStorage::Instance().SetInt(Key(kOptinShown), 1);
}
void IDFAOptinUI::SetOptinResponse(bool allow) {
    PrefsStorage::Instance().SetInt(kResponseKey, allow ? 1 : 0);
}

// --- what the layouts read

const optin::OptinConfig* IDFAOptinUI::GetConfig() const {
    // Looked up anew on each call by CurrentTestIdentifier. The pointer leads into the shared
    // Data, so it should not be kept across a Reload.
    const auto& data = IDFAOptin::Instance().Data;
    if (!data) return nullptr;
    for (const auto& config : data->configs())
        if (config.identifier() == CurrentTestIdentifier) return &config;
    return nullptr;
}

const optin::OptinText* IDFAOptinUI::GetText(std::int64_t id) const {
    const auto& data = IDFAOptin::Instance().Data;
    if (!data) return nullptr;
    for (const auto& text : data->texts())
        if (text.id() == id) return &text;
    return nullptr;
}

// The product name goes in with quotation marks around it: for a product called Foo, "Rate
// $GAME_NAME" becomes "Rate "Foo"".
std::string IDFAOptinUI::TranslateText(std::string_view text) const {
    const std::string name = "\"" + engine::Application::ProductName() + "\"";
    std::string result(text);
    // The search resumes behind the inserted name; otherwise a product name that contained the
    // token would be replaced without end.
    for (size_t at = result.find(kGameNameToken); at != std::string::npos;
         at = result.find(kGameNameToken, at + name.size()))
        result.replace(at, kGameNameToken.size(), name);
    return result;
}

// Follows the config's order and keeps repeats, since layouts can ask for several extras of one
// type; unknown types are dropped. A test whose text is missing has no extras at all, and HasExtra
// inherits that.
std::vector<IDFAOptinUI::Extras> IDFAOptinUI::GetExtras() const {
    std::vector<Extras> extras;
    const auto* config = GetConfig();
    if (!config || !GetText(config->data().text_id())) return extras;
    for (const auto& extra : config->data().extras())
        for (int i = 0; i < kExtraCount; ++i)
            if (kExtraTexts[i] == extra.type()) extras.push_back(static_cast<Extras>(i));
    return extras;
}

bool IDFAOptinUI::HasExtra(Extras extra) const {
    const auto extras = GetExtras();
    return std::find(extras.begin(), extras.end(), extra) != extras.end();
}

// Gives the first extra of the type and, unlike GetExtras, does not ask for the test's text to
// exist.
const optin::DataExtra* IDFAOptinUI::GetExtraData(Extras extra) const {
    const auto* config = GetConfig();
    if (!config) return nullptr;
    for (const auto& data : config->data().extras())
        if (data.type() == ExtraText(extra)) return &data;
    return nullptr;
}

// --- an attempt

std::string IDFAOptinUI::Malformed(const optin::OptinConfig& config) const {
    // Comes first, and applies to types without a layout too, because EnablePopup dereferences the
    // parsed occurrence without another check. The result is the reason for the refusal, or empty
    // when the test can be shown.
    if (!OccurenceFromText(config.occurence())) return "unknown occurrence \"" + config.occurence() + "\"";
    if (!config.has_data()) return "no data";
    const auto& data = config.data();
    const auto row = std::find_if(LayoutNeeds().begin(), LayoutNeeds().end(),
                                  [&](const Needs& needs) { return needs.popupType == config.popup_type(); });
    // A type without a layout shows nothing, so it needs nothing.
    if (row == LayoutNeeds().end()) return {};
    const auto* text = GetText(data.text_id());
    if (!text || text->title().empty()) return "no text " + std::to_string(data.text_id());
    // The count alone would not do: two buttons that are both Yes meet a count of two, but leave a
    // layout that needs a No without one.
    if (data.buttons_size() < row->buttons || !FindButton(data, 1) || (row->needsNo && !FindButton(data, 0)))
        return "too few buttons";
    // Counts repeats of a type: popup type 11 needs two "multiple" extras, so one is refused with
    // the reason that names the missing number.
    for (const auto& [type, count] : row->extras) {
        const auto found = std::count_if(data.extras().begin(), data.extras().end(),
                                         [type = type](const optin::DataExtra& extra) { return extra.type() == type; });
        if (found < count) return "needs " + std::to_string(count) + " \"" + std::string(type) + "\" extras";
    }
    if (HasExtraType(data, "multiple_switch") && data.buttons_size() >= 2 && data.buttons_size() < 4)
        return "\"multiple_switch\" needs four buttons";
    for (const auto& extra : data.extras()) {
        // A text id of 0 means that the extra brings no text of its own, so there is nothing to
        // look up.
        if (extra.text_id() != 0 &&
            (extra.type() == "multiple" || extra.type().starts_with("question_multiple") ||
             extra.type() == "endless_multiple") &&
            !GetText(extra.text_id()))
            return "no text " + std::to_string(extra.text_id()) + " for an extra";
    }
    return {};
}

// An attempt that fails ends in one of two ways. Missing data, an unknown test, an existing
// answer, a wrong place or a used-up Once test end the opt-in for good through OnExitingOptin. A
// popup already open, a malformed test, a reached level limit or a taken custom choice only
// return, and the object stays for later calls. Callers must therefore not rely on the object
// after this returns.
void IDFAOptinUI::EnablePopup(const std::string& testId, OptinPlace where) {
    constexpr std::string_view tag = "EnablePopup";
    auto& log = Log::Instance();
    // The exiting flag covers the time between the request to destroy the object and its actual
    // end.
    if (BannerMode || _exiting) return;
    const auto& data = IDFAOptin::Instance().Data;
    if (!data || data->configs().empty()) {
        log.Warn("Invalid data", tag);
        return RefuseAndExit();
    }
    const auto& configs = data->configs();
    const auto found = std::find_if(configs.begin(), configs.end(),
                                    [&](const optin::OptinConfig& config) { return config.identifier() == testId; });
    if (found == configs.end()) {
        log.Warn("Could not find test id " + testId, tag);
        return RefuseAndExit();
    }
    if (HasOptinResponse()) {
        log.Warn("This user already answered the optin", tag);
        return RefuseAndExit();
    }
    // Only a warning: a second attempt must leave the open popup as it is.
    if (_isShowing) {
        log.Warn("IDFA Optin is already showing", tag);
        return;
    }
    const OptinPlace place = CurrentTestPlace();
    // The debug places skip this comparison alone; the answer check before it and the occurrence
    // rule after it still hold for them.
    if (where != OptinPlace::DebugPanel && where != OptinPlace::DebugConsole && where != place) {
        log.Warn(fmt::format("Cant show popup because {} != {}", PlaceName(place), PlaceName(where)), tag);
        return OnExitingOptin();
    }
    // A test that could not be shown as it stands ends the attempt before it counts as shown.
    if (const std::string fault = Malformed(*found); !fault.empty()) {
        log.Warn("Malformed test " + testId + ": " + fault, tag);
        return;
    }
    const int shownAmount = GetShownAmount();
    // The dereference relies on Malformed having refused every unknown text.
    const Occurence occurence = *OccurenceFromText(found->occurence());
    log.Info(fmt::format("Trying to show warmup/optin: {}, {}, {}", testId, PlaceName(where), OccurenceName(occurence)),
             tag);
    switch (occurence) {
        case Occurence::EveryTime:
            if (testId == kCustomChoiceTest && PrefsStorage::Instance().HasKey(Key(kCustomChoice))) return;
            break;
        case Occurence::Once:
            if (IsShownBefore()) {
                log.Debug("Already showed " + testId + " once. Skipping", tag);
                return OnExitingOptin();
            }
            break;
        case Occurence::EveryLevel5:
        case Occurence::EveryLevel3:
            // The count is the number of earlier showings. With a limit of 3 the popup opens at
            // counts 0, 1 and 2, and the fourth attempt finds 3 and stops, without ending the
            // opt-in.
            if (shownAmount >= (occurence == Occurence::EveryLevel5 ? kLevel5Limit : kLevel3Limit)) {
                log.Debug("Reached the maximum amount of shows for this test " + testId, tag);
                return;
            }
            break;
        case Occurence::EvenNo: break;
    }
    // Written only after every check has passed, so refused attempts do not use up a showing.
    SetShownAmount(shownAmount + 1);
    SetShown();
    // Clears _isShowing along with hiding the layouts, which is why the flag is set again only at
    // the end.
    DisableAll();
    Open(*found);
    IDFAOptin::Instance().InvokePopupShown();
    RefreshViews();
    _isShowing = true;
}

void IDFAOptinUI::EnablePopupStatic(const std::string& testId, OptinPlace where) {
    if (Instance) Instance->EnablePopup(testId, where);
}

// The type picks one of three routes: the native dialog, the native flow kept in _type17, or a
// registered layout. The first two need no layout.
void IDFAOptinUI::Open(const optin::OptinConfig& config) {
    const int type = static_cast<int>(config.popup_type());
    if (type == kNativeDialogType) return ShowFakeOptinNativePopup(config);
    if (type == kNativeFlowType) {
        // The flow object lives as long as this one, so marks left by an earlier run would
        // otherwise carry over into the new one.
        _type17->_moreInfoTransitioned = false;
        _type17->_yesOnce = false;
        return _type17->TransitionBase();
    }
    if (auto* layout = LayoutFor(type)) {
        if (layout->OpensAnimated()) {
            AnimateAndOpen(layout->GetObject());
        } else {
            layout->GetObject().SetActive(true);
        }
    }
}

// Tolerates missing parts: an absent text or button becomes an empty string, and without a No
// button the dialog has a single button.
void IDFAOptinUI::ShowFakeOptinNativePopup(const optin::OptinConfig& config) {
    const auto& data = config.data();
    const auto* text = GetText(data.text_id());
    const auto* yes = FindButton(data, 1);
    const auto* no = FindButton(data, 0);
    SetOptinShowed();
    // This dialog is a warm-up like the others: its Yes hands over to the system's prompt, its No only closes.
    OptinNativeDialog::Show({.title = TranslateText(text ? text->title() : ""),
                             .message = TranslateText(text ? text->native_desc() : ""),
                             .yes = yes ? yes->text() : "",
                             .no = no ? no->text() : "",
                             .buttons = no ? 2 : 1},
                            [](bool choice) {
                                // Captures nothing and looks Instance up when the choice arrives,
                                // because the opt-in may have ended while the dialog was open.
                                if (!Instance) return;
                                if (choice) {
                                    Instance->AskSystemPrompt();
                                } else {
                                    Instance->OnClickedNo();
                                }
                            });
}

// An open popup is hidden first, since OnExitingOptin itself hides nothing.
void IDFAOptinUI::RefuseAndExit() {
    if (_isShowing) DisableAll();
    OnExitingOptin();
}

void IDFAOptinUI::OnExitingOptin() {
    if (_exiting) return;
    // Set before the facade is told, so that a listener which leads back here returns at once and
    // completion is reported a single time.
    _exiting = true;
    // Only a facade that runs: the opt-in must not start the SDK by ending.
    if (auto* kivra = engine::FindObjectOfType<Kivra>()) kivra->InvokeATTFlowCompleted();
    // Cleared ahead of Destroy, so the static hooks stop finding this object right away rather
    // than when it is finally destroyed.
    if (Instance == this) Instance = nullptr;
    engine::Object::Destroy(GetObject());
}

// --- level hooks

bool IDFAOptinUI::OnLevelWin(int progress) {
    // The returned flag says that an attempt was made, not that a popup appeared; EnablePopup may
    // still have refused.
    if (!Instance) return false;
    auto& ui = *Instance;
    const std::string testId = ui.CurrentTestIdentifier;
    const OptinPlace place = ui.CurrentTestPlace();
    // Once a test has been shown, Level1 and Level2 try again after every level, and the
    // occurrence rule alone decides about repeats.
    const bool shownBefore = ui.IsShownBefore();
    bool attempt = false;
    switch (place) {
        case OptinPlace::SessionStart: attempt = true; break;
        // A win is matched one number higher than a loss: Level1 first fires at progress 2 here
        // and at progress 1 in OnLevelLose.
        case OptinPlace::Level1: attempt = progress == 2 || shownBefore; break;
        case OptinPlace::Level2: attempt = progress == 3 || shownBefore; break;
        // Takes no account of an earlier showing, so it fires at progress 2 and at no later win.
        case OptinPlace::FirstWin: attempt = progress == 2; break;
        case OptinPlace::SecondLevelInSession: {
            auto* analytics = KivraAnalytics::Instance();
            // An exact match: the third completed level of a session makes no attempt, nor does a
            // missing analytics object.
            attempt = analytics && analytics->SessionCompletedLevelCount == 2;
            break;
        }
        default: break;
    }
    if (attempt) ui.EnablePopup(testId, place);
    return attempt;
}

void IDFAOptinUI::OnLevelLose(int progress) {
    if (!Instance) return;
    auto& ui = *Instance;
    const OptinPlace place = ui.CurrentTestPlace();
    const bool shownBefore = ui.IsShownBefore();
    bool attempt = false;
    switch (place) {
        case OptinPlace::SessionStart: attempt = true; break;
        case OptinPlace::Level1: attempt = progress == 1 || shownBefore; break;
        case OptinPlace::Level2: attempt = progress == 2 || shownBefore; break;
        // Includes FirstWin and SecondLevelInSession, which only OnLevelWin serves.
        default: break;
    }
    if (attempt) ui.EnablePopup(ui.CurrentTestIdentifier, place);
}

bool IDFAOptinUI::OnCustomPlace() {
    // A player who already answered is turned away here, because EnablePopup would react to the
    // answer by ending the opt-in. As in OnLevelWin, true means an attempt, not a visible popup.
    if (!Instance || Instance->HasOptinResponse() || Instance->CurrentTestPlace() != OptinPlace::Custom) return false;
    Instance->EnablePopup(Instance->CurrentTestIdentifier, OptinPlace::Custom);
    return true;
}

// --- answers

void IDFAOptinUI::OnClickedYes(bool isDelayedClose) {
    // With a delayed close the popup stays up behind the system's prompt, and OnChoiceToAtt closes
    // it when the status arrives.
    _delayedPopupClose = isDelayedClose;
    if (!isDelayedClose) CloseCurrentPopup();
}

void IDFAOptinUI::OnAcceptedWarmup(bool isDelayedClose) {
    OnClickedYes(isDelayedClose);
    AskSystemPrompt();
}

// The status may arrive after this object is gone, so the callback checks both the token and
// Instance before using them. Every status other than Authorised counts as Denied.
void IDFAOptinUI::AskSystemPrompt() {
    ATTDialog::CallATTrackingDialog([token = Token()](ATTManagerAuthorizationStatus status) {
        if (!token.Alive() || !Instance) return;
        Instance->OnChoiceToAtt(status == ATTManagerAuthorizationStatus::Authorised
                                    ? TrackingAuthorizationStatus::Authorized
                                    : TrackingAuthorizationStatus::Denied);
    });
}

// Closes the warm-up without asking the system and without storing a response; a response is
// stored in OnChoiceToAtt, once the system's status is known.
void IDFAOptinUI::OnClickedNo() {
    CloseCurrentPopup();
    IDFAOptin::Instance().InvokePopupClosed();
}

void IDFAOptinUI::OnClickedX() {
    OnClickedNo();
}

// Finds the layout through the current test's popup type, so other layouts are left alone and a
// type without a layout has nothing to hide.
void IDFAOptinUI::CloseCurrentPopup() {
    const auto* config = GetConfig();
    if (!config) return;
    Log::Instance().Info("Closing popup " + std::to_string(config->popup_type()), "CloseCurrentPopup");
    if (auto* layout = LayoutFor(static_cast<int>(config->popup_type()))) layout->GetObject().SetActive(false);
}

// Hides everything registered, whichever test is current, and resets the showing flag; code that
// opens something afterwards must set the flag again.
void IDFAOptinUI::DisableAll() {
    for (auto& [type, layout] : _layouts) layout->GetObject().SetActive(false);
    if (Banner) Banner->GetObject().SetActive(false);
    _isShowing = false;
}

// Reaches hidden layouts as well, so they already carry the current test and colours when they are
// opened.
void IDFAOptinUI::RefreshViews() {
    for (auto& [type, layout] : _layouts) layout->Refresh();
    _type17->Refresh();
}

void IDFAOptinUI::ShowBanner() {
    // Has to precede the flag below, because it resets it.
    DisableAll();
    if (Banner) Banner->GetObject().SetActive(true);
    _isShowing = true;
}

void IDFAOptinUI::SetColorMode(bool isDarkMode) {
    DarkMode = isDarkMode;
    RefreshViews();
}

void IDFAOptinUI::OnChoiceToAtt(TrackingAuthorizationStatus status) {
    const bool allowed = status == TrackingAuthorizationStatus::Authorized;
    // True means that the native flow has taken over the choice: nothing is stored, no close is
    // reported and the opt-in goes on.
    if (OnCustomChoiceToRealPopup(allowed)) return;
    if (_delayedPopupClose) {
        CloseCurrentPopup();
        _delayedPopupClose = false;
    }
    _isShowing = false;
    IDFAOptin::Instance().InvokePopupClosed();
    if (allowed) {
        Log::Instance().Debug("Clicked yes to real popup", "OnClickedYesToRealPopup");
    } else {
        Log::Instance().Debug("Clicked no to real popup", "OnClickedNoToRealPopup");
    }
    // Stored before the exit, which has to be the last step as it destroys this object.
    SetOptinResponse(allowed);
    OnExitingOptin();
}

// Only the native flow can take a choice over. When the current test is not in the data, anything
// open is hidden and false lets OnChoiceToAtt finish in the usual way.
bool IDFAOptinUI::OnCustomChoiceToRealPopup(bool choice) {
    const auto* config = GetConfig();
    if (!config) {
        Log::Instance().Warn("Could not find test id " + CurrentTestIdentifier, "OnCustomChoiceToRealPopup");
        if (_isShowing) DisableAll();
        return false;
    }
    return config->popup_type() == kNativeFlowType && _type17->OnChoice(choice);
}

// --- motion

void IDFAOptinUI::AnimateAndOpen(engine::Object& layout) {
    // The layout starts at 1.15 times its size and fully transparent, then shrinks to 1 and fades
    // in together over 0.25 seconds. A layout without a CanvasGroup only scales.
    layout.SetActive(true);
    auto* group = layout.GetComponent<engine::ui::CanvasGroup>();
    if (group) group->SetAlpha(0);
    layout.GetTransform().SetLocalScale(glm::vec3(kOpenScale));
    // Join runs the fade alongside the scaling instead of after it. The fade takes the layout's
    // token because its lambda holds the layout by reference.
    engine::Sequence(layout)
        .Append(engine::Scale(layout, 1.0f, kOpenTime))
        .Join(engine::To(layout.Token(), kOpenTime, [&layout](float t) {
            if (auto* g = layout.GetComponent<engine::ui::CanvasGroup>()) g->SetAlpha(t);
        }));
}

// Scales a base of 812 by 850 by the screen's aspect ratio relative to the reference one. A screen
// shaped like the reference gives exactly that size; one twice as wide for its height gives 1624
// by 1700.
glm::vec2 IDFAOptinUI::GetPopupSize() {
    const glm::vec2 screen = engine::ui::Canvas::ScreenSize();
    // The lower bound of 1 keeps a screen height of 0 from causing a division by zero.
    const float k = (screen.x / std::max(screen.y, 1.0f)) / (ReferenceResolution.x / ReferenceResolution.y);
    return {812 * k, 850 * k};
}

// --- the banner

void IDFAOptinBanner::OnClickSettings() {
    DeviceUtils::GoToTrackingSettings();
}

void IDFAOptinBanner::OnCloseButton() {
    // Closing the banner only hides it: no response is stored and the opt-in object stays.
    if (IDFAOptinUI::Instance) IDFAOptinUI::Instance->DisableAll();
}

}  // namespace kivra
