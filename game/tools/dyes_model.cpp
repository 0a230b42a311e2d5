#include "game/tools/dyes_model.h"

namespace tincture {

namespace {
// The shares are fractions of a sum, so the last one may fall short of 1 by a rounding step.
constexpr float kRounding = 1e-6f;
}  // namespace

int DyesModel::ActiveIndex(float amount, float& runningTotal) const {
    float used = 1 - amount;
    runningTotal = 0;
    int lastFilled = static_cast<int>(Dyes.size()) - 1;
    for (int i = 0; i < static_cast<int>(Dyes.size()); ++i) {
        if (Dyes[i].Amount <= 0) continue;
        lastFilled = i;
        runningTotal += Dyes[i].Amount;
        if (runningTotal >= used - kRounding) return i;
    }
    return lastFilled;
}

glm::vec4 DyesModel::GetCurrentColor(float amount) const {
    const DyeModel* dye = GetActiveDye(amount);
    return dye ? dye->Color : glm::vec4(1);
}

const DyeModel* DyesModel::GetActiveDye(float amount) const {
    float total = 0;
    int index = ActiveIndex(amount, total);
    return index >= 0 ? &Dyes[index] : nullptr;
}

float DyesModel::GetDifferenceAmount(float amount) const {
    float total = 0;
    ActiveIndex(amount, total);
    return total - (1 - amount);
}

}  // namespace tincture
