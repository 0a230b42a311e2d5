#include "sdk/config/kivra_game_config.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <stdexcept>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "gameconfig/config/v3/resources/gdpr.pb.h"
#include "gameconfig/config/v3/resources/optin.pb.h"
#include "gameconfig/config/v6/resources/config.pb.h"
#include "gameconfig/config/v6/services/config.pb.h"
#include "gameconfig/country/v1/country.pb.h"
#include "gameconfig/exchange/v1/exchange.pb.h"
#include "gameconfig/gdpr/v1/services/gdpr.pb.h"
#include "gameconfig/postinit/v2/services/postinit.pb.h"
#include "platform/remote_config/remote_config.h"
#include "platform/retry/retry.h"
#include "sdk/analytics/conversion_value_tracker.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/game_config_grpc_client.h"
#include "sdk/core/constants.h"
#include "sdk/core/device_data_util.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"
#include "sdk/core/platform.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/core/version.h"

namespace kivra {
namespace {

namespace resources = gameconfig::v3::config::resources;
namespace postinit = gameconfig::v2::postinit::services;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// An integer as the invariant culture reads it: blanks around, an optional sign, digits only.
int ParseInt(std::string_view text) {
    auto digits = Trimmed(text);
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) throw std::out_of_range("\"" + std::string(text) + "\" is too large");
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty())
        throw std::invalid_argument("\"" + std::string(text) + "\" is not an integer");
    return value;
}

// A decimal number with "." as its point, whatever the locale.
double ParseDouble(std::string_view text) {
    auto digits = Trimmed(text);
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty())
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
    return value;
}

std::vector<std::string> ParseTextArray(const std::string& text) {
    const auto array = nlohmann::json::parse(text);
    if (!array.is_array()) throw std::invalid_argument(text + " is not a JSON array");
    return array.get<std::vector<std::string>>();
}

std::string TimezoneOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{}", static_cast<double>(local.tm_gmtoff));
}

std::string StoredAdvertisingId() {
    auto* analytics = KivraAnalytics::Instance();
    const auto& id = analytics ? analytics->UserData().AdvertisingIdentifier : std::nullopt;
    return id && !id->empty() ? *id : std::string(KivraGameConfig::kZeroGuid);
}

std::int64_t FirstTouch() {
    auto* analytics = KivraAnalytics::Instance();
    return analytics ? analytics->UserData().FirstTouchTimestamp : 0;
}

// The app, device and user fields that the config, post-init and conversion-value requests share.
template <class Request>
void FillClientProfile(Request& request) {
    auto* analytics = KivraAnalytics::Instance();
    request.set_app_bundle_id(DeviceDataUtil::BundleId());
    request.set_os("android");
    request.set_build_number(DeviceDataUtil::BuildNumber());
    request.set_app_bundle_version(DeviceDataUtil::AppVersion());
    request.set_sdk_version(std::string(Version::Number));
    request.set_device_id(DeviceDataUtil::DeviceId());
    request.set_game_id(DeviceDataUtil::GameId());
    request.set_user_id(analytics ? analytics->UserData().UserId.value_or("") : "");
    request.set_language(DeviceDataUtil::SystemLanguage());
    request.set_is_tablet(DeviceUtils::IsTablet());
    request.set_isp(DeviceUtils::GetCarrier());
    request.set_locale(DeviceUtils::GetLocale());
    request.set_device_model(DeviceDataUtil::DeviceModel());
    request.set_device_os_version(DeviceDataUtil::OsVersion());
    request.set_timezone_offset(TimezoneOffset());
    request.set_free_diskpace("-1");
    request.set_total_diskspace("-1");
    request.set_att_status(0);
}

std::string DiagnosticJson(const google::protobuf::Message& message) {
    std::string text;
    if (!google::protobuf::util::MessageToJsonString(message, &text).ok()) return "{}";
    return text;
}

std::vector<StepbackConfigThreshold> Thresholds(
    const google::protobuf::RepeatedPtrField<gameconfig::v2::stepback::resources::CPMThreshold>& steps) {
    std::vector<StepbackConfigThreshold> out;
    for (auto& step : steps) out.push_back({step.cpm().empty() ? 0 : ParseDouble(step.cpm()), step.stepback()});
    return out;
}

