/*
 * Makes the settings asset available through the engine's resources. RegisterLoader installs a
 * loader that reads the JSON text, parses it and hands the root to FromJson, which copies the
 * members it finds over the defaults. It has to run before the settings are first asked for. A
 * missing or malformed file yields null, so whoever loads the asset must cope with having none.
 */
#include "sdk/consent/user_consent_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/resources.h"
#include "sdk/consent/consent_log.h"

namespace kivra {
namespace {

constexpr std::string_view kAssetFile = "consent/UserConsentSettings.json";

template <class T>
void Read(const nlohmann::json& root, const char* name, T& field) {
    // An absent member leaves the default in place. A present one must have the exact kind: the
    // number 1 for isCmpEnabled throws, and the loader then drops the whole file, not just that
    // member.
    if (auto found = root.find(name); found != root.end()) field = found->get<T>();
}

}  // namespace

bool UserConsentSettings::IgnoreCmpDate() const {
    return ignoreCMPDate || engine::Application::IsDevelopmentBuild();
}

std::shared_ptr<UserConsentSettings> UserConsentSettings::FromJson(const nlohmann::json& root) {
    auto settings = std::make_shared<UserConsentSettings>();
    Read(root, "isCmpEnabled", settings->isCmpEnabled);
    Read(root, "ignoreCMPDate", settings->ignoreCMPDate);
    Read(root, "termsLink", settings->termsLink);
    Read(root, "privacyLink", settings->privacyLink);
    Read(root, "companyName", settings->companyName);
    Read(root, "companyLogo", settings->companyLogo);
    Read(root, "wexleyLogo", settings->wexleyLogo);
    Read(root, "popupTemplate", settings->popupTemplate);
    Read(root, "defaultFont", settings->defaultFont);
    Read(root, "thaiFont", settings->thaiFont);
    Read(root, "hindiFontChankaya", settings->hindiFontChankaya);
    return settings;
}

void UserConsentSettings::RegisterLoader() {
    engine::Resources::RegisterLoader<UserConsentSettings>(
        [](std::string_view) -> std::shared_ptr<UserConsentSettings> {
            auto text = engine::Resources::ReadText(kAssetFile);
            // A missing file is passed on as null without a log line; the errors caught below are
            // logged.
            if (!text) return nullptr;
            try {
                auto root = nlohmann::json::parse(*text);
                // Needed because find() on an array or a number just reports nothing found, which
                // would pass for a file with every member left out.
                if (!root.is_object()) throw std::runtime_error("not a JSON object");
                return FromJson(root);
            } catch (const std::exception& e) {
                ConsentLogError(std::string("The consent settings cannot be read: ") + e.what());
                return nullptr;
            }
        });
}

}  // namespace kivra
