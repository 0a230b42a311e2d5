/*
 * Shows a debug panel over the app that lists registered options by category, with controls to
 * run, switch, step or type them. DebugConsole is the one holder of the option containers and the
 * flags; DebugConsoleView sits on an object that survives scene loads and draws what the holder
 * has. A tap acts on an option through Set or invoke, and Refresh then reads the values back into
 * the rows. Rows point straight at options, so a change of tab or containers rebuilds the whole
 * open panel. The trigger shows after Start, while it is enabled and the panel is closed.
 */
#include "platform/debug_console/debug_console.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "engine/ui/rect_transform.h"

namespace platform {

using namespace engine::ui;

namespace {

// Over the game's and the SDK's own screens, but under the full-screen ads, the ads' debugger, the consent popup
// and the system's dialogs, which on a phone cover the whole app, this panel too: an ad it asks for shows over it.
constexpr int kTriggerOrder = 970;
constexpr int kPanelOrder = 980;
constexpr float kTriggerSize = 96;
constexpr glm::vec2 kTriggerAt{68, 75};  // from the bottom left, beside the banner's strip
constexpr float kCardWidth = 1045;
constexpr float kCardTop = 150;
constexpr float kCardBottomGap = 170;
constexpr float kInner = 965;  // the card less its margins
// (1045 - 965) / 2 = 40 on either side.
constexpr float kMargin = (kCardWidth - kInner) / 2;
constexpr float kTabsTop = 200;
constexpr float kTabHeight = 84;
constexpr float kTabGap = 18;
constexpr float kRowHeight = 124;
constexpr float kRowGap = 14;
constexpr float kSmallButton = 88;
constexpr float kValueWidth = 210;
constexpr float kRefreshSeconds = 0.5f;
constexpr glm::vec2 kKeypadSize{820, 1180};
constexpr float kKeySize = 150;

// "DyeForceStart" reads "Dye Force Start"; "ShowGDPRSettings" reads "Show GDPR Settings".
std::string Spaced(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The cast matters: isupper and islower are undefined for a negative char.
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        if (i > 0 && upper) {
            // In "ShowGDPRSettings" the G gets its space here, since it follows the small w.
            const bool afterLower = std::islower(static_cast<unsigned char>(name[i - 1]));
            // Finds the last capital of a run, which begins the next word: the second S of
            // "ShowGDPRSettings" stands between R and e. A capital after a digit gets no space, so
            // "Level2Up" stays as it is.
            const bool beforeLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1])) &&
                                     std::isupper(static_cast<unsigned char>(name[i - 1]));
            if (afterLower || beforeLower) out += ' ';
        }
        out += c;
    }
    return out;
}

Place FromBottomLeft(glm::vec2 at) {
    return {{0, 0}, {0.5f, 0.5f}, at, true};
}

Place RowLeft(float x) {
    return {{0, 0.5f}, {0, 0.5f}, {x, 0}, true};
}

// A control of that width whose right end stands x in from the row's right end. Pills are placed by their centre,
// since the kit widens a pill placed by its end to tuck it past a screen edge.
Place RowRight(float x, float width) {
    // With x 16 and width 180 the centre lies 106 in from the right end, so the control covers 16
    // to 196.
    return {{1, 0.5f}, {0.5f, 0.5f}, {-x - width / 2, 0}, true};
}

engine::Object& MakeCanvas(engine::Object& parent, const std::string& name, int order) {
    engine::Object& object = engine::Object::Create(name, &parent);
    RectOf(object).Stretch();
    object.AddComponent<Canvas>().SetSortOrder(order);
    object.AddComponent<GraphicRaycaster>();
    return object;
}

engine::ui::Text* LabelOf(Button& button) {
    return button.GetObject().GetComponentInChildren<engine::ui::Text>(true);
}

}  // namespace

