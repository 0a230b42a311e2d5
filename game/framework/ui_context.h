#pragma once

#include <vector>

#include "engine/core/lifetime.h"
#include "game/framework/ui_element.h"

namespace tincture {

// The registry through which the game reaches every screen. At first use it holds every screen that
// exists, on inactive objects too; UpdateElements, which the game scene's start-up calls before any screen
// is looked up, replaces that with the screens on the active objects of the loaded scenes. Screens that
// were destroyed since are passed over.
class UIContext {
public:
    static void UpdateElements();

    template <class T>
    static T* GetElement() {
        for (auto& element : Elements())
            if (auto* t = dynamic_cast<T*>(element.TryGet())) return t;
        return nullptr;
    }

    template <class T>
    static std::vector<T*> GetElements() {
        std::vector<T*> found;
        for (auto& element : Elements())
            if (auto* t = dynamic_cast<T*>(element.TryGet())) found.push_back(t);
        return found;
    }

    static std::vector<engine::Ref<UIElement>>& GetAll() { return Elements(); }

    // Back to the state before first use, for tests.
    static void Forget();

private:
    static std::vector<engine::Ref<UIElement>>& Elements();
};

}  // namespace tincture
