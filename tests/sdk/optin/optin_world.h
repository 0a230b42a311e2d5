#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "platform/http/address_opener.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/optin/idfa_optin_ui.h"
#include "sdk/optin/optin_layout.h"
#include "sdk/optin/optin_native_dialog.h"
#include "sdk/optin/optin_prefab.h"
#include "tests/sdk/support/sdk_world.h"

namespace kivra::testing {

// One extra of a test as the server writes it.
struct ExtraRow {
    const char* type;
    std::int64_t textId = 0, order = 0, afterSeconds = 0;
    const char* text = "";
};

// A test of the opt-in set: its popup type, buttons (option, label) and extras; texts 1 to 4 exist.
struct TestRow {
    int popupType = 1;
    std::vector<std::pair<int, const char*>> buttons = {{1, "Allow"}, {0, "Not now"}};
    std::vector<ExtraRow> extras;
    const char* occurence = "every_time";
    std::int64_t textId = 1;
    bool data = true;
};

inline constexpr const char* kTestId = "t_1";

inline std::shared_ptr<optin::Optin> MakeSet(const TestRow& row) {
    auto set = std::make_shared<optin::Optin>();
    for (int id = 1; id <= 4; ++id) {
        auto& text = *set->add_texts();
        text.set_id(id);
        text.set_title("Title " + std::to_string(id) + " of $GAME_NAME");
        text.set_desc("Description " + std::to_string(id));
        text.set_native_desc("System text " + std::to_string(id));
    }
    auto& config = *set->add_configs();
    config.set_identifier(kTestId);
    config.set_occurence(row.occurence);
    config.set_popup_type(row.popupType);
    if (!row.data) return set;
    auto& data = *config.mutable_data();
    data.set_text_id(row.textId);
    for (auto& [option, text] : row.buttons) {
        auto& button = *data.add_buttons();
        button.set_option(option);
        button.set_text(text);
    }
    for (const ExtraRow& e : row.extras) {
        auto& extra = *data.add_extras();
        extra.set_type(e.type);
        extra.set_text_id(e.textId);
        extra.set_order(e.order);
        extra.set_after_seconds(e.afterSeconds);
        extra.set_text(e.text);
    }
    return set;
}

// The SDK started without its facade's init, the game-config store fresh, and the opt-in canvas of the app on a
// reference-sized screen, touched through the event system.
class OptinWorld : public SdkWorld {
protected:
    void SetUp() override {
        SdkWorld::SetUp();
        _assets = std::make_unique<BuildAssetsInUse>();
        engine::ui::EventSystem::Reset();
        engine::ui::CanvasSystem::SetDrawToScreen(false);
        engine::ui::Canvas::SetScreenSize({1125, 2436});
        _settings["sdk"] = {{"OptinTestIdentifier", kTestId}};
        Start(/*init=*/false);
        KivraGameConfig::Instance().Init();
        RegisterOptinPrefab();
    }
    void TearDown() override {
        engine::ui::EventSystem::Reset();
        _assets.reset();
        platform::AddressOpenerOverride = nullptr;
        SdkWorld::TearDown();
    }

    // The canvas with this set as the store's, its first frame run (the fetch has not ended).
    IDFAOptinUI& Canvas(const TestRow& row) {
        KivraGameConfig::Instance().CachedOptinConfig = MakeSet(row);
        IDFAOptin::Instance().Reload();
        engine::Prefabs::Instantiate(kOptinCanvasPrefab);
        Run(1);
        EXPECT_NE(IDFAOptinUI::Instance, nullptr);
        return *IDFAOptinUI::Instance;
    }
    void Attempt(IDFAOptinUI::OptinPlace where = IDFAOptinUI::OptinPlace::DebugConsole) {
        IDFAOptinUI::EnablePopupStatic(kTestId, where);
        Run(2);
    }
    void SetPlace(int place) { SetRemoteValues({{"optin_where", std::to_string(place)}}); }

    // Taps the control of that name where it is on the screen; false when no such control can be tapped now.
    bool Tap(const std::string& name) {
        for (const auto& control : engine::ui::EventSystem::TappableControls()) {
            if (control.name != name) continue;
            engine::ui::EventSystem::Feed({0, engine::ui::PointerPhase::Down, control.screenPosition});
            Run(1);
            engine::ui::EventSystem::Feed({0, engine::ui::PointerPhase::Up, control.screenPosition});
            Run(1);
            return true;
        }
        return false;
    }
    bool CanTap(const std::string& name) {
        for (const auto& control : engine::ui::EventSystem::TappableControls())
            if (control.name == name) return true;
        return false;
    }

    // The layout on screen, or nullptr.
    OptinLayout* Shown() {
        if (!IDFAOptinUI::Instance) return nullptr;
        for (int type : IDFAOptinUI::kLayoutTypes)
            if (auto* layout = IDFAOptinUI::Instance->LayoutFor(type); layout && layout->GetObject().ActiveSelf())
                return layout;
        return nullptr;
    }
    static std::optional<int> Response() {
        auto& prefs = PrefsStorage::Instance();
        if (!prefs.HasKey("IDFAOptinResponse")) return std::nullopt;
        return prefs.GetInt("IDFAOptinResponse");
    }
    std::unique_ptr<BuildAssetsInUse> _assets;

    static int Stored(const char* suffix) { return PrefsStorage::Instance().GetInt(std::string(kTestId) + suffix, 0); }
};

}  // namespace kivra::testing
