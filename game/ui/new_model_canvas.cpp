/*
 * Runs the offer of a new tool model: which one comes next, how it is displayed, and what taking
 * or refusing it changes. OnNewModelLevelReached hides the main canvas and shows the model, and
 * closing the offer raises OnNewModelScreenClosed, which brings the main canvas back. _isSettled
 * lets one outcome through per showing, be it a rewarded grant, a free one or a refusal.
 */
#include "game/ui/new_model_canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/game_config.h"
#include "game/data/player_data.h"
#include "game/level/level_manager.h"
#include "game/sdkglue/ad_manager.h"
#include "game/ui/canvas_particles.h"
#include "game/ui/rewarded_ads.h"
#include "game/ui/script_localization.h"

namespace tincture {
namespace {

// The tool models' names, by the term their display model carries.
std::string Translate(const std::string& term) {
    return ScriptLocalization::Translate(term);
}

}  // namespace

// Walks round NewToolOrder by the rejection count. With the order {3, 5, 7} and a count of 4, 4 %
// 3 = 1 gives 5; if 5 is already in use, the next entry, 7, is taken. A list of one entry returns
// it even when it is in use.
int ModelCameraController::GetNewModelIndex() {
    const auto& order = GameConfig::Instance().Model.NewToolOrder;
    const auto& player = PlayerData::Instance().Model;
    if (order.empty()) {
        engine::LogError("ModelCameraController: NewToolOrder is empty; model 0 is offered");
        return 0;
    }
    const int length = static_cast<int>(order.size());
    const int k = std::max(player.ModelRejectionCount, 0);
    const int candidate = order[k % length];
    return candidate == player.ModelIndex ? order[(k + 1) % length] : candidate;
}

void ModelCameraController::Start() {
    LevelManager::OnNewModelLevelReached.Subscribe(*this, &ModelCameraController::OnNewModelLevelReached);
    // The subscription lasts until OnDestroy, so the event can wake the object again.
    GetObject().SetActive(false);
}

void ModelCameraController::OnDestroy() {
    LevelManager::OnNewModelLevelReached.Unsubscribe(*this);
}

void ModelCameraController::OnNewModelLevelReached() {
    Activate(GetNewModelIndex());
}

void ModelCameraController::Activate(int modelIndex) {
    // Everything goes off first so that no earlier model stays visible. An index out of range then
    // shows none and leaves the old name.
    for (auto& model : models)
        if (auto* m = model.TryGet()) m->GetObject().SetActive(false);
    if (modelIndex >= 0 && modelIndex < static_cast<int>(models.size()))
        if (auto* model = models[modelIndex].TryGet()) {
            model->GetObject().SetActive(true);
            if (auto* name = ModelName.TryGet()) name->SetText(Translate(model->LocalizedName));
        }
    if (auto* holder = modelNameHolder.TryGet()) holder->GetObject().SetActive(true);
    GetObject().SetActive(true);
}

void MainCanvas::Start() {
    LevelManager::OnNewModelLevelReached.Subscribe(*this, [this] { GetObject().SetActive(false); });
    NewModelCanvas::OnNewModelScreenClosed.Subscribe(*this, [this] { GetObject().SetActive(true); });
}

void MainCanvas::OnDestroy() {
    LevelManager::OnNewModelLevelReached.Unsubscribe(*this);
    NewModelCanvas::OnNewModelScreenClosed.Unsubscribe(*this);
}

void NewModelCanvas::OnEnable() {
    _isSettled = false;
    const auto& config = GameConfig::Instance().Model;
    if (auto* particles = stars.TryGet()) {
        particles->Stop(true);
        particles->Play();
    }
    noThanksButtonAppearTween.Kill();
    // The model is given for free when AccuracyMode is 1 or more and SyringeForceRewarded is 0.
    const bool offer = config.AccuracyMode < 1 || config.SyringeForceRewarded != 0;
    if (offer) {
        if (auto* button = noThanks.TryGet()) button->GetObject().SetActive(false);
        noThanksButtonAppearTween = engine::DelayedCall(*this, config.NoThanksTime, [this] {
                                        if (auto* button = noThanks.TryGet()) button->GetObject().SetActive(true);
                                    }).SetUnscaled();
    } else {
        if (auto* button = GetButton.TryGet()) button->GetObject().SetActive(false);
        if (auto* button = noThanks.TryGet()) button->GetObject().SetActive(false);
        noThanksButtonAppearTween = engine::DelayedCall(*this, kFreeGrantDelay, [this] { FreeGrant(); }).SetUnscaled();
    }
}

void NewModelCanvas::OnDisable() {
    noThanksButtonAppearTween.Kill();
    // Raised here and not in Close, so that Dismiss brings the main canvas back too.
    OnNewModelScreenClosed.Raise();
}

void NewModelCanvas::Grant() {
    // Read before ModelIndex and the count change, since both decide the answer.
    const int model = ModelCameraController::GetNewModelIndex();
    auto& player = PlayerData::Instance().Model;
    if (std::find(player.CompletedSkins.begin(), player.CompletedSkins.end(), model) == player.CompletedSkins.end())
        player.CompletedSkins.push_back(model);
    player.ModelIndex = model;
    // Counts grants as well as refusals, so the next offer moves along the order.
    player.ModelRejectionCount += 1;
    PlayerData::SaveData();
    Close();
}

void NewModelCanvas::FreeGrant() {
    if (_isSettled) return;
    _isSettled = true;
    Grant();
    if (auto* ads = AdManager::Instance()) ads->OnLevelEnd();
}

void NewModelCanvas::OnGetNowButtonClicked() {
    if (_isSettled) return;
    RewardedAds::ShowRewardedVideo(
        [self = engine::Ref<NewModelCanvas>(this)](bool rewarded) {
            // The video can end after the canvas is gone or the offer is settled, so both are
            // checked again. Without a reward the offer stays open.
            if (!rewarded || !self || self->_isSettled) return;
            self->_isSettled = true;
            if (auto* ads = AdManager::Instance()) ads->_timer = 0;
            self->Grant();
        },
        "Unlock Model");
}

void NewModelCanvas::OnLoseItButtonClicked() {
    if (_isSettled) return;
    _isSettled = true;
    if (auto* ads = AdManager::Instance()) ads->OnLevelEnd();
    PlayerData::Instance().Model.ModelRejectionCount += 1;
    PlayerData::SaveData();
    Close();
}

void NewModelCanvas::Close() {
    noThanksButtonAppearTween.Kill();
    // The level is requested before hiding, which brings the main canvas back.
    if (auto* manager = LevelManager::Instance()) manager->LoadLevel(-1);
    Hide();
}

// Leaves the count and the saved data alone and loads no level, so the offer is not used up.
void NewModelCanvas::Dismiss() {
    if (_isSettled) return;
    noThanksButtonAppearTween.Kill();
    Hide();
}

void NewModelCanvas::Hide() {
    if (auto* parent = GetObject().Parent())
        parent->SetActive(false);
    else
        GetObject().SetActive(false);
}

}  // namespace tincture