void RetryWarning(const platform::Failure& failure, int retry) {
    if (failure.fromCall)
        Log::Instance().Warn(fmt::format("[{}] RPC: Exception: {} - {} - {} - Retrying {}", gettid(),
                                         failure.statusName, failure.detail, failure.message, retry),
                             "PostInitWithRetry");
    else
        Log::Instance().Warn(fmt::format("[{}] RPC: Exception: {}", gettid(), failure.message), "PostInitWithRetry");
}

}  // namespace

KivraGameConfig::KivraGameConfig() : _grpcClient(std::make_unique<GameConfigGRPCClient>()) {}

KivraGameConfig::~KivraGameConfig() = default;

// Reads.

std::string KivraGameConfig::GetValue(std::string_view key) {
    if (!_remoteData || !_defaults) {
        Log::Instance().Warn(fmt::format("Remote Data was null and requested key {} was not found in defaults", key),
                             "GetValue");
        return {};
    }
    if (auto found = _remoteData->find(key); found != _remoteData->end()) return found->second;
    if (auto found = _defaults->find(key); found != _defaults->end()) return found->second;
    Log::Instance().Warn(fmt::format("Requested key {} was neither in Remote or defaults", key), "GetValue");
    return {};
}

int KivraGameConfig::GetIntValue(std::string_view key) {
    const auto text = GetValue(key);
    if (text.empty()) return -1;
    try {
        return ParseInt(text);
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "GetIntValue");
        return -1;
    }
}

bool KivraGameConfig::GetBoolValue(std::string_view key) {
    const auto text = GetValue(key);
    if (text.empty()) return false;
    try {
        return ParseInt(text) == 1;
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "GetBoolValue");
        return false;
    }
}

double KivraGameConfig::GetDoubleValue(std::string_view key) {
    const auto text = GetValue(key);
    if (text.empty()) return -1;
    try {
        return ParseDouble(text);
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "GetDoubleValue");
        return -1;
    }
}

float KivraGameConfig::GetFloatValue(std::string_view key) {
    const auto text = GetValue(key);
    if (text.empty()) return -1;
    try {
        return static_cast<float>(ParseDouble(text));
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "GetFloatValue");
        return -1;
    }
}

nlohmann::json KivraGameConfig::GetJsonObject(std::string_view key) {
    const auto text = GetValue(key);
    if (text.empty()) return nullptr;
    try {
        return nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        Log::Instance().Exception(e, "GetJsonObject");
        return nullptr;
    }
}

