#pragma once

#include <vector>

#include <glm/vec4.hpp>

namespace tincture {

// One layer of the no-fill syringe: its share of the content and its colour.
struct DyeModel {
    float Amount = 0;
    glm::vec4 Color{1};
    glm::vec4 ShadowColor{1};
};

// The no-fill syringe's layers, consumed from the first. Amount is the tool's dye left (1 full); the content
// used so far is 1 - amount.
struct DyesModel {
    std::vector<DyeModel> Dyes;

    glm::vec4 GetCurrentColor(float amount) const;
    const DyeModel* GetActiveDye(float amount) const;
    // The content left in the current layer.
    float GetDifferenceAmount(float amount) const;

private:
    // The first layer whose running total reaches the used content, and that total; the last layer (or
    // none) and the sum of all when none does.
    int ActiveIndex(float amount, float& runningTotal) const;
};

}  // namespace tincture
