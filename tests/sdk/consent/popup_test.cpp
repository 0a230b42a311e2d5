// The consent popup's window controller: fonts, sizes and blocks for each script, and what its buttons do.

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/http/address_opener.h"
#include "sdk/consent/consent_popup_prefab.h"
#include "sdk/consent/gdpr_window_controller.h"
#include "sdk/consent/unicode_to_kruti.h"
#include "sdk/consent/user_consent_localization.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace kivra {
namespace {

// Builds the popup from its prefab, without starting the SDK, and reads the controller's fields to
// see what each call changed. Most tests go through Initialize, whose flags choose the Hindi or
// Thai treatment; the last one instead draws the shipped texts in the statement's text field.
// Clicks are raised directly on the buttons, and the accept actions and opened addresses go into
// the one _log, so their order can be compared as well as their content.
class ConsentPopup : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        // The prefab has to be registered before it can be instantiated by its name.
        RegisterConsentPopupPrefab();
        _popup = engine::Prefabs::Instantiate(kConsentPopupPrefab).GetComponent<GDPRWindowController>();
        ASSERT_NE(_popup, nullptr);
    }
    void TearDown() override {
        // The override is global and its lambda holds this fixture, so it must not outlive the
        // test.
        platform::AddressOpenerOverride = nullptr;
        Frames::TearDown();
    }

    void Initialize(bool hindi, bool thai, std::string company = "Ombrel Games") {
        _popup->Initialize([this] { _log.push_back("accept"); }, "Header", "Statement", "Terms", "Privacy",
                           "https://tincture.example/terms", "https://tincture.example/privacy", "Accept", hindi,
                           /*overflow=*/false, thai, company, "consent/logo.svg");
    }
    // A reference that is not set counts as not shown, so a missing block fails the check instead
    // of crashing the test.
    bool Shown(const engine::Ref<engine::Object>& object) { return object && object->ActiveInHierarchy(); }

    testing::BuildAssetsInUse _assets;
    GDPRWindowController* _popup = nullptr;
    std::vector<std::string> _log;
};

