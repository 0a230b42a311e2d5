#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "game/data/level_packs.h"

namespace tincture {

// The gallery's spacing, in canvas units; the shares are of a cell's side.
struct GalleryMetrics {
    float levelSize = 420;
    float spacing = 1.0f / 7;
    float paddingTop = 690;
    float collectionPadding = 400;
    float collectionAfterPadding = 400;
    float yPaddingItem = 1;

    // A cell's centre x: left of the middle for an even place in its collection, right for an odd one.
    float CellX(int place) const;
    // From one row of cells to the next.
    float RowStep() const { return levelSize + levelSize * spacing * yPaddingItem; }
};

// One level cell as the player's record and the collections make it.
struct GalleryCell {
    int index = 0;  // global across the collections, 0-based; the player sees index + 1
    int levelId = 0;
    bool locked = false;    // its collection needs more completed cells
    bool rewarded = false;  // the pick asks for a rewarded video first (never once completed)
    bool passed = false;
    glm::vec2 position{0};  // anchored in the content: x from its middle, y down from its top (negative)
};

// One collection's banner, above every collection but the first.
struct GalleryBanner {
    int progress = 0;
    int needed = 0;
    int sprite = 0;  // which of the banner pictures
    glm::vec2 position{0};
};

struct GalleryPlan {
    std::vector<GalleryCell> cells;
    std::vector<GalleryBanner> banners;
    float height = 0;              // of the content
    int lastPassedCell = -1;       // index into cells of the last completed one, or -1
    int newlyUnlockedBanner = -1;  // index into banners of the last one whose collection has just opened, or -1
};

// Lays the collections out from the top down. Progress is the number of completed cells; a collection opens when
// progress reaches its ProgressNeeded, and one that needs exactly the progress has just opened.
GalleryPlan PlanGallery(const std::vector<LevelPack>& packs, const std::vector<int>& completed,
                        const GalleryMetrics& metrics, int bannerSprites);

}  // namespace tincture
