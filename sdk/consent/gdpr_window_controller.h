#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace kivra {

// The ready-made Hindi statement of the consent popup, with the company name in a block that suits its length.
class HindiBlockController final : public engine::Component {
public:
    engine::Ref<engine::Object> shortCompanyNameBlock;
    engine::Ref<engine::Object> longCompanyNameBlock;
    engine::Ref<engine::ui::Text> shortCompanyNameTextView;
    engine::Ref<engine::ui::Text> longCompanyNameTextView;

    // A name of 12 characters or more goes into the long block. The other block is left as it is.
    void SetCompanyName(std::string_view name);

    static constexpr size_t kLongName = 12;
};

// Puts the texts, fonts and links into a consent popup made from its template.
class GDPRWindowController final : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _headerText;
    engine::Ref<engine::ui::Text> _gdprText;
    engine::Ref<engine::ui::Text> _termsText;
    engine::Ref<engine::ui::Text> _privacyText;
    engine::Ref<engine::ui::Text> _acceptText;
    engine::Ref<engine::ui::Button> _acceptButton;
    engine::Ref<engine::ui::Button> _termsButton;
    engine::Ref<engine::ui::Button> _privacyButton;
    engine::FontChain defaultFont;
    engine::FontChain thaiFont;
    // Empty when no font in the legacy Hindi encoding is set: Hindi is then shown as it is, in the default font.
    engine::FontChain hindiFontChankaya;
    engine::Ref<HindiBlockController> hindiBlockController;
    engine::Ref<engine::ui::Image> logoImage;
    // The template's language label; hidden in development builds.
    engine::Ref<engine::ui::Text> isoIosText;
    // The automatic size ranges the template gives its header, description and Accept caption.
    engine::AutoSize headerSize, descriptionSize, acceptSize;

    static constexpr float kThaiHeaderMaxSize = 80;
    static constexpr float kThaiDescriptionMaxSize = 120;
    static constexpr float kThaiAcceptMaxSize = 80;
    static constexpr float kThaiLinkSize = 80;

    // The Accept button runs accept, then the actions added after it. The links open their addresses at each tap.
    void Initialize(std::function<void()> accept, std::string_view header, std::string_view description,
                    std::string_view terms, std::string_view privacy, std::string_view termsLink,
                    std::string_view privacyLink, std::string_view acceptText, bool isHindi, bool overflow, bool isThai,
                    std::string_view companyName, std::string_view companyLogo);
    void AddOnClickListener(std::function<void()> action);

private:
    void OnAccept();

    std::vector<std::function<void()>> _acceptActions;
    bool _wired = false;
};

}  // namespace kivra
