/*
 * Places cells two to a row in one downward pass over the collections, with a running y for the
 * current row's centre and a running count that gives cells their global indices. Positions store
 * -y, because the content's y axis points up.
 */
#include "game/ui/gallery_layout.h"

#include <algorithm>

namespace tincture {

// With the default metrics the offset is 210 + 60 = 270, which leaves 120 units between the two
// cells of a row.
float GalleryMetrics::CellX(int place) const {
    const float offset = levelSize * 0.5f + levelSize * spacing;
    return place % 2 == 0 ? -offset : offset;
}

GalleryPlan PlanGallery(const std::vector<LevelPack>& packs, const std::vector<int>& completed,
                        const GalleryMetrics& metrics, int bannerSprites) {
    GalleryPlan plan;
    const int progress = static_cast<int>(completed.size());
    auto isCompleted = [&](int index) {
        return std::find(completed.begin(), completed.end(), index) != completed.end();
    };
    float y = metrics.paddingTop;
    int count = 0;
    for (const LevelPack& pack : packs) {
        // The first collection has no banner, and neither has the second when the first holds a single cell.
        if (count >= 2) {
            y += metrics.collectionPadding;
            // The picture follows the number of cells before the collection, not the collection's
            // number: 7 cells before it and 3 pictures give picture 1.
            GalleryBanner banner{progress, pack.ProgressNeeded, bannerSprites > 0 ? count % bannerSprites : 0, {0, -y}};
            y += metrics.collectionAfterPadding;
            if (progress == pack.ProgressNeeded) plan.newlyUnlockedBanner = static_cast<int>(plan.banners.size());
            plan.banners.push_back(banner);
        }
        const int cells = static_cast<int>(pack.Levels.size());
        for (int i = 0; i < cells; ++i) {
            const CollectionLevel& level = pack.Levels[i];
            GalleryCell cell;
            cell.index = count + i;
            cell.levelId = level.LevelId;
            cell.passed = isCompleted(cell.index);
            cell.locked = progress < pack.ProgressNeeded;
            cell.rewarded = level.IsRewarded && !cell.passed;
            cell.position = {metrics.CellX(i), -y};
            if (cell.passed) plan.lastPassedCell = static_cast<int>(plan.cells.size());
            // Steps down only when another cell follows, so y stays on the collection's last row:
            // three cells step once, and so do four.
            if (i % 2 == 1 && i + 1 < cells) y += metrics.RowStep();
            plan.cells.push_back(cell);
        }
        count += cells;
    }
    plan.height = y + metrics.paddingTop;
    return plan;
}

}  // namespace tincture
