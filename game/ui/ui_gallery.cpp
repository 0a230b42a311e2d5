#include "game/ui/ui_gallery.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/data/level_packs.h"
#include "game/data/player_data.h"
#include "game/framework/ui_context.h"
#include "game/level/level_manager.h"
#include "game/ui/ui_ingame.h"

namespace tincture {

void UIGallery::Activate() {
    _isOpen = true;
    engine::LogInfo("UIGallery: open");
    _pick.Kill();
    _pick = engine::DelayedCall(*this, kPickDelay, [this] { PlayNextCell(); });
}

void UIGallery::Deactivate() {
    _isOpen = false;
    _pick.Kill();
}

int UIGallery::NextCell(const std::vector<int>& completed, int cellCount, int lastPlayed) {
    if (cellCount <= 0) return -1;
    for (int cell = 0; cell < cellCount; ++cell)
        if (std::find(completed.begin(), completed.end(), cell) == completed.end()) return cell;
    return (std::max(lastPlayed, -1) + 1) % cellCount;
}

void UIGallery::PlayNextCell() {
    auto* manager = LevelManager::Instance();
    if (!_isOpen || !manager) return;
    std::vector<const CollectionLevel*> cells;
    for (const auto& pack : LevelPacks::Instance().Packs)
        for (const auto& level : pack.Levels) cells.push_back(&level);
    const auto& player = PlayerData::Instance().Model;
    const int last = player.CompletedGalleryLevels.empty() ? -1 : player.CompletedGalleryLevels.back();
    const int cell = NextCell(player.CompletedGalleryLevels, static_cast<int>(cells.size()), last);
    if (cell < 0) {
        engine::LogError("UIGallery: there are no collections to play");
        return;
    }
    Deactivate();
    manager->SelectedLevelIndex = cell;
    manager->LoadLevel(cells[cell]->LevelId);
    if (auto* hud = UIContext::GetElement<UIIngame>()) hud->Activate();
}

}  // namespace tincture
