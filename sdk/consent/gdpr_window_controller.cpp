/*
 * Fills a popup made from the template and runs its buttons. Initialize chooses fonts and sizes by
 * language, writes the texts, and wires the buttons once; for Hindi it shows a separate block
 * instead of the description and lets HindiBlockController place the company name. Accept actions
 * gather in one list, with the one from Initialize put in front, and OnAccept runs them in order.
 * References to controls are tested before use, so a template without one of them still works.
 */
#include "sdk/consent/gdpr_window_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/http/address_opener.h"
#include "sdk/consent/code_points.h"
#include "sdk/consent/unicode_to_kruti.h"

namespace kivra {

void HindiBlockController::SetCompanyName(std::string_view name) {
    // Counted in code points, not bytes: a Devanagari letter takes three bytes in UTF-8, so a name
    // of five letters would otherwise count as 15 and be taken for a long one.
    const bool isLong = ToCodePoints(name).size() >= kLongName;
    auto& block = isLong ? longCompanyNameBlock : shortCompanyNameBlock;
    auto& view = isLong ? longCompanyNameTextView : shortCompanyNameTextView;
    if (auto* object = block.TryGet()) object->SetActive(true);
    if (auto* text = view.TryGet()) text->SetText(name);
}

void GDPRWindowController::Initialize(std::function<void()> accept, std::string_view header,
                                      std::string_view description, std::string_view terms, std::string_view privacy,
                                      std::string_view termsLink, std::string_view privacyLink,
                                      std::string_view acceptText, bool isHindi, bool overflow, bool isThai,
                                      std::string_view companyName, std::string_view companyLogo) {
    if (auto* logo = logoImage.TryGet()) {
        try {
            // A missing logo takes the same way out as one that fails to load: a warning, and the
            // image object hidden. The popup itself still opens.
            if (companyLogo.empty()) throw std::runtime_error("no logo is set");
            logo->SetSprite(companyLogo);
        } catch (const std::exception& e) {
            engine::LogWarning("The consent popup shows no logo: {}", e.what());
            logo->GetObject().SetActive(false);
        }
    }

    const std::vector<engine::ui::Text*> captions{_headerText.TryGet(), _termsText.TryGet(), _privacyText.TryGet(),
                                                  _acceptText.TryGet()};
    // Copies, because the Hindi branch may replace them with converted text before they are
    // written to the labels.
    std::string headerText(header), termsText(terms), privacyText(privacy), acceptCaption(acceptText);
    // Missing labels are skipped, and an empty chain changes nothing, so the labels then keep the
    // template's fonts.
    auto setFonts = [](const std::vector<engine::ui::Text*>& texts, const engine::FontChain& fonts) {
        for (auto* text : texts)
            if (text && !fonts.Empty()) text->SetFonts(fonts);
    };
    if (isHindi) {
        // A font in the legacy encoding draws the converted codes; without one the Unicode text is shown as it is.
        const bool legacy = !hindiFontChankaya.Empty();
        setFonts(captions, legacy ? hindiFontChankaya : defaultFont);
        if (legacy) {
            // Font and conversion go together: the converted codes are readable only in the legacy
            // font, and that font expects those codes.
            headerText = UnicodeToKruti::Convert(headerText);
            termsText = UnicodeToKruti::Convert(termsText);
            privacyText = UnicodeToKruti::Convert(privacyText);
            acceptCaption = UnicodeToKruti::Convert(acceptCaption);
        }
        if (auto* block = hindiBlockController.TryGet()) {
            // The block carries the whole statement, so the ordinary description is hidden below;
            // both occupy the same place.
            block->GetObject().SetActive(true);
            block->SetCompanyName(companyName);
        }
        if (auto* text = _gdprText.TryGet()) text->GetObject().SetActive(false);
    } else if (isThai) {
        setFonts(captions, thaiFont);
        setFonts({_gdprText.TryGet()}, thaiFont);
        // Thai keeps the template's lower limits and replaces the upper ones: the header goes from
        // 84 to 80, the description from 54 to 120, the Accept caption from 64 to 80.
        if (auto* text = _headerText.TryGet()) text->SetAutoSize(headerSize.min, kThaiHeaderMaxSize);
        if (auto* text = _gdprText.TryGet()) text->SetAutoSize(descriptionSize.min, kThaiDescriptionMaxSize);
        if (auto* text = _acceptText.TryGet()) text->SetAutoSize(acceptSize.min, kThaiAcceptMaxSize);
        // The links get one fixed size in place of an automatic range.
        for (auto* text : {_termsText.TryGet(), _privacyText.TryGet()})
            if (text) text->SetAutoSize(0, 0).SetFontSize(kThaiLinkSize);
    } else {
        setFonts(captions, defaultFont);
        setFonts({_gdprText.TryGet()}, defaultFont);
    }
    if (auto* text = _gdprText.TryGet(); text && overflow) text->SetWrap(false);

    if (auto* text = _headerText.TryGet()) text->SetText(headerText);
    if (auto* text = _gdprText.TryGet()) text->SetText(description);
    if (auto* text = _termsText.TryGet()) text->SetText(termsText);
    if (auto* text = _privacyText.TryGet()) text->SetText(privacyText);
    if (auto* text = _acceptText.TryGet()) text->SetText(acceptCaption);

    // Inserting at the front keeps accept first even if AddOnClickListener was called before
    // Initialize.
    _acceptActions.insert(_acceptActions.begin(), std::move(accept));
    // _wired keeps a second call from adding the tap handlers again. The link handlers own copies
    // of their addresses, since the string_view parameters need not outlive this call.
    if (auto* button = _acceptButton.TryGet(); button && !_wired) button->OnTap(*this, &GDPRWindowController::OnAccept);
    if (auto* button = _privacyButton.TryGet(); button && !_wired)
        button->OnTap(*this, [address = std::string(privacyLink)] { platform::OpenAddress(address); });
    if (auto* button = _termsButton.TryGet(); button && !_wired)
        button->OnTap(*this, [address = std::string(termsLink)] { platform::OpenAddress(address); });
    _wired = true;

    if (auto* label = isoIosText.TryGet(); label && engine::Application::IsDevelopmentBuild())
        label->GetObject().SetActive(false);
}

void GDPRWindowController::AddOnClickListener(std::function<void()> action) {
    _acceptActions.push_back(std::move(action));
}

void GDPRWindowController::OnAccept() {
    // The first action destroys the popup; the others must still run, so they are taken out first.
    auto actions = _acceptActions;
    // The loop uses only the local copy, as this object may be gone after the first action. Empty
    // functions are skipped; calling one would throw.
    for (auto& action : actions)
        if (action) action();
}

}  // namespace kivra