// The console's object: the trigger's canvas always, the panel's while it is open.
class DebugConsoleView final : public engine::Component {
public:
    void ShowTrigger(bool shown);
    bool TriggerShown() const { return _trigger.TryGet() && _trigger->ActiveSelf(); }
    void Open();
    void Close();
    bool IsOpen() const { return _panel.TryGet() != nullptr; }
    void Rebuild();
    void Refresh();
    void Update() override;

private:
    struct Row {
        // Points into a container's list of options, so it holds only while that container keeps
        // the option in place. Close and Rebuild clear the rows without reading through it.
        const DebugOption* option;
        // Set for Int and Float rows, as toggle is for Bool rows; an Action row has neither and
        // Refresh passes over it.
        engine::ui::Text* value = nullptr;
        Toggle* toggle = nullptr;
    };

    void BuildTrigger();
    void BuildTabs(engine::Object& card, const std::vector<std::string>& categories);
    void BuildRows(engine::Object& card, float top);
    void AddRow(engine::Object& card, const DebugOption& option, float y, float height);
    void OpenKeypad(const DebugOption& option);
    void Press(const DebugOption& option);
    void Nudge(const DebugOption& option, double direction);

    engine::Ref<engine::Object> _trigger;
    engine::Ref<engine::Object> _panel;
    engine::Ref<engine::Object> _keypad;
    // Outlives Close, so the panel opens again on the tab last used.
    std::string _category;
    std::vector<Row> _rows;
    float _sinceRefresh = 0;
};

// The trigger has its own canvas beside the panel's, so rebuilding the panel leaves it alone.
void DebugConsoleView::BuildTrigger() {
    engine::Object& canvas = MakeCanvas(GetObject(), "DebugConsoleTriggerCanvas", kTriggerOrder);
    IconButton(canvas, "DebugConsoleTrigger",
               {.icon = "ui/bug.svg", .at = FromBottomLeft(kTriggerAt), .tone = Tone::Primary, .size = kTriggerSize})
        .OnTap(*this, [this] { Open(); });
    _trigger = canvas;
}

void DebugConsoleView::ShowTrigger(bool shown) {
    // Built when first wanted; a request to hide it before then creates nothing.
    if (!_trigger.TryGet()) {
        if (!shown) return;
        BuildTrigger();
    }
    // An open panel keeps the trigger hidden whatever is asked; Close calls again to bring it
    // back.
    _trigger->SetActive(shown && !IsOpen());
}

void DebugConsoleView::Open() {
    if (IsOpen()) return;
    engine::LogInfo("DebugConsole: open");
    if (_category.empty()) {
        for (const auto& container : DebugConsole::Instance().Containers()) {
            const auto categories = container->Categories();
            if (!categories.empty()) {
                _category = categories.front();
                break;
            }
        }
    }
    Rebuild();
    if (_trigger.TryGet()) _trigger->SetActive(false);
}

void DebugConsoleView::Close() {
    if (auto* panel = _panel.TryGet()) engine::Object::Destroy(*panel);
    // Must be cleared before ShowTrigger below, which keeps the trigger hidden while IsOpen is
    // true.
    _panel = nullptr;
    _keypad = nullptr;
    _rows.clear();
    engine::LogInfo("DebugConsole: closed");
    auto& console = DebugConsole::Instance();
    // The flags are read anew, since the trigger may have been disabled while the panel was open.
    ShowTrigger(console.IsStarted() && console.IsTriggerEnabled());
}

