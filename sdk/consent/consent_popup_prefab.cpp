/*
 * Builds the consent popup in code and registers the builder under its prefab name. Building loads
 * the settings and texts, creates the canvas and its GDPRWindowController, then the controls, and
 * hands the controller references to those it fills in later. The header, description and button
 * wording is left blank here because Initialize supplies it; the Hindi statement is the exception
 * and is written here from the localization resource. The controller's fonts must be set before
 * the Hindi block is built, since that block reads them. The fade is started last, and touches
 * stay off until it ends.
 */
#include "sdk/consent/consent_popup_prefab.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kit/widgets.h"
#include "sdk/consent/gdpr_window_controller.h"
#include "sdk/consent/unicode_to_kruti.h"
#include "sdk/consent/user_consent_localization.h"
#include "sdk/consent/user_consent_settings.h"

namespace kivra {
namespace {

using namespace engine::ui;
using engine::Object;

// Above the game's screens; the consent-management form goes above it.
constexpr int kSortOrder = 1000;
constexpr glm::vec2 kCardSize{980, 1480};
constexpr float kInnerWidth = 840;
constexpr float kLogoSize = 150;
constexpr float kLogoY = 130;
constexpr float kHeaderY = 290, kHeaderHeight = 130;
constexpr float kDescriptionY = 590, kDescriptionHeight = 440;
// Each Y is the middle of its control. The terms pill covers 915 ± 70, so 845 to 985, and the
// privacy pill 1005 to 1145, which leaves 20 between them; a changed height has to be checked
// against the neighbours.
constexpr float kTermsY = 915, kPrivacyY = 1075, kLinkWidth = 900, kLinkHeight = 140;
constexpr float kAcceptY = 1265, kAcceptWidth = 640, kAcceptHeight = 160;
constexpr float kLanguageY = 1410;
constexpr engine::AutoSize kHeaderSize{40, 84};
constexpr engine::AutoSize kDescriptionSize{26, 54};
constexpr engine::AutoSize kLinkSize{26, 48};
constexpr engine::AutoSize kAcceptSize{30, 64};
// The room a pill leaves its caption at each end.
constexpr float kCaptionPadding = 60;
// On a first start the popup comes up over the loading screen, which the player should have seen first.
constexpr double kLoadingScreenShown = 0.8;
constexpr float kFadeInTime = 0.3f;

// The result falls back on the theme's fonts when the name is empty, not installed or fails to
// load. A caller for whom "no font set" means something must therefore test the name before
// calling.
engine::FontChain FontOf(const std::string& family) {
    if (family.empty()) return CurrentTheme().Fonts();
    // Regular is preferred, then Bold; an empty file name stands for neither being found.
    if (auto file = engine::FindFontFile(family, "Regular").value_or(engine::FindFontFile(family, "Bold").value_or(""));
        !file.empty()) {
        try {
            return engine::FontChain::WithDefaults(engine::Font::Load(file));
        } catch (const std::exception& e) {
            // A font file that cannot be loaded costs only a warning: control leaves the try block
            // and reaches the theme's fonts at the end.
            engine::LogWarning("The consent popup cannot use the font {}: {}", family, e.what());
        }
    } else {
        engine::LogWarning("The consent popup's font {} is not installed", family);
    }
    return CurrentTheme().Fonts();
}

// A pill whose caption fills it, in as many lines as the text has, at the largest size that fits.
std::pair<Button*, Text*> CaptionPill(Object& parent, std::string name, Tone tone, float y, float width, float height,
                                      engine::AutoSize size) {
    auto& button = PillButton(parent, std::move(name),
                              {.text = " ", .tone = tone, .at = Centre(y), .width = width, .height = height});
    auto* caption = button.GetObject().GetComponentInChildren<Text>(true);
    // With fitting and wrapping off, the caption keeps the box set below and only its font size
    // adapts, between size.min and size.max.
    caption->SetFitWidth(false).SetWrap(false).SetAutoSize(size.min, size.max);
    // The padding counts at both ends: a link pill of 900 leaves its caption 900 - 2 * 60 = 780.
    // The theme's edge depth is taken off the height.
    RectOf(caption->GetObject()).SetSize({width - 2 * kCaptionPadding, height - CurrentTheme().edgeDepth});
    return {&button, caption};
}

// The statement around the company name, from the Hindi entry of the consent texts: the name between its two parts.
Object& HindiBlock(Object& card, const UserConsentLocalization* texts, GDPRWindowController& controller) {
    // Both parts stay empty when there are no texts or no Hindi entry. The loop does not stop at a
    // match, so with several Hindi entries the last one counts.
    std::string before, after;
    if (texts)
        for (const auto& entry : texts->localizations)
            if (entry.IsHindi()) {
                const auto& statement = entry.GDPRDescription;
                // Without the placeholder, mark is npos: substr(0, npos) then takes the whole
                // statement as the first part, and the second stays empty.
                const auto mark = statement.find(UserConsentLanguage::PlaceholderCompany);
                // Each part has a line of its own, so the blanks around the name go.
                before = entry.Prepared(statement.substr(0, mark));
                // The test is needed because npos plus the placeholder's length wraps round to a
                // small index, and the statement would be repeated after the name.
                if (mark != std::string::npos)
                    after = entry.Prepared(statement.substr(mark + UserConsentLanguage::PlaceholderCompany.size()));
            }
    auto& block = MakeControl(card, "HindiBlock", Centre(kDescriptionY), {kInnerWidth, kDescriptionHeight});
    auto& hindi = block.AddComponent<HindiBlockController>();
    // Makes one half of the statement. The label receives Unicode text; when a legacy font is set,
    // the hindiGlyph component converts it in its Start, so the text must not be converted here as
    // well.
    auto part = [&](Object& parent, const char* name, const std::string& text, float y, float height) {
        auto& label = Title(
            parent, name,
            {.text = text, .at = Centre(y), .width = kInnerWidth, .height = height, .size = kDescriptionSize.max});
        label.SetAutoSize(kDescriptionSize.min, kDescriptionSize.max);
        // An empty chain means no legacy font: the label keeps the fonts it was made with and
        // shows the Unicode text.
        if (!controller.hindiFontChankaya.Empty()) {
            label.SetFonts(controller.hindiFontChankaya);
            label.GetObject().AddComponent<hindiGlyph>().hindiText = label;
        }
        return &label;
    };
    // Both layouts are built in advance because the company name is not known yet. SetCompanyName
    // later picks one by the length of the name.
    for (bool isLong : {false, true}) {
        auto& variant = MakeControl(block, isLong ? "LongCompanyNameBlock" : "ShortCompanyNameBlock", Centre(0),
                                    {kInnerWidth, kDescriptionHeight});
        RectOf(variant).Stretch();
        part(variant, "Before", before, isLong ? 60 : 80, isLong ? 110 : 140);
        // A long name gets a line of its own at a smaller size.
        auto& name = Title(variant, "CompanyName",
                           {.text = "",
                            .at = Centre(isLong ? 170 : 210),
                            .width = kInnerWidth,
                            .height = isLong ? 90.0f : 110.0f,
                            .size = isLong ? 48.0f : 64.0f});
        // The name gets neither the legacy font nor a hindiGlyph, so it is shown exactly as it was
        // passed in. Its size may shrink to 30 before it runs out of room.
        name.SetAutoSize(30, isLong ? 48 : 64).SetColor(CurrentTheme().icon);
        part(variant, "After", after, isLong ? 330 : 355, isLong ? 210 : 170);
        (isLong ? hindi.longCompanyNameBlock : hindi.shortCompanyNameBlock) = variant;
        (isLong ? hindi.longCompanyNameTextView : hindi.shortCompanyNameTextView) = name;
        // Hidden until SetCompanyName switches on the variant it has chosen; otherwise the two
        // would be drawn over each other.
        variant.SetActive(false);
    }
    // Only the Hindi branch of Initialize shows the block, which shares its place on the card with
    // the ordinary description.
    block.SetActive(false);
    return block;
}

// Fades the popup in, not before the app has shown its first screen for a moment; it takes no touch until then.
void FadeIn(Object& root) {
    auto& group = root.AddComponent<CanvasGroup>();
    // Both switches stay off through the delay and the fade and come back in the final step, so a
    // tap on the still invisible popup does not reach its buttons.
    group.SetAlpha(0).SetInteractable(false).SetBlocksRaycasts(false);
    // With the clock at 0.3 the popup waits another 0.5; from 0.8 on the difference is no longer
    // positive and max makes the wait 0.
    const double hold = std::max(0.0, kLoadingScreenShown - engine::Time::UnscaledNow());
    // The closures refer to group, a component of root, so the fade is bound to root's token.
    engine::Value<float>(
        root.Token(), [&group] { return group.Alpha(); }, [&group](float a) { group.SetAlpha(a); }, 1.0f, kFadeInTime)
        .SetDelay(static_cast<float>(hold))
        .SetUnscaled()
        .Then([&group] { group.SetInteractable(true).SetBlocksRaycasts(true); });
}

engine::Object& BuildConsentPopup(engine::Object* parent) {
    const Theme& theme = CurrentTheme();
    auto settings = engine::Resources::Load<UserConsentSettings>(UserConsentSettings::kResourceName);
    // The settings are read below without a null check, so a default object stands in for a
    // missing resource. The texts may stay null; HindiBlock allows for that.
    if (!settings) settings = std::make_shared<UserConsentSettings>();
    auto texts = engine::Resources::Load<UserConsentLocalization>(UserConsentLocalization::kResourceName);

    auto& root = engine::Object::Create("ConsentPopup", parent);
    root.AddComponent<Canvas>().SetSortOrder(kSortOrder);
    root.AddComponent<GraphicRaycaster>();
    auto& controller = root.AddComponent<GDPRWindowController>();
    controller.defaultFont = FontOf(settings->defaultFont);
    controller.thaiFont = FontOf(settings->thaiFont);
    // Left empty when no name is set, because an empty chain is how the controller and HindiBlock
    // know not to convert Hindi. FontOf would return the theme's fonts for an empty name and hide
    // that.
    if (!settings->hindiFontChankaya.empty()) controller.hindiFontChankaya = FontOf(settings->hindiFontChankaya);
    // The controller gets the same ranges the labels are built with, so that its Thai branch can
    // change the upper limit and keep the lower one.
    controller.headerSize = kHeaderSize;
    controller.descriptionSize = kDescriptionSize;
    controller.acceptSize = kAcceptSize;

    Backdrop(root, "Dimmer", {.dim = true});
    auto& card = Card(root, "Card", {.at = Middle(), .size = kCardSize});
    auto& face = card.GetObject();

    auto& logo = MakeControl(face, "Logo", Centre(kLogoY), {kLogoSize, kLogoSize});
    auto& logoImage = logo.AddComponent<Image>();
    logoImage.SetPreserveAspect(true).SetRaycastTarget(false);
    controller.logoImage = logoImage;
    auto& header =
        Title(face, "Header", {.text = "", .at = Centre(kHeaderY), .width = kInnerWidth, .height = kHeaderHeight});
    header.SetAutoSize(kHeaderSize.min, kHeaderSize.max);
    controller._headerText = header;
    auto& description = Label(face, "Description",
                              {.text = "",
                               .at = Centre(kDescriptionY),
                               .width = kInnerWidth,
                               .height = kDescriptionHeight,
                               .color = theme.title});
    description.SetAutoSize(kDescriptionSize.min, kDescriptionSize.max).SetLineSpacing(1.1f);
    controller._gdprText = description;
    // Must come after the fonts are assigned: HindiBlock looks at controller.hindiFontChankaya
    // while it makes the labels.
    controller.hindiBlockController = HindiBlock(face, texts.get(), controller).GetComponent<HindiBlockController>();

    auto [terms, termsCaption] =
        CaptionPill(face, "ConsentTerms", Tone::Neutral, kTermsY, kLinkWidth, kLinkHeight, kLinkSize);
    controller._termsButton = terms;
    controller._termsText = termsCaption;
    auto [privacy, privacyCaption] =
        CaptionPill(face, "ConsentPrivacy", Tone::Neutral, kPrivacyY, kLinkWidth, kLinkHeight, kLinkSize);
    controller._privacyButton = privacy;
    controller._privacyText = privacyCaption;
    auto [accept, acceptCaption] =
        CaptionPill(face, "ConsentAccept", Tone::Go, kAcceptY, kAcceptWidth, kAcceptHeight, kAcceptSize);
    controller._acceptButton = accept;
    controller._acceptText = acceptCaption;

    controller.isoIosText = Label(face, "LanguageLabel", {.text = "", .at = Centre(kLanguageY), .size = 30});
    FadeIn(root);
    return root;
}

}  // namespace

void RegisterConsentPopupPrefab() {
    if (engine::Prefabs::Exists(kConsentPopupPrefab)) return;
    engine::Prefabs::Register(std::string(kConsentPopupPrefab), BuildConsentPopup);
}

}  // namespace kivra
