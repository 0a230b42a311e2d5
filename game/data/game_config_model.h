#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "game/data/interstitial_notify_settings.h"
#include "game/data/record_json.h"

namespace tincture {

// Every tunable of the game. The values below are the built-in defaults; the fields and their remote keys
// are listed once, in GameConfigModel::Fields(), which drives the stored JSON, the remote binding and the
// debug panel.
struct GameConfigModel {
    std::vector<int> LevelOrder = {8,  22, 55, 60, 78, 52, 24, 26, 11, 50, 58, 54, 62, 61, 75, 73, 44, 12, 2,
                                   7,  69, 66, 49, 42, 48, 40, 28, 18, 19, 20, 29, 32, 33, 51, 57, 65, 76, 71,
                                   59, 25, 30, 27, 21, 4,  5,  9,  10, 77, 72, 47, 43, 34, 38, 31, 23, 14, 15,
                                   39, 35, 56, 53, 70, 68, 64, 63, 74, 45, 37, 36, 17, 3,  41, 46, 13, 67, 1};
    std::vector<int> NewModelLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    std::vector<int> NewToolOrder = {0, 1, 2, 3, 4, 5};
    std::optional<std::vector<std::vector<int>>> ColorSwatchRewardedList;
    bool IsFluidDirectionConstant = false;
    int RotateSyringeMode = 0;
    float SyringeVelocityDissipation = 3;
    float DropperVelocityDissipation = 20;
    bool DyeUpdateOld = false;
    bool NoDripAnim = false;
    int FirstLevelNoExtraColors = 0;
    int RefMode = 0;
    int GalleryMode = 0;
    int ActivePiecesMode = 1;
    int ColorPickMode = 0;
    int SyringeAnimMode = 0;
    int FillMode = 0;
    int PlayMode = 0;
    int NoBorderMode = 0;
    int SyringeAutoRefill = 0;
    int StickWithButton = 0;
    glm::vec2 DropperRadiusMinMax = {0.02f, 0.5f};
    float DropperLerpTimer = 2;
    float MoveSpeed = 1.6f;
    float HoldTimerToDye = 0.3f;
    float DyeRotateSpeed = 220;
    float DyeForceStart = 160;
    float DyeForceEnd = 20;
    float FullDyeTime = 2.5f;
    float SyringeStickMovement = 0.1f;
    float AutoFillStartPercent = 0.15f;
    float HapticIntensityMax = 0.25f;
    float HapticIntensityMin = 0.1f;
    float HapticSharpnessMax = 0.2f;
    float HapticSharpnessMin = 0.1f;
    float InterNextButtonTimer = 30;
    float InterStopDyeTimer = 30;
    float InterPickColorTimer = 30;
    float FirstLevelNoInterTimer = 30;
    float SessionNoInterTimer = 30;
    float InterLevelEndTimer = 30;
    float OnboardedSessionNoInterTimer = 30;
    float OnboardedInterNextButtonTimer = 30;
    float OnboardedInterStopDyeTimer = 30;
    float OnboardedInterPickColorTimer = 30;
    float OnboardedInterLevelEndTimer = 30;
    int OnboardedInterProgress = 5;
    int NextButtonLocation = 0;
    int AccuracyMode = 1;
    float ColorChangeSnapTime = 0.3f;
    float ProgressAmountForNewSyringe = 500;
    float AccuracyRewardedMultiplier = 1;
    float NoThanksTime = 3;
    float DyeRadius = 0.2f;
    int SyringeForceRewarded = 0;
    int NewColorsMode = 0;
    int FirstColorIsRight = 0;
    int AccuracyWithoutProgress = 0;
    int EpicFillMode = 0;
    int PerformanceBadFrameCount = 100;
    int PerformanceSimulationEnabled = 0;
    int AudioEnabled = 1;
    int MinimalAudioMode = 1;
    bool AndroidInterstitialNotifyShow = false;
    bool IOSInterstitialNotifyShow = false;
    float InterstitialNotifyShowTime = 0;

    // How a field meets the remote configuration.
    struct NotBound {};
    // Under the field's own name, with a text default that parses like any remote value.
    struct TextDefault {
        std::string_view text;
    };
    // Under a key of its own, read as a boolean, with the default of the pre-ad notice's settings.
    struct NoticeFlag {
        std::string_view key;
        bool InterstitialNotifySettings::*setting;
    };
    // Under a key of its own, read as a number, with the default of the pre-ad notice's settings.
    struct NoticeTime {
        std::string_view key;
        float InterstitialNotifySettings::*setting;
    };
    using Remote = std::variant<NotBound, TextDefault, NoticeFlag, NoticeTime>;

    struct Field : RecordField<GameConfigModel, int, float, bool, std::vector<int>,
                               std::optional<std::vector<std::vector<int>>>, glm::vec2> {
        Remote remote;
    };

    // In declaration order.
    static std::span<const Field> Fields();

    // Starts from the defaults and overwrites the members the text holds; RecordError when it does not parse.
    static GameConfigModel FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace tincture
