#pragma once

#include "game/framework/ui_element.h"

namespace tincture {

// The tutorial offered at every level load. Its hands and texts come with the settings screens; until then
// it has no canvas and shows nothing.
class UITutorial : public UIElement {
public:
    void Activate() override;
    void Deactivate() override;
    bool IsOpen() const { return _isOpen; }

private:
    bool _isOpen = false;
};

}  // namespace tincture
