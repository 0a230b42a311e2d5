/*
 * Decides from the game config and the player's counters whether a rating prompt is due, then
 * shows either the store review or the SDK's own panel. Show sets a stored key that
 * ShouldShowThisLevel checks, so one prompt blocks later ones while the key exists. The panel's
 * yes answer leads to the same facade routine that Show starts directly for a non-zero type.
 */
#include "sdk/core/kivra_review.h"

#include <fmt/format.h>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "sdk/analytics/kivra_analytics.h"
#include "sdk/config/kivra_game_config.h"
#include "sdk/core/constants.h"
#include "sdk/core/kivra.h"
#include "sdk/core/log.h"
#include "sdk/core/prefs_storage.h"
#include "sdk/ui/rate_us_panel_middle.h"

namespace kivra {

void KivraReview::Awake() {
    AutoSingletonComponent::Awake();
    GetObject().DontDestroyOnLoad();
    GetObject().SetName("_Kivra_Review");
}

bool KivraReview::ShouldShowThisLevel() {
    auto& config = KivraGameConfig::Instance();
    const int level = config.GetIntValueWithOverride("rate_us_show_level", "rate_us_show_level");
    const int session = config.GetIntValueWithOverride("rate_us_show_session", "rate_us_show_session");
    const int type = config.GetIntValueWithOverride("rate_us_type", "rate_us_type");
    const bool shown = PrefsStorage::Instance().HasKey(Constants::RateUs);
    auto& analytics = KivraAnalytics::Running();
    const auto& user = analytics.UserData();
    Log::Instance().Debug(
        fmt::format("Trying to show RateUS: ShowedBefore: {} ShowType: {} ShowLevel: {} "
                    "ShowSession: {} PlayCount: {} CurrentSession: {}",
                    shown ? "True" : "False", type, level, session, user.PlayCount, user.AmountSession),
        "ShouldShowThisLevel");
    if (shown) return false;
    // Exactly one of the two settings may be in use, and -1 turns one off. With level 5 and
    // session -1 the prompt is due at 5 successful levels; with level 5 and session 2, or both at
    // -1, it is never due.
    if (session == -1) return level != -1 && user.SuccessfulLevels == level;
    return level == -1 && user.AmountSession == session && analytics.SessionCompletedLevelCount == 1;
}

void KivraReview::Show() {
    const int type = KivraGameConfig::Instance().GetIntValueWithOverride("rate_us_type", "rate_us_type");
    if (type != 0) {
        if (auto* facade = Kivra::Instance()) engine::StartRoutine(*this, facade->StartReview());
    } else if (auto* panel = RateUsPanel.TryGet()) {
        panel->Open();
    }
    // The key is set whichever branch ran, and without waiting for the player's answer.
    PrefsStorage::Instance().SetInt(Constants::RateUs, 1);
}

void KivraReview::OnYesButtonClicked() {
    KivraAnalytics::Running().RateUs("show_level", 1);
    auto* panel = RateUsPanel.TryGet();
    if (!panel) return;
    // The callback holds a Ref instead of this, so if the component is gone when it runs, no
    // routine starts.
    panel->OnYes([review = engine::Ref<KivraReview>(this)] {
        auto* self = review.TryGet();
        auto* facade = Kivra::Instance();
        if (self && facade) engine::StartRoutine(*self, facade->StartReview());
    });
}

void KivraReview::OnNoButtonClicked() {
    KivraAnalytics::Running().RateUs("show_level", 0);
    if (auto* panel = RateUsPanel.TryGet()) panel->Close();
}

}  // namespace kivra
