/*
 * Offers a development scene with a pill for each sample test, and builds the set of tests those
 * pills open. OptinShowcaseSet fills the set from the text table and a run of AddTest calls; Open
 * installs a new set, makes sure the controller exists and has it show the chosen test. The
 * numbers must agree throughout: a pill's id names a test, and a test's text id names a row of the
 * text table. The canvas prefab has to be registered before a pill is tapped.
 */
#include "sdk/optin/optin_showcase.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/layout.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "sdk/core/log.h"
#include "sdk/core/settings.h"
#include "sdk/optin/idfa_optin_ui.h"
#include "sdk/optin/optin_prefab.h"

namespace kivra {
namespace {

using namespace engine::ui;

struct TextRow {
    std::int64_t id;
    const char* title;
    const char* desc;
    const char* nativeDesc;
};
// Tests and their "multiple" extras refer to these rows by id, so a changed id must be changed
// there too. Names such as $GAME_NAME are stored as they stand, not filled in here.
constexpr TextRow kTexts[] = {
    {1, "Keep $GAME_NAME free for you",
     "We show ads to keep every picture free. Allow tracking so they fit what you like.",
     "Your choice lets us show ads that suit you and keeps the game free."},
    {2, "Fewer random ads", "With tracking on, the ads you see are ones you may enjoy, and there are no more of them.",
     "Ads that match you, never more ads."},
    {3, "Are you sure?", "Without tracking, ads are picked at random and may not interest you at all.",
     "Random ads may not interest you."},
    {4, "One more thing", "Your answer never changes how many pictures you can paint.",
     "Your answer never changes the game."},
    {5, "Do you like cows?", "$ICON_COW", ""},
    {6, "Support the painters", "Tap to fill the bar and help us keep making new pictures!", ""},
    {7, "Help us grow", "Allowing tracking helps a small studio keep making games.", ""},
    {8, "Thank you for playing!", "", ""},
};

// Filled by position, so the field order matters: {"multiple", 4, 1} is text 4 at order 1, and
// {"x_button", 0, 0, 2} sets two seconds. A field added in the middle would shift the meaning of
// the rows below.
struct Extra {
    const char* type;
    std::int64_t textId = 0, order = 0, afterSeconds = 0;
    const char* text = "";
};

// The id and the popup type are separate, so several tests can show one layout: id 101 and id 1
// both use type 1. For the buttons, option 1 is Yes and option 0 is No.
void AddTest(gameconfig::v3::config::resources::Optin& set, int id, int popupType, std::int64_t textId,
             std::vector<std::pair<int, const char*>> buttons, std::initializer_list<Extra> extras) {
    auto& config = *set.add_configs();
    config.set_identifier(ShowcaseTestId(id));
    config.set_occurence("every_time");
    config.set_popup_type(popupType);
    auto& data = *config.mutable_data();
    data.set_text_id(textId);
    for (auto& [option, text] : buttons) {
        auto& button = *data.add_buttons();
        button.set_option(option);
        button.set_text(text);
    }
    for (const Extra& e : extras) {
        auto& extra = *data.add_extras();
        extra.set_type(e.type);
        extra.set_text_id(e.textId);
        extra.set_order(e.order);
        extra.set_after_seconds(e.afterSeconds);
        extra.set_text(e.text);
    }
}

constexpr const char* kMoreInfo =
    "Tracking lets ad partners know which ads you saw, so that you are not shown the same ones again and again.";

}  // namespace

// Used both when a test is added and when it is opened, which keeps the two names equal: id 101
// gives "showcase_101" in both places.
std::string ShowcaseTestId(int id) {
    return "showcase_" + std::to_string(id);
}

std::shared_ptr<gameconfig::v3::config::resources::Optin> OptinShowcaseSet() {
    auto set = std::make_shared<gameconfig::v3::config::resources::Optin>();
    set->set_id("showcase");
    for (const TextRow& row : kTexts) {
        auto& text = *set->add_texts();
        text.set_id(row.id);
        text.set_title(row.title);
        text.set_desc(row.desc);
        text.set_native_desc(row.nativeDesc);
    }
    const std::vector<std::pair<int, const char*>> yesNo = {{1, "Allow"}, {0, "Not now"}};
    AddTest(*set, 1, 1, 1, yesNo, {{"highlighted_yes"}, {"x_button", 0, 0, 2}, {"hand_gif"}, {"confetti_particle"}});
    AddTest(*set, 2, 2, 2, yesNo,
            {{"more_info_transition", 0, 0, 0, kMoreInfo}, {"happy_face_particle"}, {"hand_gif"}});
    AddTest(*set, 6, 6, 7, yesNo, {{"more_info_transition", 0, 0, 0, kMoreInfo}, {"x_button", 0, 0, 3}});
    AddTest(*set, 8, 8, 1, yesNo, {});
    AddTest(*set, 9, 9, 7, {{1, "Continue"}}, {{"more_info_transition", 0, 0, 0, kMoreInfo}});
    AddTest(*set, 10, 10, 2, yesNo, {{"emoji"}});
    AddTest(*set, 11, 11, 1, yesNo, {{"multiple", 4, 1}, {"multiple", 3, 2}});
    AddTest(*set, 12, 12, 8, {{1, "Next"}}, {{"multiple", 2, 1}, {"multiple", 4, 2}});
    AddTest(*set, 13, 13, 2, {{1, "Sounds good"}}, {});
    AddTest(*set, 14, 14, 1, yesNo, {{"multiple", 3, 1}, {"emoji"}});
    // These two extras carry their number in the order field. The pairs are matched: 20 times 5
    // here and 25 times 4 in the next test both make 100, so change them together.
    AddTest(*set, 15, 15, 6, {{1, "Tap!"}},
            {{"progress_amount", 0, 20}, {"tap_count", 0, 5}, {"hand_gif"}, {"diamond_icon"}, {"kill_progress"}});
    AddTest(*set, 16, 16, 6, {{1, "Tap!"}}, {{"progress_amount", 0, 25}, {"tap_count", 0, 4}, {"hand_gif"}});
    AddTest(*set, 17, 17, 1, yesNo, {{"multiple", 3, 1}, {"multiple", 4, 2}});
    AddTest(*set, 18, 18, 7, yesNo, {{"more_info_transition", 0, 0, 0, kMoreInfo}});
    AddTest(*set, 19, 19, 1, yesNo, {{"warning_icon"}, {"more_info_transition", 0, 0, 0, kMoreInfo}});
    // Variants that show the other looks of the busiest layouts.
    AddTest(*set, 101, 1, 2, yesNo,
            {{"emoji"}, {"arrows_left_right"}, {"full_subliminal_colors"}, {"reversed_options"}});
    // A single Yes button, to show the layout without a No choice.
    AddTest(*set, 102, 1, 5, {{1, "I love cows"}}, {{"background_subliminal"}, {"happy_thumbsup_face"}});
    AddTest(*set, 103, 2, 7, yesNo, {{"stylized"}, {"disabled_no"}, {"x_button", 0, 0, 0}});
    AddTest(*set, 104, 14, 1, yesNo, {{"multiple", 3, 1}, {"aggressive_optin"}});
    AddTest(*set, 105, 19, 2, yesNo, {{"games_icon"}});
    return set;
}

namespace {

struct Entry {
    const char* label;
    int id;
};
// Each id here must have its AddTest call in OptinShowcaseSet, or the pill would ask for a test
// that the set does not hold. A letter in the label marks a variant.
constexpr Entry kEntries[] = {{"1", 1},   {"2", 2},    {"6", 6},    {"8", 8},    {"9", 9},     {"10", 10},  {"11", 11},
                              {"12", 12}, {"13", 13},  {"14", 14},  {"15", 15},  {"16", 16},   {"17", 17},  {"18", 18},
                              {"19", 19}, {"1b", 101}, {"1c", 102}, {"2b", 103}, {"14b", 104}, {"19b", 105}};
// Five pills of 170 with four gaps of 30 take 970 of the row's 1000; a sixth would not fit.
constexpr int kPerRow = 5;

void Open(int id) {
    IDFAOptin::Instance().Data = OptinShowcaseSet();
    // Made on the first tap and used again later. The prefab sets the test identifier from the
    // settings, so the chosen one has to be written after this step.
    if (!IDFAOptinUI::Instance) engine::Prefabs::Instantiate(kOptinCanvasPrefab);
    auto* ui = IDFAOptinUI::Instance;
    if (!ui) return;
    ui->CurrentTestIdentifier = ShowcaseTestId(id);
    // Each showing starts as for a new player.
    IDFAOptinUI::ClearStoredState();
    // Closes what an earlier tap may have left open before the new popup is enabled.
    ui->DisableAll();
    ui->EnablePopup(ui->CurrentTestIdentifier, IDFAOptinUI::OptinPlace::DebugPanel);
}

void BuildShowcase() {
    // The SDK's facade, which sets its log level, does not start in a development scene.
    Log::Instance().SetLogLevel(Settings::Instance().LogLevel);
    auto& root = engine::Object::Create("OptinShowcase");
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    Backdrop(root, "Backdrop");
    Title(root, "Heading", {.text = "Tracking opt-in popups", .at = Centre(220)});
    Label(root, "Hint", {.text = "Tap a popup type to open it", .at = Centre(330)});
    auto& grid = MakeControl(root, "Types", Centre(1000), {1000, 1000});
    grid.AddComponent<VerticalLayout>().SetSpacing(40).SetAlignment(ChildAlignment::Top);
    engine::Object* row = nullptr;
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        // True for the first entry too, so row is set before a pill needs it. The 20 entries make
        // four rows.
        if (i % kPerRow == 0) {
            row = &MakeControl(grid, "Row", {}, {1000, 150});
            row->AddComponent<HorizontalLayout>().SetSpacing(30).SetAlignment(ChildAlignment::Center);
        }
        const Entry entry = kEntries[i];
        PillButton(*row, std::string("Show") + entry.label,
                   {.text = entry.label, .tone = Tone::Primary, .width = 170, .height = 150})
            .OnTap(root, [id = entry.id] { Open(id); });
    }
}

}  // namespace

// Only stores the builder under the given index; the scene's objects are made when BuildShowcase
// runs.
void RegisterOptinShowcase(int buildIndex) {
    engine::SceneManager::Register(buildIndex, "optin", BuildShowcase);
}

}  // namespace kivra
