#pragma once

#include "game/framework/ui_element.h"

namespace tincture {

// The gallery of collections, opened in gallery mode from the third level on and by the HUD's gallery
// button. Its cells come with the gallery screens; until then it only says that it is open.
class UIGallery : public UIElement {
public:
    void Activate() override;
    void Deactivate() override;
    bool IsOpen() const { return _isOpen; }

private:
    bool _isOpen = false;
};

}  // namespace tincture
