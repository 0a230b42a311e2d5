#pragma once

#include <string>
#include <string_view>

#include "game/framework/scene_singleton.h"

namespace tincture {

// Reports a step of the start-up to the SDK's analytics; without the SDK only its log line is written.
void ReportStartupStep(int stepIndex, std::string_view stepName);

// Turns the level flow's reports into the SDK's analytics calls.
class AnalyticsManager : public SceneSingleton<AnalyticsManager> {
public:
    void OnLevelStart(int levelNumber, int levelId, const std::string& levelType, int levelTries);
    void OnLevelSuccess(int levelNumber, int levelId, const std::string& levelType, int levelTries, float levelTime,
                        int accuracy, int hintEpic, const std::string& itemsIDs, const std::string& colorsIDs);
    void OnLevelFail(int levelNumber, int levelId, const std::string& levelType, int levelTries, float levelTime,
                     int accuracy, int hintEpic, const std::string& itemsIDs, const std::string& colorsIDs);
    void OnLevelRestarted(int levelNumber, int levelId, const std::string& levelType, int levelTries, float levelTime,
                          int accuracy, int hintEpic, const std::string& itemsIDs, const std::string& colorsIDs);
    void OnLevelQuit(int levelNumber, int levelId, const std::string& levelType, int levelTries, float levelTime,
                     int accuracy, int hintEpic, const std::string& itemsIDs, const std::string& colorsIDs);
    void OnLevelClosed(int levelNumber, int levelId, const std::string& levelType, int levelTries, float levelTime,
                       int accuracy, int hintEpic, const std::string& itemsIDs, const std::string& colorsIDs);
    // What the player did on the results screen ("x2" or "close"), and how many seconds after it opened.
    void OnResultWindow(int levelNumber, const std::string& levelId, const std::string& levelType,
                        const std::string& action, int seconds);
    void OnHintUsed(int levelNumber, int levelId, const std::string& levelType, int levelTries, float levelTime,
                    int accuracy, const std::string& hintName);
    void FillPart(int fillAmount, int levelNumber, int levelId, const std::string& levelType, int levelTries, int parts,
                  int timeFromLastFill, const std::string& partID, int filledPartsCount, const std::string& color,
                  const std::string& trueColor);
};

}  // namespace tincture
