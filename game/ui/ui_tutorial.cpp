#include "game/ui/ui_tutorial.h"

namespace tincture {

void UITutorial::Activate() {
    _isOpen = true;
    UIElement::Activate();
}

void UITutorial::Deactivate() {
    _isOpen = false;
    UIElement::Deactivate();
}

}  // namespace tincture
