/*
 * Reports the level flow, hints, fills and start-up steps to the SDK's analytics object, or writes
 * the same values to the log when the scene has none. Each report looks that object up anew, so
 * nothing here has to be set up first or keeps a pointer across scenes. The five ways a level can
 * end share one helper and differ in the finish type they pass. Level times given as fractions are
 * rounded to whole seconds on both routes, so the log shows what the SDK would have received.
 */
#include "game/sdkglue/analytics_manager.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/framework/extensions.h"
#include "sdk/analytics/kivra_analytics.h"

namespace tincture {
namespace {

// The SDK's analytics, which its start makes; a game scene run without the SDK has none, and then each report is
// only its log line.
kivra::KivraAnalytics* Analytics() {
    // The pointer is null when no such object exists. Callers test it and use it within the same
    // call instead of storing it, since a scene change could leave a stored one dangling.
    return engine::FindObjectOfType<kivra::KivraAnalytics>();
}

// Reports count whole seconds, halves to the even one.
int WholeSeconds(float seconds) {
    // For example 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3.
    return static_cast<int>(RoundHalfToEven(seconds));
}

// The finish type leads here but follows levelTries in the SDK call. Number, id, tries, accuracy
// and hintEpic are all plain ints, so two swapped arguments would still compile; the order has to
// be kept by hand from the public methods down to both branches.
void LevelFinish(kivra::FinishType finish, int levelNumber, int levelId, const std::string& levelType, int levelTries,
                 float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                 const std::string& colorsIDs) {
    if (auto* analytics = Analytics())
        analytics->LevelFinish(levelNumber, std::to_string(levelId), levelType, levelTries, finish,
                               WholeSeconds(levelTime), accuracy, hintEpic, itemsIDs, colorsIDs);
    else
        engine::LogInfo("KivraAnalytics - LevelFinish [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]", levelNumber, levelId,
                        levelType, levelTries, kivra::FinishTypeName(finish), WholeSeconds(levelTime), accuracy,
                        hintEpic, itemsIDs, colorsIDs);
}

}  // namespace

// A free function, so a start-up step can be reported without an AnalyticsManager in the scene.
// Index and name go out as given.
void ReportStartupStep(int stepIndex, std::string_view stepName) {
    if (auto* analytics = Analytics())
        analytics->Technical(stepIndex, stepName);
    else
        engine::LogInfo("KivraAnalytics - Technical: [{}], [{}]", stepIndex, stepName);
}

void AnalyticsManager::OnLevelStart(int levelNumber, int levelId, const std::string& levelType, int levelTries) {
    // One lookup serves both SDK calls below.
    auto* analytics = Analytics();
    if (!analytics) {
        engine::LogInfo("KivraAnalytics - LevelStart [{}, {}, {}, {}]", levelNumber, levelId, levelType, levelTries);
        return;
    }
    // The level count goes up before the start is reported, so the report is sent with this level
    // already counted. Without the SDK nothing is counted, as the early return above skips both
    // calls.
    analytics->IncreaseLevelCount();
    analytics->LevelStart(levelNumber, std::to_string(levelId), levelType, levelTries);
}

void AnalyticsManager::OnLevelSuccess(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                      float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                      const std::string& colorsIDs) {
    // Winning is the one ending that also raises the completed count, and it does so before the
    // finish report. The helper then does its own lookup, so without the SDK the count is skipped
    // but the finish still reaches the log.
    if (auto* analytics = Analytics()) analytics->IncreaseLevelCompleteCount();
    LevelFinish(kivra::FinishType::win, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic,
                itemsIDs, colorsIDs);
}

void AnalyticsManager::OnLevelFail(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                   float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                   const std::string& colorsIDs) {
    // A loss leaves the completed count alone; only the finish is reported.
    LevelFinish(kivra::FinishType::lose, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic,
                itemsIDs, colorsIDs);
}

void AnalyticsManager::OnLevelRestarted(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                        float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                        const std::string& colorsIDs) {
    // A restart is reported as an ending of the current try. The start of the next try is not
    // reported here; that takes a separate OnLevelStart call.
    LevelFinish(kivra::FinishType::restart, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic,
                itemsIDs, colorsIDs);
}

void AnalyticsManager::OnLevelQuit(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                   float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                   const std::string& colorsIDs) {
    // Differs from a loss or a restart only in the finish type, so the three can be told apart in
    // the reports.
    LevelFinish(kivra::FinishType::quit, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic,
                itemsIDs, colorsIDs);
}

void AnalyticsManager::OnLevelClosed(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                     float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                     const std::string& colorsIDs) {
    // Uses a finish type of its own, so closing the game is not mixed up with quitting the level.
    LevelFinish(kivra::FinishType::game_close, levelNumber, levelId, levelType, levelTries, levelTime, accuracy,
                hintEpic, itemsIDs, colorsIDs);
}

void AnalyticsManager::OnResultWindow(int levelNumber, const std::string& levelId, const std::string& levelType,
                                      const std::string& action, int seconds) {
    // Unlike the other level reports, this one takes the level id as text and the time in whole
    // seconds, so neither is converted.
    if (auto* analytics = Analytics())
        analytics->ResultWindow(levelNumber, levelId, levelType, action, seconds);
    else
        engine::LogInfo("KivraAnalytics - ResultWindow: [{}], [{}], [{}], [{}], [{}]", levelNumber, levelId, levelType,
                        action, seconds);
}

void AnalyticsManager::OnHintUsed(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                  float levelTime, int accuracy, const std::string& hintName) {
    // Follows the finish reports in turning the id into text and rounding the time, so a hint and
    // the ending of the same level carry comparable values.
    if (auto* analytics = Analytics())
        analytics->HintUse(levelNumber, std::to_string(levelId), levelType, levelTries, WholeSeconds(levelTime),
                           accuracy, hintName);
    else
        engine::LogInfo("KivraAnalytics - HintUse [{}, {}, {}, {}, {}, {}, {}]", levelNumber, levelId, levelType,
                        levelTries, WholeSeconds(levelTime), accuracy, hintName);
}

void AnalyticsManager::FillPart(int fillAmount, int levelNumber, int levelId, const std::string& levelType,
                                int levelTries, int parts, int timeFromLastFill, const std::string& partID,
                                int filledPartsCount, const std::string& color, const std::string& trueColor) {
    // The time since the last fill is already an int and is passed on without rounding. The fill
    // amount comes first in both branches, ahead of the level number, and the chosen color stands
    // before the true one; both are strings, so a swap would go unnoticed by the compiler.
    if (auto* analytics = Analytics())
        analytics->FillPart(fillAmount, levelNumber, std::to_string(levelId), levelType, levelTries, parts,
                            timeFromLastFill, partID, filledPartsCount, color, trueColor);
    else
        engine::LogInfo("KivraAnalytics - FillPart [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]", fillAmount,
                        levelNumber, levelId, levelType, levelTries, parts, timeFromLastFill, partID, filledPartsCount,
                        color, trueColor);
}

}  // namespace tincture
