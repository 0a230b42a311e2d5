/*
 * Holds the table that ties each tunable's name to its member and its remote default, and uses it
 * to write the record as JSON and read it back. A row's name is the key in the stored text and, in
 * Text rows, the remote key too; Flag and Time rows carry a remote key of their own and point to
 * the InterstitialNotifySettings member that gives the default. A new tunable needs a member in
 * the struct and a row here at the same place in the order: without the row it is neither stored
 * nor read back.
 */
#include "game/data/game_config_model.h"

namespace tincture {
namespace {

using M = GameConfigModel;
using Text = M::TextDefault;
using Flag = M::NoticeFlag;
using Time = M::NoticeTime;
// Marks a field that has no remote key and no remote default. Its row is still needed, since the
// same table drives the stored record: RotateSyringeMode, for one, is saved and loaded like the
// others.
constexpr M::NotBound kNotBound;

// The remote default for LevelOrder, separate from the member's built-in list: this one starts 22,
// 8, 55 and goes up to level 123, the built-in one starts 8, 22, 55 and goes up to 78. The
// adjacent literals join into a single JSON array, so a line break inside it must keep the comma,
// as in "109," followed by "82".
constexpr std::string_view kRemoteLevelOrder =
    "[22,8,55,19,104,25,111,49,5,107,87,84,123,114,61,121,79,26,88,21,57,80,20,15,101,110,56,95,2,96,94,106,50,109,"
    "82,7,90,89,97,105,116,9,81,118,120,13,98,51,40,122,41,65,68,11,86,115,23,103,35,76,63,64,37,31,33,38,27,24,47,"
    "28,48,42,45,44,53,60,58,36,39,66,52,69,73,92,72,75,78,54,18,93]";

// The one list of the fields: name, member, and the remote key with its registered default.
constexpr M::Field kFields[] = {
    {{"LevelOrder", &M::LevelOrder}, Text{kRemoteLevelOrder}},
    {{"NewModelLevels", &M::NewModelLevels}, Text{"[2 , 3 , 4 , 5 , 6 , 7]"}},
    {{"NewToolOrder", &M::NewToolOrder}, Text{"[0 , 1 , 2 , 3 , 4 , 5]"}},
    {{"ColorSwatchRewardedList", &M::ColorSwatchRewardedList}, Text{"[[1,1,1,1,1],[0,0,0,0,0]]"}},
    {{"IsFluidDirectionConstant", &M::IsFluidDirectionConstant}, kNotBound},
    {{"RotateSyringeMode", &M::RotateSyringeMode}, kNotBound},
    {{"SyringeVelocityDissipation", &M::SyringeVelocityDissipation}, kNotBound},
    {{"DropperVelocityDissipation", &M::DropperVelocityDissipation}, kNotBound},
    {{"DyeUpdateOld", &M::DyeUpdateOld}, kNotBound},
    {{"NoDripAnim", &M::NoDripAnim}, kNotBound},
    {{"FirstLevelNoExtraColors", &M::FirstLevelNoExtraColors}, Text{"0"}},
    {{"RefMode", &M::RefMode}, Text{"0"}},
    {{"GalleryMode", &M::GalleryMode}, Text{"1"}},
    {{"ActivePiecesMode", &M::ActivePiecesMode}, Text{"2"}},
    {{"ColorPickMode", &M::ColorPickMode}, Text{"1"}},
    {{"SyringeAnimMode", &M::SyringeAnimMode}, Text{"1"}},
    {{"FillMode", &M::FillMode}, Text{"1"}},
    {{"PlayMode", &M::PlayMode}, Text{"0"}},
    {{"NoBorderMode", &M::NoBorderMode}, Text{"0"}},
    {{"SyringeAutoRefill", &M::SyringeAutoRefill}, Text{"1"}},
    {{"StickWithButton", &M::StickWithButton}, Text{"1"}},
    {{"DropperRadiusMinMax", &M::DropperRadiusMinMax}, kNotBound},
    {{"DropperLerpTimer", &M::DropperLerpTimer}, Text{"4"}},
    {{"MoveSpeed", &M::MoveSpeed}, Text{"1.6"}},
    {{"HoldTimerToDye", &M::HoldTimerToDye}, Text{"0.8"}},
    {{"DyeRotateSpeed", &M::DyeRotateSpeed}, Text{"220"}},
    {{"DyeForceStart", &M::DyeForceStart}, Text{"168"}},
    {{"DyeForceEnd", &M::DyeForceEnd}, Text{"10"}},
    {{"FullDyeTime", &M::FullDyeTime}, Text{"2.6"}},
    {{"SyringeStickMovement", &M::SyringeStickMovement}, Text{"0.05"}},
    {{"AutoFillStartPercent", &M::AutoFillStartPercent}, Text{"0.12"}},
    {{"HapticIntensityMax", &M::HapticIntensityMax}, Text{"0.2"}},
    {{"HapticIntensityMin", &M::HapticIntensityMin}, Text{"0.1"}},
    {{"HapticSharpnessMax", &M::HapticSharpnessMax}, Text{"0.2"}},
    {{"HapticSharpnessMin", &M::HapticSharpnessMin}, Text{"0.1"}},
    {{"InterNextButtonTimer", &M::InterNextButtonTimer}, Text{"15"}},
    {{"InterStopDyeTimer", &M::InterStopDyeTimer}, Text{"30"}},
    {{"InterPickColorTimer", &M::InterPickColorTimer}, Text{"45"}},
    {{"FirstLevelNoInterTimer", &M::FirstLevelNoInterTimer}, Text{"30"}},
    {{"SessionNoInterTimer", &M::SessionNoInterTimer}, Text{"0"}},
    {{"InterLevelEndTimer", &M::InterLevelEndTimer}, Text{"15"}},
    {{"OnboardedSessionNoInterTimer", &M::OnboardedSessionNoInterTimer}, Text{"0"}},
    {{"OnboardedInterNextButtonTimer", &M::OnboardedInterNextButtonTimer}, Text{"30"}},
    {{"OnboardedInterStopDyeTimer", &M::OnboardedInterStopDyeTimer}, Text{"45"}},
    {{"OnboardedInterPickColorTimer", &M::OnboardedInterPickColorTimer}, Text{"45"}},
    {{"OnboardedInterLevelEndTimer", &M::OnboardedInterLevelEndTimer}, Text{"45"}},
    {{"OnboardedInterProgress", &M::OnboardedInterProgress}, Text{"2"}},
    {{"NextButtonLocation", &M::NextButtonLocation}, Text{"1"}},
    {{"AccuracyMode", &M::AccuracyMode}, Text{"2"}},
    {{"ColorChangeSnapTime", &M::ColorChangeSnapTime}, Text{"0.3"}},
    {{"ProgressAmountForNewSyringe", &M::ProgressAmountForNewSyringe}, Text{"300"}},
    {{"AccuracyRewardedMultiplier", &M::AccuracyRewardedMultiplier}, Text{"1"}},
    {{"NoThanksTime", &M::NoThanksTime}, Text{"3"}},
    {{"DyeRadius", &M::DyeRadius}, Text{"0.4"}},
    {{"SyringeForceRewarded", &M::SyringeForceRewarded}, Text{"0"}},
    {{"NewColorsMode", &M::NewColorsMode}, Text{"1"}},
    {{"FirstColorIsRight", &M::FirstColorIsRight}, Text{"0"}},
    {{"AccuracyWithoutProgress", &M::AccuracyWithoutProgress}, Text{"0"}},
    {{"EpicFillMode", &M::EpicFillMode}, Text{"1"}},
    {{"PerformanceBadFrameCount", &M::PerformanceBadFrameCount}, Text{"100"}},
    {{"PerformanceSimulationEnabled", &M::PerformanceSimulationEnabled}, Text{"0"}},
    {{"AudioEnabled", &M::AudioEnabled}, Text{"1"}},
    {{"MinimalAudioMode", &M::MinimalAudioMode}, Text{"1"}},
    {{"AndroidInterstitialNotifyShow", &M::AndroidInterstitialNotifyShow},
     Flag{"interstitial_ads_notice_show_android", &InterstitialNotifySettings::AndroidInterstitialNotifyShow}},
    {{"IOSInterstitialNotifyShow", &M::IOSInterstitialNotifyShow},
     Flag{"interstitial_ads_notice_show_ios", &InterstitialNotifySettings::IOSInterstitialNotifyShow}},
    {{"InterstitialNotifyShowTime", &M::InterstitialNotifyShowTime},
     Time{"interstitial_ads_notice_show_time", &InterstitialNotifySettings::InterstitialNotifyShowTime}},
};

}  // namespace

// The span points into a constant table with static storage, so callers may keep it, and the
// pointers in its rows, for the whole run.
std::span<const GameConfigModel::Field> GameConfigModel::Fields() {
    return kFields;
}

// Only the built-in member values fill the gaps here, not the remote text defaults: a text without
// HoldTimerToDye gives 0.3, although its remote default is 0.8. The record is built in a local, so
// when the text does not parse the exception leaves the caller's model as it was;
// GameConfig::LoadData then sets the defaults itself.
GameConfigModel GameConfigModel::FromJson(std::string_view text) {
    GameConfigModel model;
    ReadRecord(ParseRecordText(text), model, Fields());
    return model;
}

// Writes the fields listed in the table, whether or not they differ from the defaults, as JSON
// without line breaks or indentation, ready to be stored as one preference.
std::string GameConfigModel::ToJson() const {
    return WriteRecord(*this, Fields()).dump();
}

}  // namespace tincture