void DebugConsoleView::Rebuild() {
    // The keypad is a child of the panel and goes with it, so a half-typed entry is lost on a
    // rebuild.
    if (auto* panel = _panel.TryGet()) engine::Object::Destroy(*panel);
    _rows.clear();
    _keypad = nullptr;
    engine::Object& canvas = MakeCanvas(GetObject(), "DebugConsolePanel", kPanelOrder);
    _panel = canvas;
    Backdrop(canvas, "Dimmer", {.dim = true});
    // The card takes the canvas height less 150 above and 170 below. With a height of 1920 it is
    // 1600 tall and centred 950 from the top.
    const float height = Canvas::Scaling().size.y - kCardTop - kCardBottomGap;
    auto& card = Card(canvas, "DebugConsoleCard", {.at = Centre(kCardTop + height / 2), .size = {kCardWidth, height}});
    engine::Object& face = card.GetObject();
    Title(face, "DebugConsoleTitle", {.text = "Debug console", .at = Centre(95), .size = 72});
    IconButton(face, "DebugConsoleClose", {.icon = "ui/close.svg", .at = TopRight(95, 95), .size = 96})
        .OnTap(*this, [this] { Close(); });

    // Tabs stand in the order their categories are first met; a category that several containers
    // share gets one tab.
    std::vector<std::string> categories;
    for (const auto& container : DebugConsole::Instance().Containers())
        for (auto& category : container->Categories())
            if (std::find(categories.begin(), categories.end(), category) == categories.end())
                categories.push_back(category);
    if (categories.empty()) {
        Label(face, "DebugConsoleEmpty", {.text = "No options", .at = Centre(400)});
        return;
    }
    // The chosen category may have left with its container; the first one takes its place.
    if (std::find(categories.begin(), categories.end(), _category) == categories.end()) _category = categories[0];
    BuildTabs(face, categories);
}

// The categories as a wrapping row of chips; the chosen one is filled.
void DebugConsoleView::BuildTabs(engine::Object& card, const std::vector<std::string>& categories) {
    float x = kMargin, y = kTabsTop;
    for (const auto& category : categories) {
        const bool chosen = category == _category;
        auto& tab = PillButton(card, "Tab." + category,
                               {.text = category,
                                .tone = chosen ? Tone::Primary : Tone::Neutral,
                                .at = Top(0, 0),
                                .height = kTabHeight,
                                .fontSize = 38});
        // The pill was made without a width, so its size is read back from the kit before it can
        // be given its place in the line.
        auto& rect = RectOf(tab.GetObject());
        const float width = rect.Size().x;
        // The line ends at 40 + 965 = 1005. Tabs 300 wide start at 40, 358 and 676; a fourth would
        // start at 994 and end at 1294, so it goes back to 40, with y 102 further down.
        if (x + width > kMargin + kInner) {
            x = kMargin;
            y += kTabHeight + kTabGap;
        }
        Apply(rect, Top(x + width / 2, y + kTabHeight / 2), rect.Size());
        x += width + kTabGap;
        // The name is captured by copy, because the list it comes from is local to Rebuild and
        // gone by the time of a tap.
        tab.OnTap(*this, [this, category] {
            _category = category;
            Rebuild();
        });
    }
    // With a single line of tabs the rows start at 200 + 84 + 40 = 324.
    BuildRows(card, y + kTabHeight + 40);
}

// The rows of the chosen category; a long one packs its rows closer so that all fit in the card.
void DebugConsoleView::BuildRows(engine::Object& card, float top) {
    std::vector<const DebugOption*> shown;
    for (const auto& container : DebugConsole::Instance().Containers())
        for (const auto& option : container->Options)
            if (option.category == _category) shown.push_back(&option);
    const float room = RectOf(card).Size().y - top - kRowGap * 3;
    // The test for an empty list avoids a division by zero. In a card 1600 tall with top at 324
    // the room is 1234: 8 rows get the full pitch of 138, while 12 get about 102.8 each and are
    // about 88.8 high.
    const float pitch = shown.empty() ? 0 : std::min(kRowHeight + kRowGap, room / static_cast<float>(shown.size()));
    float y = top;
    for (const DebugOption* option : shown) {
        AddRow(card, *option, y + pitch / 2, pitch - kRowGap);
        y += pitch;
    }
    // Number rows are built with the text "0"; this puts in the real values.
    Refresh();
}

