#pragma once

#include "engine/core/lifetime.h"
#include "sdk/core/kivra_behaviour.h"

namespace engine::ui {
class Text;
}

namespace kivra {

// A text that shows a web address and opens it when tapped (its button is bound to OnLinkClicked).
class UILinkText final : public KivraBehaviour {
public:
    void Awake() override;
    // Opens the text as an address; only http and https addresses are opened.
    void OnLinkClicked();

private:
    engine::Ref<engine::ui::Text> _text;
};

}  // namespace kivra
