/*
 * Keeps the screen list in one function-local static, filled on first access. GetAll hands out
 * that very list, so a caller's changes to it show in later lookups.
 */
#include "game/framework/ui_context.h"

#include "engine/core/scene.h"

namespace tincture {
namespace {

struct Registry {
    bool filled = false;
    std::vector<engine::Ref<UIElement>> elements;
};

Registry& State() {
    static Registry registry;
    return registry;
}

std::vector<engine::Ref<UIElement>> Collect(bool includeInactive) {
    std::vector<engine::Ref<UIElement>> found;
    for (auto* element : engine::FindObjectsOfType<UIElement>(includeInactive)) found.emplace_back(element);
    return found;
}

}  // namespace

std::vector<engine::Ref<UIElement>>& UIContext::Elements() {
    auto& state = State();
    if (!state.filled) {
        state.elements = Collect(/*includeInactive=*/true);
        state.filled = true;
    }
    return state.elements;
}

void UIContext::UpdateElements() {
    // Elements() also marks the list as filled; writing to the registry directly before first use
    // would let the next lookup collect again, inactive screens included.
    Elements() = Collect(/*includeInactive=*/false);
}

void UIContext::Forget() {
    State() = Registry();
}

}  // namespace tincture