void DebugConsoleView::AddRow(engine::Object& card, const DebugOption& option, float y, float height) {
    const Theme& theme = CurrentTheme();
    auto& row =
        Card(card, "Row." + option.name,
             {.at = Centre(y), .size = {kInner, height}, .radius = height / 2, .color = theme.inset, .shadow = false});
    // The row's background takes no taps; its controls do.
    row.SetRaycastTarget(false);
    engine::Object& face = row.GetObject();
    const bool isAction = option.kind == DebugOptionKind::Action;
    // The width kept free of the label. For a number row it is 2 * 88 + 210 + 40 = 426, which
    // leaves the label 965 - 426 - 80 = 459.
    const float controls = isAction                               ? 200
                           : option.kind == DebugOptionKind::Bool ? 170
                                                                  : 2 * kSmallButton + kValueWidth + 40;
    auto& label = Title(face, "Label",
                        {.text = Spaced(option.name),
                         .at = RowLeft(44),
                         .width = kInner - controls - 80,
                         .height = height,
                         .size = 42,
                         .anchor = engine::ui::TextAnchor::Left});
    label.SetAutoSize(28, 42);
    Row entry{&option};
    switch (option.kind) {
        case DebugOptionKind::Action:
            PillButton(face, option.name,
                       {.text = "RUN",
                        .tone = Tone::Primary,
                        .at = RowRight(16, 180),
                        .width = 180,
                        .height = 96,
                        .fontSize = 40})
                .OnTap(*this, [this, &option] { Press(option); });
            break;
        case DebugOptionKind::Bool: {
            auto& toggle =
                ToggleSwitch(face, option.name, {.at = RowRight(24, 150), .on = option.read && option.read() != 0});
            toggle.OnTap(*this, [this, &option, &toggle] {
                option.Set(toggle.IsOn() ? 1 : 0);
                // Reads the option back, so the switch shows what the option holds and not merely
                // what was tapped.
                Refresh();
            });
            entry.toggle = &toggle;
            break;
        }
        case DebugOptionKind::Int:
        case DebugOptionKind::Float: {
            // The three controls are laid from the right end with gaps of 12: "+" covers 16 to
            // 104, the value 116 to 326 and "-" 338 to 426.
            PillButton(face, option.name + ".Up",
                       {.text = "+",
                        .tone = Tone::Neutral,
                        .at = RowRight(16, kSmallButton),
                        .width = kSmallButton,
                        .height = kSmallButton,
                        .fontSize = 52})
                .OnTap(*this, [this, &option] { Nudge(option, 1); });
            auto& value = PillButton(face, option.name,
                                     {.text = "0",
                                      .tone = Tone::Neutral,
                                      .at = RowRight(16 + kSmallButton + 12, kValueWidth),
                                      .width = kValueWidth,
                                      .height = kSmallButton,
                                      .fontSize = 42});
            value.OnTap(*this, [this, &option] { OpenKeypad(option); });
            PillButton(face, option.name + ".Down",
                       {.text = "-",
                        .tone = Tone::Neutral,
                        .at = RowRight(16 + kSmallButton + kValueWidth + 24, kSmallButton),
                        .width = kSmallButton,
                        .height = kSmallButton,
                        .fontSize = 52})
                .OnTap(*this, [this, &option] { Nudge(option, -1); });
            // The text inside the pill is kept, so that Refresh can change it without building the
            // row again.
            entry.value = LabelOf(value);
            break;
        }
    }
    _rows.push_back(entry);
}

void DebugConsoleView::Press(const DebugOption& option) {
    engine::LogInfo("DebugConsole: {}", option.name);
    // An action that throws a std::exception is logged by name, and the panel stays usable.
    try {
        if (option.invoke) option.invoke();
    } catch (const std::exception& e) {
        engine::LogError("DebugConsole: {} failed: {}", option.name, e.what());
    }
    // An action may change other options on show, so all rows are read again.
    Refresh();
}

