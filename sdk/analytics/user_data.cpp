#include "sdk/analytics/user_data.h"

#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "platform/device/install_ids.h"

namespace kivra {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

using Member = std::variant<std::optional<std::string> UserData::*, std::int64_t UserData::*, int UserData::*,
                            std::optional<GeoLocation> UserData::*>;

struct Field {
    std::string_view key;
    Member member;
};

// The record's members in the order they are written; three keep their field's name as key.
const Field kFields[] = {
    {"user_id", &UserData::UserId},
    {"first_touch_timestamp", &UserData::FirstTouchTimestamp},
    {"amount_session", &UserData::AmountSession},
    {"PlayCount", &UserData::PlayCount},
    {"Progress", &UserData::Progress},
    {"SuccessfulLevels", &UserData::SuccessfulLevels},
    {"advertising_id", &UserData::AdvertisingIdentifier},
    {"amount_inter_impressions", &UserData::AmountInterstitialImpressions},
    {"amount_rewarded_impressions", &UserData::AmountRewardedImpressions},
    {"amount_banner_impressions", &UserData::AmountBannerImpressions},
    {"geo", &UserData::Location},
    {"level_count", &UserData::LevelCount},
    {"level_complete_count", &UserData::LevelCompleteCount},
    {"playtime", &UserData::PlayTime},
};

struct GeoField {
    std::string_view key;
    std::optional<std::string> GeoLocation::*member;
};

const GeoField kGeoFields[] = {
    {"continent", &GeoLocation::Continent},
    {"country", &GeoLocation::Country},
    {"region", &GeoLocation::Region},
    {"city", &GeoLocation::City},
};

ordered_json Write(const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json(nullptr);
}
ordered_json Write(std::int64_t number) {
    return number;
}
ordered_json Write(int number) {
    return number;
}
ordered_json Write(const std::optional<GeoLocation>& location) {
    if (!location) return nullptr;
    ordered_json geo = ordered_json::object();
    for (auto& field : kGeoFields) geo[std::string(field.key)] = Write((*location).*field.member);
    return geo;
}

void Read(const json& value, std::optional<std::string>& text) {
    text = value.is_null() ? std::nullopt : std::optional(value.get<std::string>());
}
void Read(const json& value, std::int64_t& number) {
    number = value.get<std::int64_t>();
}
void Read(const json& value, int& number) {
    number = value.get<int>();
}
void Read(const json& value, std::optional<GeoLocation>& location) {
    if (value.is_null()) return location.reset();
    GeoLocation read;
    for (auto& field : kGeoFields)
        if (auto found = value.find(field.key); found != value.end()) Read(*found, read.*field.member);
    location = read;
}

}  // namespace

UserData UserData::New() {
    UserData data;
    data.UserId = platform::RandomGuidText();
    data.Location = GeoLocation{};
    data.AmountSession = 1;
    data.FirstTouchTimestamp = engine::Time::UnixMilliseconds();
    return data;
}

std::string UserData::ToJson() const {
    ordered_json out = ordered_json::object();
    for (auto& field : kFields)
        std::visit([&](auto member) { out[std::string(field.key)] = Write(this->*member); }, field.member);
    return out.dump();
}

UserData UserData::FromJson(std::string_view text) {
    const json in = json::parse(text);
    if (!in.is_object()) throw json::type_error::create(302, "the user record is not a JSON object", &in);
    UserData data;
    for (auto& field : kFields)
        if (auto found = in.find(field.key); found != in.end())
            std::visit([&](auto member) { Read(*found, data.*member); }, field.member);
    return data;
}

}  // namespace kivra
