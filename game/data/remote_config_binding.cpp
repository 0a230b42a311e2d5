/*
 * Walks GameConfigModel::Fields() in both directions: once to collect the defaults handed to the
 * service, once to copy the service's values into the model. The kind held in each field's remote
 * decides the route. A text default travels as text under the field's name and is parsed by the
 * member's type, while notice flags and times use the service's typed getters under their own
 * keys. A text that does not parse ends the copy with RemoteValueError.
 */
#include "game/data/remote_config_binding.h"

#include <fmt/format.h>

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "game/data/level_packs.h"
#include "game/framework/extensions.h"

namespace tincture {
namespace {

using Value = platform::RemoteConfig::Value;

[[noreturn]] void Fail(std::string_view key, std::string_view text, std::string_view wanted) {
    throw RemoteValueError(fmt::format("The remote value of \"{}\" is not {}: {}", key, wanted, text));
}

void Parse(std::string_view key, std::string_view text, int& out) {
    if (!TryParseInt(text, out)) Fail(key, text, "an integer");
}

void Parse(std::string_view key, std::string_view text, float& out) {
    if (!TryParseFloat(text, out)) Fail(key, text, "a number");
}

// Lists arrive as JSON texts.
template <class T>
void ParseJson(std::string_view key, std::string_view text, T& out) {
    try {
        // Both calls report trouble as RecordError. FromJson builds the list aside and moves it in
        // last, so a failing text leaves the member as it was. For the nested list, null resets
        // the optional and [[1,2],[3]] gives two rows.
        FromJson(ParseRecordText(text), out);
    } catch (const RecordError& e) {
        Fail(key, text, fmt::format("a list of the right kind ({})", e.what()));
    }
}

void Parse(std::string_view key, std::string_view text, std::vector<int>& out) {
    ParseJson(key, text, out);
}

void Parse(std::string_view key, std::string_view text, std::optional<std::vector<std::vector<int>>>& out) {
    ParseJson(key, text, out);
}

// No bound field has these types; a table that binds one is a fault of the table.
template <class T>
void Parse(std::string_view key, std::string_view /*text*/, T& /*out*/) {
    // std::visit compiles a Parse call for each member type, so this template has to exist; the
    // plain overloads win for the types they take.
    throw std::logic_error(fmt::format("The field \"{}\" cannot be read from a remote text", key));
}

}  // namespace

std::map<std::string, Value> RemoteConfigBinding::DefaultValues(const InterstitialNotifySettings& notifySettings) {
    std::map<std::string, Value> defaults;
    for (const auto& field : GameConfigModel::Fields()) {
        std::visit(
            [&](const auto& remote) {
                using R = std::decay_t<decltype(remote)>;
                if constexpr (std::is_same_v<R, GameConfigModel::TextDefault>)
                    defaults.emplace(std::string(field.name), std::string(remote.text));
                else if constexpr (std::is_same_v<R, GameConfigModel::NoticeFlag>)
                    defaults.emplace(std::string(remote.key), notifySettings.*remote.setting);
                else if constexpr (std::is_same_v<R, GameConfigModel::NoticeTime>)
                    // The service keeps values as text: 0.3 rather than 0.30000001192092896.
                    defaults.emplace(std::string(remote.key), FloatForJson(notifySettings.*remote.setting));
            },
            field.remote);
    }
    // emplace keeps the first entry under a key, so a field already stored under this one would
    // win.
    defaults.emplace(std::string(kLevelPacksKey), LevelPacks::DefaultJson());
    return defaults;
}

void RemoteConfigBinding::SetDefaultValuesAsync(platform::RemoteConfig& service,
                                                const InterstitialNotifySettings& notifySettings,
                                                std::function<void()> callback) {
    try {
        // The callback is passed as a copy because the handler below still needs it if this call
        // throws.
        service.SetDefaults(DefaultValues(notifySettings), callback);
    } catch (const std::exception& e) {
        engine::LogException(e, "registering the remote defaults");
        if (callback) engine::PostToMainThread(std::move(callback));
    }
}

void RemoteConfigBinding::SetDataToConfigModel(const platform::RemoteConfig& service, GameConfigModel& model) {
    for (const auto& field : GameConfigModel::Fields()) {
        std::visit(
            [&](const auto& remote) {
                using R = std::decay_t<decltype(remote)>;
                // A field whose remote is none of the three kinds falls through and leaves its
                // member alone.
                if constexpr (std::is_same_v<R, GameConfigModel::TextDefault>) {
                    auto text = service.GetString(field.name);
                    std::visit([&](auto member) { Parse(field.name, text, model.*member); }, field.member);
                } else if constexpr (std::is_same_v<R, GameConfigModel::NoticeFlag>) {
                    // std::get throws std::bad_variant_access if a notice flag is tied to a member
                    // that is not a bool.
                    model.*std::get<bool GameConfigModel::*>(field.member) = service.GetBool(remote.key);
                } else if constexpr (std::is_same_v<R, GameConfigModel::NoticeTime>) {
                    model.*std::get<float GameConfigModel::*>(field.member) =
                        DoubleExtensions::ToSingle(service.GetDouble(remote.key));
                }
            },
            field.remote);
    }
}

}  // namespace tincture