void DebugConsoleView::Nudge(const DebugOption& option, double direction) {
    // A step needs a current value to start from, so an option that can't be read is left alone.
    if (!option.read) return;
    // With a value of 20 and a step of 5, "+" asks for 25 and "-" for 15. The log line below
    // prints the option's own text after Set, so it tells what was really stored.
    option.Set(option.read() + direction * option.Step());
    engine::LogInfo("DebugConsole: {} = {}", option.name, option.Text());
    Refresh();
}

// A number pad over the panel: the entry is stored on OK, brought into the option's range.
void DebugConsoleView::OpenKeypad(const DebugOption& option) {
    auto* panel = _panel.TryGet();
    if (!panel) return;
    // Made a child of the panel, so that closing or rebuilding the panel takes the keypad along.
    engine::Object& root = engine::Object::Create("DebugKeypad", panel);
    RectOf(root).Stretch();
    _keypad = root;
    Backdrop(root, "Dimmer", {.dim = true});
    auto& card = Card(root, "KeypadCard", {.at = Middle(), .size = kKeypadSize});
    engine::Object& face = card.GetObject();
    Title(face, "KeypadTitle", {.text = Spaced(option.name), .at = Centre(90), .width = 740, .size = 60});
    auto& field =
        Card(face, "Entry",
             {.at = Centre(220), .size = {700, 130}, .radius = 65, .color = CurrentTheme().inset, .shadow = false});
    auto& shown = Title(field.GetObject(), "EntryText", {.text = option.Text(), .at = Middle(), .size = 64});
    // Shared, because the key, DEL and OK handlers all work on this one text after OpenKeypad has
    // returned.
    auto entry = std::make_shared<std::string>();  // empty: the current value stands
    const std::vector<std::string> keys{"7", "8", "9", "4", "5", "6", "1", "2", "3", "-", "0", "."};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Three columns at 220, 410 and 600 around the middle of the 820 wide card.
        const float x = 410 + (static_cast<float>(i % 3) - 1) * (kKeySize + 40);
        const float y = 400 + static_cast<float>(i / 3) * (kKeySize + 20);
        const std::string key = keys[i];
        PillButton(face, "Key" + key,
                   {.text = key,
                    .tone = Tone::Neutral,
                    .at = Top(x, y),
                    .width = kKeySize,
                    .height = kKeySize * 0.8f,
                    .fontSize = 60})
            .OnTap(*this, [entry, key, &shown] {
                // A minus is taken only as the first character, and the next line allows one
                // decimal point.
                if (key == "-" && !entry->empty()) return;
                if (key == "." && entry->find('.') != std::string::npos) return;
                *entry += key;
                shown.SetText(*entry);
            });
    }
    // BACK and OK share this; BACK runs it without touching the option.
    auto close = [this] {
        if (auto* keypad = _keypad.TryGet()) engine::Object::Destroy(*keypad);
        _keypad = nullptr;
        Refresh();
    };
    const float bottom = 400 + 4 * (kKeySize + 20) + 40;
    PillButton(face, "KeyDel", {.text = "DEL", .tone = Tone::Danger, .at = Top(175, bottom), .width = 230})
        .OnTap(*this, [entry, &shown, &option] {
            // The test is needed because pop_back on an empty string is undefined. Once nothing is
            // left, the display returns to the option's current value.
            if (!entry->empty()) entry->pop_back();
            shown.SetText(entry->empty() ? option.Text() : *entry);
        });
    PillButton(face, "KeyCancel", {.text = "BACK", .tone = Tone::Neutral, .at = Top(410, bottom), .width = 210})
        .OnTap(*this, close);
    PillButton(face, "KeyOK", {.text = "OK", .tone = Tone::Go, .at = Top(645, bottom), .width = 210})
        .OnTap(*this, [entry, &option, close] {
            // When the entry yields no value the option stays as it was; the keypad closes either
            // way.
            if (auto value = ParseDebugEntry(option.kind, *entry)) {
                option.Set(*value);
                engine::LogInfo("DebugConsole: {} = {}", option.name, option.Text());
            }
            close();
        });
    card.GetObject().GetTransform().SetLocalScale(glm::vec3(0.9f));
    // Runs on unscaled time, so the keypad still pops up while the game's time is stopped.
    engine::Scale(card.GetObject(), 1.0f, 0.18f).SetEase(engine::Ease::OutBack).SetUnscaled();
}

