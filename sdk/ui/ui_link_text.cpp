/*
 * Finds its text on waking and opens whatever address that text shows at the moment of the tap.
 */
#include "sdk/ui/ui_link_text.h"

#include "engine/ui/text.h"
#include "platform/http/address_opener.h"

namespace kivra {

void UILinkText::Awake() {
    if (auto* text = GetObject().GetComponentInChildren<engine::ui::Text>(true)) _text = *text;
}

void UILinkText::OnLinkClicked() {
    if (auto* text = _text.TryGet()) platform::OpenAddress(text->String());
}

}  // namespace kivra
