#pragma once

#include <span>
#include <string_view>

namespace kivra {

// The SDK's game-configuration keys, each listed once: the name of its constant, the key, its built-in default and,
// for most, the key of the game's remote configuration that can override it (KIVRA_OVERRIDDEN_KEYS).
#define KIVRA_OVERRIDDEN_KEYS(X)                                                                                    \
    X(FirstInterstitialDelaySeconds, "first_interstitial_delay_seconds", "30",                                      \
      "kivra_first_interstitial_delay_seconds")                                                                     \
    X(InterstitialIntervalSeconds, "interstitial_interval_seconds", "30", "kivra_interstitial_interval_seconds")    \
    X(RewardedGraceSeconds, "rewarded_grace_seconds", "5", "kivra_rewarded_grace")                                  \
    X(StepbackConfigId, "stepback_config_id", "0", "sb")                                                            \
    X(AdIntervalConfigId, "ad_interval_config_id", "0", "ad_interval_config_id")                                    \
    X(AdIntervalDaysConfig, "ad_interval_days_config", "[30]", "ad_interval_days_config")                           \
    X(AdIntervalSessionsConfig, "ad_interval_sessions_config", "[30]", "ad_interval_sessions_config")               \
    X(AdIntervalAdsConfig, "ad_interval_ads_config", "[30]", "ad_interval_ads_config")                              \
    X(AdIntervalSessionAdsConfig, "ad_interval_session_ads_config", "[30]", "ad_interval_session_ads_config")       \
    X(LoseInterConfig, "lose_inter_config", "[]", "lose_inter_config")                                              \
    X(RewardedInterConfig, "rewarded_inter_config", "[]", "rewarded_inter_config")                                  \
    X(RewardedLoseConfig, "rewarded_lose_config", "0", "rewarded_lose_config")                                      \
    X(RateUsTitleText, "rate_us_title_text", "Like the game?", "rate_us_title_text")                                \
    X(RateUsText, "rate_us_text", "Please rate us", "rate_us_text")                                                 \
    X(RateUsType, "rate_us_type", "0", "rate_us_type")                                                              \
    X(RateUsShowLevel, "rate_us_show_level", "-1", "rate_us_show_level")                                            \
    X(RateUsShowSession, "rate_us_show_session", "-1", "rate_us_show_session")                                      \
    X(OptinConfigWhere, "optin_where", "0", "optin_where")                                                          \
    X(OptinConfigID, "optin_id", "", "optin_id")                                                                    \
    X(OptinConfigIDExisting, "optin_id_existing", "", "optin_id_e")                                                 \
    X(RemoteConfigCheck, "kivra_remote_config_check", "0", "kivra_remote_config_check")                             \
    X(ShowATT, "show_att", "0", "show_att")                                                                         \
    X(ATTiOSVersionCondition, "att_ios_version_condition", "0", "att_ios_version_condition")                        \
    X(EnableCVT, "enable_cvt", "0", "enable_cvt")                                                                   \
    X(DisableATTGDPRMechanism, "disable_att_gdpr_mechanism", "0", "disable_att_gdpr_mechanism")                     \
    X(UseRealtimeAdImpression, "use_realtime_ad_impression", "1", "use_realtime_ad_impression")                     \
    X(ClientSideRevenueTracking, "client_side_adjust_revenue_tracking", "0", "client_side_adjust_revenue_tracking") \
    X(ShowInterOnTheme, "show_inter_on_theme", "1", "show_inter_on_theme")                                          \
    X(DiggerVersion, "digger_version", "1", "digger_version")                                                       \
    X(DiggerLogsEnabled, "digger_logs_enabled", "1", "digger_logs_enabled")                                         \
    KIVRA_DIGGER_KEYS(X, Banner, "banner")                                                                          \
    KIVRA_DIGGER_KEYS(X, Rewarded, "rewarded")                                                                      \
    KIVRA_DIGGER_KEYS(X, Interstitial, "interstitial")

// The CPM-ceiling keys of one ad format, each its own override key.
#define KIVRA_DIGGER_KEYS(X, Format, format)                                                            \
    X(Digger##Format##Enabled, "digger_" format "_enabled", "0", "digger_" format "_enabled")           \
    X(Digger##Format##Mode, "digger_" format "_mode", "1", "digger_" format "_mode")                    \
    X(Digger##Format##StartMode, "digger_" format "_start_mode", "1", "digger_" format "_start_mode")   \
    X(Digger##Format##FirstSessionMode, "digger_" format "_first_session_mode", "1",                    \
      "digger_" format "_first_session_mode")                                                           \
    X(Digger##Format##Step, "digger_" format "_step", "2", "digger_" format "_step")                    \
    X(Digger##Format##ResetStep, "digger_" format "_reset_step", "0.1", "digger_" format "_reset_step") \
    X(Digger##Format##StartStep, "digger_" format "_start_step", "3", "digger_" format "_start_step")

// Keys that the game's remote configuration cannot override.
#define KIVRA_PLAIN_KEYS(X)                                                        \
    X(EnableDebugConsole, "enable_sr_debugger", "0")                               \
    X(ForceLogLevel, "force_log_level", "0")                                       \
    X(LogLevel, "log_level", "0")                                                  \
    X(UseCrossPromotion, "use_cross_promotion", "0")                               \
    X(LTVConversionType, "ltv_conversion_type", "1")                               \
    X(LTVTrigger, "ltv_trigger", "0")                                              \
    X(LTVTriggerDelay, "ltv_trigger_delay", "2")                                   \
    X(LTVPredictionFirstNSeconds, "ltv_prediction_first_n_seconds", "3600")        \
    X(EnableLTVPrediction, "enable_ltv_prediction", "0")                           \
    X(LineItemSamplingPercentage, "line_item_sampling_percentage", "0")            \
    X(StepbackSamplingResetInSessions, "stepback_sampling_reset_in_sessions", "3") \
    X(LowFPSThreshold, "low_fps_threshold", "0")

// Keys without a constant, which their readers pass as their own override key.
#define KIVRA_LITERAL_KEYS(X)                                \
    X("stepback_ad_timeout", "30")                           \
    X("stepback_exclude_networks", "[]")                     \
    X("stepback_banner_lat_restricted_networks", "[]")       \
    X("stepback_interstitial_lat_restricted_networks", "[]") \
    X("stepback_rewarded_lat_restricted_networks", "[]")     \
    X("enable_app_open_ads", "0")                            \
    X("app_open_ads_splash_delay", "2")                      \
    X("app_open_ads_background_wait", "0")

struct GlobalConfigKeys {
#define KIVRA_KEY(name, key, ...) static constexpr std::string_view name = key;
    KIVRA_PLAIN_KEYS(KIVRA_KEY)
    KIVRA_OVERRIDDEN_KEYS(KIVRA_KEY)
#undef KIVRA_KEY
};

struct RemoteConfigOverrideKeys {
#define KIVRA_OVERRIDE_KEY(name, key, def, overrideKey) static constexpr std::string_view name = overrideKey;
    KIVRA_OVERRIDDEN_KEYS(KIVRA_OVERRIDE_KEY)
#undef KIVRA_OVERRIDE_KEY
};

struct ConfigDefault {
    std::string_view key;
    std::string_view value;
};

// Every key with its built-in default.
std::span<const ConfigDefault> GameConfigDefaults();

}  // namespace kivra