TEST_F(ConsentPopup, AcceptRunsItsActionThenTheAddedOnesAndTheLinksOpenTheirPages) {
    Initialize(false, false);
    // Added after Initialize has set the popup's own accept action, so "settled" has to follow
    // "accept" in the log.
    _popup->AddOnClickListener([this] { _log.push_back("settled"); });
    platform::AddressOpenerOverride = [this](const std::string& url) { _log.push_back(url); };
    _popup->_privacyButton->Clicked.Raise();
    _popup->_termsButton->Clicked.Raise();
    // Pressed a second time to show that a link keeps working after its first click and does not
    // accept the popup.
    _popup->_privacyButton->Clicked.Raise();
    _popup->_acceptButton->Clicked.Raise();
    EXPECT_EQ(_log, (std::vector<std::string>{"https://tincture.example/privacy", "https://tincture.example/terms",
                                              "https://tincture.example/privacy", "accept", "settled"}));
    EXPECT_EQ(_popup->_acceptText->String(), "Accept");
    EXPECT_TRUE(_popup->_gdprText->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(_popup->hindiBlockController->GetObject().ActiveInHierarchy());
}

TEST_F(ConsentPopup, HindiShowsItsBlockWithTheNameInTheBlockForItsLength) {
    // The length of the name picks the block: the 11 characters of "Tincture Co" go to the short
    // one, the 14 of "Tincture Games" below to the long one.
    Initialize(true, false, "Tincture Co");
    auto& block = *_popup->hindiBlockController;
    EXPECT_FALSE(_popup->_gdprText->GetObject().ActiveInHierarchy()) << "the statement is the block's";
    EXPECT_EQ(_popup->_gdprText->String(), "Statement");
    EXPECT_TRUE(Shown(block.shortCompanyNameBlock));
    EXPECT_FALSE(Shown(block.longCompanyNameBlock));
    EXPECT_EQ(block.shortCompanyNameTextView->String(), "Tincture Co");
    EXPECT_EQ(_popup->_headerText->String(), "Header") << "no legacy font: the Unicode text as it is";

    // SetCompanyName turns on the block it picks and hides nothing, so a second call with a name
    // of the other length leaves both visible.
    block.SetCompanyName("Tincture Games");
    EXPECT_TRUE(Shown(block.longCompanyNameBlock));
    EXPECT_TRUE(Shown(block.shortCompanyNameBlock)) << "the other block is left as it is";
    EXPECT_EQ(block.longCompanyNameTextView->String(), "Tincture Games");
}

TEST_F(ConsentPopup, AFontInTheLegacyEncodingGetsConvertedHindi) {
    // The font is set before Initialize, which decides there whether to convert the texts. An
    // ordinary font will do, because it is the field being set that turns the conversion on.
    _popup->hindiFontChankaya = engine::FontChain::Default(engine::FontWeight::Regular);
    _popup->Initialize([] {}, "नीति", "कथन", "शर्तें", "नीति", "", "", "स्वीकार करें", true, false, false, "Tincture", "");
    EXPECT_EQ(_popup->_headerText->String(), UnicodeToKruti::Convert("नीति"));
    // The header is compared with the converter's own output, which would match even if the
    // conversion changed. This literal pins the actual characters.
    EXPECT_EQ(_popup->_acceptText->String(), "Lohdkj djsa");
    EXPECT_EQ(_popup->_gdprText->String(), "कथन") << "the hidden statement is not converted";
    EXPECT_FALSE(_popup->logoImage->GetObject().ActiveSelf()) << "no logo set: none shown";
}

TEST_F(ConsentPopup, ThaiGetsItsSizes) {
    Initialize(false, true);
    // A frame is run before the shown sizes are read, since they come from fitting the text and
    // not only from the size that was set.
    Run(1);
    EXPECT_EQ(_popup->_termsText->FontSize(), GDPRWindowController::kThaiLinkSize);
    EXPECT_EQ(_popup->_privacyText->FontSize(), GDPRWindowController::kThaiLinkSize);
    EXPECT_EQ(_popup->_termsText->ShownSize(), GDPRWindowController::kThaiLinkSize) << "fixed, whatever fits";
    // The header may still shrink to fit, so only its upper limit is checked, while the links must
    // have exactly their size.
    EXPECT_LE(_popup->_headerText->ShownSize(), GDPRWindowController::kThaiHeaderMaxSize);
}

TEST_F(ConsentPopup, EveryShippedTextIsDrawnWithNoMissingGlyph) {
    UserConsentLocalization::RegisterLoader();
    // The loader has to be registered first, or the asset could not be loaded by its type.
    auto texts = engine::Resources::Load<UserConsentLocalization>(UserConsentLocalization::kResourceName);
    ASSERT_TRUE(texts);
    // An added or removed language has to be counted here too.
    ASSERT_EQ(texts->localizations.size(), 10u);
    // All the texts are tried in the statement's field, so it is that field's fonts that must
    // cover every script.
    auto* sample = _popup->_gdprText.Get();
    for (const auto& entry : texts->localizations) {
        texts->SetLanguage(entry.languageIso);
        // Catches an entry hidden by another: if two matched the same code, the lookup would
        // return the first one for both.
        EXPECT_EQ(texts->GetLocalization().languageIso, entry.languageIso);
        for (const auto& text : {texts->GetGDPRHeaderLocalized(), texts->GetGDPRDescriptionLocalized("Ombrel Games"),
                                 texts->GetGDPRTermsButtonTextLocalized(), texts->GetGDPRPrivacyButtonTextLocalized(),
                                 texts->GetAcceptText()}) {
            sample->SetText(text);
            EXPECT_TRUE(sample->CanDraw()) << entry.languageIso << ": " << text;
        }
    }
    // SetLanguage changed the loaded asset itself, so it is unloaded and not left with the last
    // entry chosen.
    engine::Resources::Unload<UserConsentLocalization>(UserConsentLocalization::kResourceName);
}

}  // namespace
}  // namespace kivra
