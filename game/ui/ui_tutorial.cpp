#include "game/ui/ui_tutorial.h"

namespace tincture {

void UITutorial::Activate() {
    _isOpen = true;
}

void UITutorial::Deactivate() {
    _isOpen = false;
}

}  // namespace tincture