bool KivraGameConfig::HasOverride(std::string_view overrideKey) {
    try {
        auto* remote = Platform::RemoteConfig();
        return remote && !remote->GetString(overrideKey).empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string KivraGameConfig::GetStringValueWithOverride(std::string_view key, std::string_view overrideKey) {
    return HasOverride(overrideKey) ? Platform::RemoteConfig()->GetString(overrideKey) : GetValue(key);
}

int KivraGameConfig::GetIntValueWithOverride(std::string_view key, std::string_view overrideKey) {
    if (HasOverride(overrideKey)) return ParseInt(Platform::RemoteConfig()->GetString(overrideKey));
    return GetIntValue(key);
}

bool KivraGameConfig::HasStepbackRemoteConfigOverride() {
    if (!HasOverride(RemoteConfigOverrideKeys::StepbackConfigId)) return false;
    try {
        return ParseInt(Platform::RemoteConfig()->GetString(RemoteConfigOverrideKeys::StepbackConfigId)) != -1;
    } catch (const std::exception&) {
        return false;
    }
}

const KivraGameConfig::Values& KivraGameConfig::GetRemoteData() const {
    static const Values none;
    return _remoteData ? *_remoteData : none;
}

// The endpoint.

void KivraGameConfig::Init() {
    _defaults.emplace();
    _remoteData.emplace();
    GameConfigInitialized = false;
    CachedStepbackConfig.reset();
    CachedKavashThresholds.clear();
    CachedOptinConfig.reset();
    CachedGDPRConsentResponse.reset();
    _grpcClient->Init();
    for (auto& entry : GameConfigDefaults()) _defaults->emplace(entry.key, entry.value);
    _cancellation = std::make_unique<engine::Entity>();
    _circuitBreaker = std::make_shared<platform::CircuitBreaker>(
        kBreakerFailures, kBreakerSeconds,
        platform::CircuitBreaker::Hooks{
            .onReset = [] { Log::Instance().Warn("RPC: Closing the circuit", "Init"); },
            .onHalfOpen = [] { Log::Instance().Warn("RPC: Half-open: Next call decides if we continue", "Init"); },
        });
}

void KivraGameConfig::Fetch() {
    if (!_cancellation) return;
    auto& store = PrefsStorage::Instance();
    const bool stepbackOverride = HasStepbackRemoteConfigOverride();
    const bool sampledBefore = store.HasKey(Constants::WasStepbackSamplingUser);
    std::int64_t stepbackId = 0;
    if (stepbackOverride)
        stepbackId =
            GetIntValueWithOverride(GlobalConfigKeys::StepbackConfigId, RemoteConfigOverrideKeys::StepbackConfigId);
    auto* analytics = KivraAnalytics::Instance();
    if (sampledBefore && !stepbackOverride) {
        stepbackId = kStepbackSampledConfigId;
        Log::Instance().Debug(fmt::format("Setting stepback config (because user was stepback sampling user before and "
                                          "session num is {})) ID from KivraGameConfig to {}",
                                          analytics ? analytics->UserData().AmountSession : 0, stepbackId),
                              "Fetch");
    }
    const bool eligible = analytics && analytics->IsFirstSession && !sampledBefore && !stepbackOverride;

    auto request = std::make_shared<gameconfig::v6::config::services::GetConfigRequest>();
    FillClientProfile(*request);
    request->set_stepback_config_id(stepbackId);
    request->set_eligible_for_stepback_sampling(eligible);
    request->set_att_status(0);

    Kivra::RequestAdvertisingIdentifier(_cancellation->Token(), [this, request](std::string id) {
        request->set_advertising_id(id);
        if (auto* analytics = KivraAnalytics::Instance()) analytics->SetAdvertisingIdentifier(id);
        _grpcClient->RequestGameConfigAsync(
            *request, [this](const gameconfig::v6::config::resources::Config& reply) { OnGetGameConfigSuccess(reply); },
            [this] { OnGetGameConfigError(); });
    });
}

void KivraGameConfig::OnGetGameConfigSuccess(const gameconfig::v6::config::resources::Config& reply) {
    constexpr std::string_view kTag = "OnGetGameConfigSuccess";
    if (!reply.has_game()) throw std::runtime_error("the reply holds no game values");
    for (auto& [key, value] : reply.game().values()) (*_remoteData)[key] = value;

    Log::Instance().Debug(nlohmann::json(*_remoteData).dump(), kTag);
    Log::Instance().Debug(DiagnosticJson(reply), kTag);

    CachedKavashThresholds.clear();
    for (auto& threshold : reply.thresholds())
        CachedKavashThresholds.push_back({threshold.percentile(), threshold.value()});

    auto& store = PrefsStorage::Instance();
    const bool force = GetBoolValue(GlobalConfigKeys::ForceLogLevel);
    if (force) {
        const int level = GetIntValue(GlobalConfigKeys::LogLevel);
        Log::Instance().SetLogLevel(static_cast<LogLevel>(level));
        store.SetInt(Constants::ConfigLogLevel, level);
        Log::Instance().Debug("You're an admin. How cool is that?", kTag);
    } else {
        if (store.HasKey(Constants::ConfigLogLevel)) store.Delete(Constants::ConfigLogLevel);
        Log::Instance().SetLogLevel(LogLevel::Error);
        store.SetInt(Constants::ConfigLogLevel, 0);
    }

    if (force && GetBoolValue(GlobalConfigKeys::EnableDebugConsole)) {
        engine::LogInfo("Enabling SR Debugger");
        try {
            if (auto& start = Platform::Current().startDebugConsole) start();
        } catch (...) {
            // The console is a help for developers; the game goes on without it.
        }
    }

    ApplyStepback(reply, force);

    const int check =
        GetIntValueWithOverride(GlobalConfigKeys::RemoteConfigCheck, RemoteConfigOverrideKeys::RemoteConfigCheck);
    if (check != 0) Log::Instance().Warn(fmt::format("Remote config check: {}", check), kTag);

    if (reply.has_gdpr()) CachedGDPRConsentResponse = std::make_shared<resources::ConsentResponse>(reply.gdpr());
    if (reply.has_optin()) CachedOptinConfig = std::make_shared<resources::Optin>(reply.optin());

    GameConfigInitialized = true;
    GameConfigFetched.Raise();
}

void KivraGameConfig::ApplyStepback(const gameconfig::v6::config::resources::Config& reply, bool force) {
    if (!reply.has_stepback()) {
        CachedStepbackConfig = GetDefaultStepbackConfig();
        return;
    }
    try {
        StepbackConfig config;
        auto* analytics = KivraAnalytics::Instance();
        config.IsUserLat = analytics && analytics->UserData().AdvertisingIdentifier == kZeroGuid;
        config.AdTimeout = GetIntValueWithOverride("stepback_ad_timeout", "stepback_ad_timeout");
        config.EnableLogging = force;
        config.ExcludeNetworks =
            ParseTextArray(GetStringValueWithOverride("stepback_exclude_networks", "stepback_exclude_networks"));
        if (config.IsUserLat) {
            auto lat = [this](std::string_view key) { return ParseTextArray(GetStringValueWithOverride(key, key)); };
            config.BannerLatRestrictedNetworks = lat("stepback_banner_lat_restricted_networks");
            config.InterstitialLatRestrictedNetworks = lat("stepback_interstitial_lat_restricted_networks");
            config.RewardedLatRestrictedNetworks = lat("stepback_rewarded_lat_restricted_networks");
        }
        const auto& stepback = reply.stepback();
        config.BannerCPMThresholds = Thresholds(stepback.banner_cpm_thresholds());
        config.InterstitialCPMThresholds = Thresholds(stepback.interstitial_cpm_thresholds());
        config.RewardedCPMThresholds = Thresholds(stepback.rewarded_cpm_thresholds());
        CachedStepbackConfig = std::move(config);
        if (stepback.sampled()) PrefsStorage::Instance().SetInt(Constants::WasStepbackSamplingUser, 1);
    } catch (const std::exception&) {
        CachedStepbackConfig = GetDefaultStepbackConfig();
    }
}

StepbackConfig KivraGameConfig::GetDefaultStepbackConfig() {
    constexpr std::int64_t kDefaultStepback = 3000;
    const std::vector<StepbackConfigThreshold> one{{0, kDefaultStepback}};
    StepbackConfig config;
    config.AdTimeout = 30;
    config.BannerCPMThresholds = one;
    config.InterstitialCPMThresholds = one;
    config.RewardedCPMThresholds = one;
    return config;
}

void KivraGameConfig::OnGetGameConfigError() {
    Log::Instance().Warn("GameConfig fetch failed", "OnGetGameConfigError");
    auto optin = std::make_shared<resources::Optin>();
    optin->add_configs();
    optin->add_texts();
    CachedOptinConfig = std::move(optin);
    GameConfigInitialized = true;
    GameConfigFetched.Raise();
}

void KivraGameConfig::FindMe() {
    _grpcClient->FindMe(
        [](const gameconfig::v1::country::services::FindMeResponse* reply, const platform::Failure* /*failure*/) {
            if (!reply) return;
            if (auto* facade = Kivra::Instance()) facade->UserCountryCode = reply->country();
            Log::Instance().Debug("Set user country to " + reply->country(), "FindMe");
        });
}

void KivraGameConfig::PostInit() {
    Log::Instance().Debug("<--", "PostInit");
    postinit::PostInitRequest request;
    FillClientProfile(request);
    request.set_advertising_id(StoredAdvertisingId());
    request.set_att_status(0);
    request.set_first_event_timestamp(FirstTouch());
    PostInitWithRetry(request);
}

void KivraGameConfig::PostInitWithRetry(const postinit::PostInitRequest& request) {
    if (!_cancellation) return;
    auto report = std::make_shared<postinit::PostInitRequest>(request);
    platform::Try attempt = [this, report](std::function<void(std::optional<platform::Failure>)> done) {
        _grpcClient->PostInit(*report, kPostInitDeadlineSeconds, std::move(done));
    };
    engine::StartRoutine(
        _cancellation->Token(),
        platform::RetryForever(attempt, _circuitBreaker, {.waitSeconds = kRetryWaitSeconds, .onRetry = RetryWarning}));
}

void KivraGameConfig::GetAndSetConversionValue() {
    constexpr std::string_view kTag = "GetAndSetConversionValue";
    if (GetIntValueWithOverride(GlobalConfigKeys::EnableCVT, RemoteConfigOverrideKeys::EnableCVT) != 1) return;
    Log::Instance().Debug("<--", kTag);
    postinit::GetConversionValueRequest request;
    FillClientProfile(request);
    request.set_advertising_id(StoredAdvertisingId());
    request.set_att_status(0);
    request.set_first_event_timestamp(FirstTouch());
    const auto& sums = ConversionValueTracker::Instance();
    request.set_sum_revenue(sums.GetSumRevenue());
    request.set_sum_banner_revenue(sums.GetSumBannerRevenue());
    request.set_sum_interstitial_revenue(sums.GetSumInterstitialRevenue());
    request.set_sum_rewarded_revenue(sums.GetSumRewardedRevenue());
    request.set_sum_banner_impressions(sums.GetBannerImpressions());
    request.set_sum_interstitial_impressions(sums.GetInterstitialImpressions());
    request.set_sum_rewarded_impressions(sums.GetRewardedImpressions());
    request.set_level_events(sums.GetSumLevelEvents());
    request.set_successful_level_events(sums.GetSumSuccessfulLevelEvents());
    _grpcClient->GetConversionValue(
        request, [kTag](const postinit::ConversionValue* reply, const platform::Failure* failure) {
            if (!reply) return Log::Instance().Debug(failure ? failure->message : std::string(), kTag);
            if (reply->value() < 0)
                Log::Instance().Debug("Conversion Value requested returned below 0 which means no-op", kTag);
            else
                Log::Instance().Debug(fmt::format("Updating Conversion Value to {}", reply->value()), kTag);
        });
}

void KivraGameConfig::GDPRSetConsent(bool consent, std::function<void(bool sent)> ended) {
    gameconfig::v1::gdpr::services::GiveConsentRequest request;
    request.set_ads_consent(consent);
    request.set_app_bundle_id(DeviceDataUtil::BundleId());
    request.set_advertising_id(StoredAdvertisingId());
    _grpcClient->GiveConsent(request, std::move(ended));
}

void KivraGameConfig::ConvertCurrency(std::string currency, double revenue, std::function<void(double)> callback) {
    constexpr std::string_view kTag = "ConvertCurrency";
    gameconfig::v1::exchange::services::ConvertRequest request;
    request.set_currency(currency);
    request.set_revenue(fmt::format("{}", revenue));
    Log::Instance().Debug(fmt::format("Converting currency from {} to USD rev: ${}", currency, request.revenue()),
                          kTag);
    _grpcClient->ConvertCurrency(request, [kTag, callback = std::move(callback)](
                                              const gameconfig::v1::exchange::services::ConvertResponse* reply,
                                              const platform::Failure* failure) {
        if (!reply) {
            Log::Instance().Exception(std::runtime_error(failure ? failure->message : "no reply"), kTag);
            return;
        }
        double converted = 0;
        try {
            converted = ParseDouble(reply->converted_revenue());
        } catch (const std::exception&) {
            return;
        }
        Log::Instance().Debug("Converted: " + reply->converted_revenue(), kTag);
        if (callback) callback(converted);
    });
}

void KivraGameConfig::Shutdown() {
    _grpcClient->Quit();
    if (_cancellation) engine::StopRoutines(_cancellation->Token());
    _cancellation.reset();
}

}  // namespace kivra