void DebugConsoleView::Refresh() {
    // Every refresh restarts the wait, so one caused by a tap also puts off the next timed one.
    _sinceRefresh = 0;
    for (auto& row : _rows) {
        if (row.value) row.value->SetText(row.option->Text());
        if (row.toggle && row.option->read) row.toggle->SetIsOn(row.option->read() != 0);
    }
}

void DebugConsoleView::Update() {
    if (!IsOpen()) return;
    // Unscaled time keeps the values current while the game is paused; they are polled because the
    // game can change them without telling the panel.
    _sinceRefresh += engine::Time::UnscaledDelta();
    if (_sinceRefresh > kRefreshSeconds) Refresh();
}

// ---- the console ----

DebugConsole& DebugConsole::Instance() {
    // Created at the first call and kept until the program ends.
    static DebugConsole console;
    return console;
}

void DebugConsole::RegisterServices() {
    // Repeated calls keep the view there is; if its object has been destroyed, a new one is made.
    if (_view.TryGet()) return;
    engine::Object& object = engine::Object::Create("DebugConsole");
    // Keeps the console, with the canvases below it, through scene changes.
    object.DontDestroyOnLoad();
    _view = &object.AddComponent<DebugConsoleView>();
}

void DebugConsole::Start() {
    RegisterServices();
    if (!_started) engine::LogInfo("DebugConsole: started");
    _started = true;
    Refresh();
}

void DebugConsole::SetTriggerEnabled(bool enabled) {
    // Can be set before Start: the flag is kept, and Refresh shows the trigger once both
    // conditions hold.
    _triggerEnabled = enabled;
    Refresh();
}

bool DebugConsole::IsTriggerShown() const {
    auto* view = _view.TryGet();
    return view && view->TriggerShown();
}

void DebugConsole::AddOptionContainer(std::shared_ptr<DebugOptionContainer> container) {
    if (!container) return;
    _containers.push_back(std::move(container));
    // A closed panel needs nothing, since Open builds it from the containers of that moment.
    if (auto* view = _view.TryGet(); view && view->IsOpen()) view->Rebuild();
}

void DebugConsole::RemoveOptionContainer(const DebugOptionContainer& container) {
    // Compares addresses, not contents, so the caller must pass the very container it added.
    std::erase_if(_containers, [&](const auto& held) { return held.get() == &container; });
    // The removal may have freed options that the rows point to, so the rebuild has to follow at
    // once, before the next Refresh reads them.
    if (auto* view = _view.TryGet(); view && view->IsOpen()) view->Rebuild();
}

const DebugOption* DebugConsole::Find(std::string_view name) const {
    // When two containers have an option of the same name, the one added first wins.
    for (const auto& container : _containers)
        if (auto* option = container->Find(name)) return option;
    return nullptr;
}

bool DebugConsole::IsOpen() const {
    auto* view = _view.TryGet();
    return view && view->IsOpen();
}

void DebugConsole::Close() {
    if (auto* view = _view.TryGet(); view && view->IsOpen()) view->Close();
}

void DebugConsole::Refresh() {
    // Without a view there is nothing to show; Start makes one before it calls this.
    if (auto* view = _view.TryGet()) view->ShowTrigger(_started && _triggerEnabled);
}

void DebugConsole::Forget() {
    // Destroyed at once, not at a later frame, and before the containers are cleared, since the
    // view's rows point into them. The flags return to their first values, so a later Start begins
    // afresh with no options.
    if (auto* view = _view.TryGet()) engine::Object::DestroyImmediate(view->GetObject());
    _view = nullptr;
    _started = false;
    _triggerEnabled = true;
    _containers.clear();
}

}  // namespace platform
