#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kivra {

// The consent module's settings asset, from assets/consent/UserConsentSettings.json: the consent-management form's
// switches, the addresses of the popup's links, the company, its logo and the popup's template and fonts.
class UserConsentSettings {
public:
    bool isCmpEnabled = false;
    bool ignoreCMPDate = false;
    std::string termsLink;
    std::string privacyLink;
    std::string companyName;
    // Pictures below the assets folder; empty: none.
    std::string companyLogo;
    std::string wexleyLogo;
    // The prepared object made each time the popup is shown.
    std::string popupTemplate = "Prefabs/ConsentPopup";
    // Font families; empty: the game's own face with its fallbacks. The Hindi one is a font in the legacy Kruti Dev
    // encoding, into which the popup then converts its Hindi texts.
    std::string defaultFont;
    std::string thaiFont;
    std::string hindiFontChankaya;

    static constexpr std::string_view kResourceName = "UserConsentSettings";

    // Set, or in a development build.
    bool IgnoreCmpDate() const;
    bool IsUnderAgeOfConsent() const { return false; }
    bool CmpEnabled() const { return isCmpEnabled; }
    const std::string& TermsLink() const { return termsLink; }
    const std::string& PrivacyLink() const { return privacyLink; }
    const std::string& CompanyName() const { return companyName; }
    const std::string& CompanyLogo() const { return companyLogo; }
    const std::string& WexleyLogo() const { return wexleyLogo; }
    const std::string& PopupTemplate() const { return popupTemplate; }

    // Members absent from the object keep their defaults; one of another kind throws.
    static std::shared_ptr<UserConsentSettings> FromJson(const nlohmann::json& root);
    static void RegisterLoader();
};

}  // namespace kivra
