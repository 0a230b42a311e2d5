#include "game/ui/ui_gallery.h"

#include "engine/core/log.h"

namespace tincture {

void UIGallery::Activate() {
    _isOpen = true;
    engine::LogInfo("UIGallery: open");
    UIElement::Activate();
}

void UIGallery::Deactivate() {
    _isOpen = false;
    UIElement::Deactivate();
}

}  // namespace tincture
