#include "game/sdkglue/analytics_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/framework/extensions.h"

namespace tincture {
namespace {

// The finish types of a level report; their names are the result texts.
constexpr const char* kFinishNames[] = {"win", "lose", "restart", "quit", "game_close"};
enum class Finish { Win, Lose, Restart, Quit, GameClose };

// Until the SDK's analytics stand, a report is its log line.
void LevelFinish(Finish finish, int levelNumber, int levelId, const std::string& levelType, int levelTries,
                 float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                 const std::string& colorsIDs) {
    const auto time = static_cast<int>(RoundHalfToEven(levelTime));
    engine::LogInfo("KivraAnalytics - LevelFinish [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]", levelNumber, levelId,
                    levelType, levelTries, kFinishNames[static_cast<int>(finish)], time, accuracy, hintEpic, itemsIDs,
                    colorsIDs);
}

}  // namespace

void AnalyticsManager::OnLevelStart(int levelNumber, int levelId, const std::string& levelType, int levelTries) {
    engine::LogInfo("KivraAnalytics - LevelStart [{}, {}, {}, {}]", levelNumber, levelId, levelType, levelTries);
}

void AnalyticsManager::OnLevelSuccess(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                      float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                      const std::string& colorsIDs) {
    LevelFinish(Finish::Win, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic, itemsIDs,
                colorsIDs);
}

void AnalyticsManager::OnLevelFail(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                   float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                   const std::string& colorsIDs) {
    LevelFinish(Finish::Lose, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic, itemsIDs,
                colorsIDs);
}

void AnalyticsManager::OnLevelRestarted(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                        float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                        const std::string& colorsIDs) {
    LevelFinish(Finish::Restart, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic, itemsIDs,
                colorsIDs);
}

void AnalyticsManager::OnLevelQuit(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                   float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                   const std::string& colorsIDs) {
    LevelFinish(Finish::Quit, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic, itemsIDs,
                colorsIDs);
}

void AnalyticsManager::OnLevelClosed(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                     float levelTime, int accuracy, int hintEpic, const std::string& itemsIDs,
                                     const std::string& colorsIDs) {
    LevelFinish(Finish::GameClose, levelNumber, levelId, levelType, levelTries, levelTime, accuracy, hintEpic, itemsIDs,
                colorsIDs);
}

void AnalyticsManager::OnHintUsed(int levelNumber, int levelId, const std::string& levelType, int levelTries,
                                  float levelTime, int accuracy, const std::string& hintName) {
    engine::LogInfo("KivraAnalytics - HintUse [{}, {}, {}, {}, {}, {}, {}]", levelNumber, levelId, levelType,
                    levelTries, static_cast<int>(RoundHalfToEven(levelTime)), accuracy, hintName);
}

void AnalyticsManager::FillPart(int fillAmount, int levelNumber, int levelId, const std::string& levelType,
                                int levelTries, int parts, int timeFromLastFill, const std::string& partID,
                                int filledPartsCount, const std::string& color, const std::string& trueColor) {
    engine::LogInfo("KivraAnalytics - FillPart [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]", fillAmount, levelNumber,
                    levelId, levelType, levelTries, parts, timeFromLastFill, partID, filledPartsCount, color,
                    trueColor);
}

}  // namespace tincture
