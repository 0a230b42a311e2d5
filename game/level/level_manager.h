#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "game/framework/scene_singleton.h"

namespace tincture {

class ColorPalette;
class DropperActor;
class LevelPrefabController;
class SyringeActor;
class SyringeEpicFillActor;

// The game scene's level controller: owns the dye tools, builds each level from its prepared object,
// keeps the counters that every level report carries, drives the level's end and decides what follows.
class LevelManager : public SceneSingleton<LevelManager> {
public:
    // Raised when a new tool model is to be offered.
    static inline engine::Event<> OnNewModelLevelReached;

    // The level in play; none between levels and while the gallery is open.
    engine::Ref<LevelPrefabController> Level;
    engine::Ref<ColorPalette> Palette;
    // The tool that receives touches and the stick button.
    engine::Ref<SyringeActor> ActiveDyer;
    engine::Ref<SyringeActor> Syringe;
    // Only when the play mode has one.
    engine::Ref<DropperActor> Dropper;
    // In gallery mode the global index of the gallery cell in play, otherwise the level id; -1 at creation
    // and after quitting to the gallery.
    int SelectedLevelIndex = -1;
    // One per piece once the epic fill is used, empty otherwise.
    std::vector<engine::Ref<SyringeEpicFillActor>> EpicFillActors;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // levelId -1: the next level by the player's progress.
    void LoadLevel(int levelId);
    void LevelEnd();
    void ActivateWinScreen();
    void CheckSyringeAndGoNext();
    void OnStartDying(const std::string& pieceName, const std::string& colorHex, bool pieceFirstFill);
    void OnPartFill(const std::string& pieceName, const std::string& color);
    void OnPieceFall();
    void OnStickButton();
    void OnStickButtonUp();
    void ChangeTool();
    void OnEpicFillUnlocked();
    void LevelRestart();
    void LevelQuit();
    void DestroyLevel();
    void SetNextLevelAsRewarded() { _isNextLevelRewarded = true; }
    bool IsNewModelLevelReached() const;
    void AutoFill();

    // "ads" when the level was unlocked by a rewarded video in this run, else "normal".
    std::string GetLevelType() const;
    int GetTries() const;
    int EpicFillCount() const { return static_cast<int>(EpicFillActors.size()); }
    std::string LevelIdName() const { return std::to_string(_levelId); }
    int LevelId() const { return _levelId; }
    float LevelTimer() const { return _levelTimer; }
    bool IsEpicFillUnlocked() const { return _isEpicFillUnlocked; }
    const std::string& ItemsIds() const { return _itemsIDs; }
    const std::string& ColorsIds() const { return _colorsIDs; }
    // The level has ended and its closing step or results are under way; a second end, restart or load
    // request in that time is refused.
    bool IsLevelEnding() const { return _isLevelEnding; }
    // The closing step has run and the results screen is deciding what follows.
    bool IsResultsOpen() const { return _isResultsOpen; }
    // A level is in play and its tool can be used: a piece has settled, and the level is not ending.
    bool IsPlayable() const;
    // Levels built since the scene started.
    int LoadCount() const { return _loadCount; }

private:
    void DismissScreensOfLevelBefore();
    void CreateTools();
    bool OpenGalleryStep(int levelNumber);
    void BuildLevel(int levelId);
    void CompareFirstPiece();
    engine::Routine SendHintUsedEvent();
    engine::Routine CloseLevel(int levelNumber);

    float _levelTimer = 0;
    int _levelId = 0;
    bool _isNewOfferMissed = false;
    bool _isEpicFillUnlocked = false;
    int _piecesCount = 0;
    int _dyeAmount = 0;
    double _lastFillTime = 0;
    int _filledParts = 0;
    std::vector<int> _rewardedLevelsIDs;
    bool _isNextLevelRewarded = false;
    std::string _itemsIDs;
    std::string _colorsIDs;
    // From the level's end to its closing step.
    bool _isLevelEnding = false;
    // From the closing step to the next level load: the results screen decides what comes next.
    bool _isResultsOpen = false;
    bool _isWinScreenOpen = false;
    bool _hasSettledPiece = false;
    int _loadCount = 0;
    engine::RoutineHandle _closingRoutine;
    engine::RoutineHandle _hintRoutine;
};

}  // namespace tincture
