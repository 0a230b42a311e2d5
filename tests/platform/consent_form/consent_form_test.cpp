// The consent-management stand-in: its update, its dialog and the status it keeps between runs.

#include "platform/consent_form/consent_form.h"

#include <gtest/gtest.h>

#include "engine/core/jobs.h"
#include "engine/ui/button.h"
#include "engine/ui/kit/widgets.h"
#include "tests/engine/core/frames.h"
#include "tests/sdk/core/support.h"

namespace platform {
namespace {

// Gives each test a temporary store for the consent status and an entity whose token goes along
// with every request.
class ConsentFormTest : public engine::testing::Frames {
protected:
    void SetUp() override {
        Frames::SetUp();
        engine::MainThreadQueue::MarkMainThread();
    }

    // Runs the call and a few frames; what the callback received.
    std::optional<std::optional<FormError>> Answer(const std::function<void(ConsentForm::Done)>& call) {
        // Two levels tell two things apart: the outer one stays empty if the callback never ran,
        // the inner one is empty if it ran without an error. The callback writes into this local,
        // so it has to come within the three frames.
        std::optional<std::optional<FormError>> answer;
        call([&answer](std::optional<FormError> error) { answer = error; });
        Run(3);
        return answer;
    }
    // Raises the click directly and then runs frames for the form to react. The dialog may be gone
    // by then, so it is not touched again.
    void Tap(engine::ui::PopupCard& dialog, int button) {
        dialog.ButtonAt(button).Clicked.Raise();
        Run(3);
    }

    kivra::testing::TemporaryStore _store;
    engine::Entity _owner;
};

TEST_F(ConsentFormTest, AnAnswerObtainsConsentAndTheStatusOutlivesTheRun) {
    {
        // The inner scope destroys this form before the store is reopened, so the second form can
        // know the status only from what was stored.
        ConsentForm form;
        EXPECT_EQ(form.Status(), ConsentStatus::Unknown);
        auto update = Answer([&](auto done) { form.RequestConsentInfoUpdate({}, _owner.Token(), done); });
        ASSERT_TRUE(update);
        EXPECT_FALSE(*update);
        EXPECT_EQ(form.Status(), ConsentStatus::Required);

        std::optional<std::optional<FormError>> dismissed;
        form.LoadAndShowConsentFormIfRequired(_owner.Token(), [&](auto error) { dismissed = error; });
        Run(3);
        auto* dialog = form.ShowingDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dismissed) << "the form waits for its answer";
        EXPECT_EQ(dialog->ButtonAt(0).GetObject().Name(), "ConsentFormAccept");
        // Button 0 accepts and button 1 declines. Declining dismisses the form without an error
        // and counts as an answer, but ads stay disallowed.
        Tap(*dialog, 1);
        ASSERT_TRUE(dismissed);
        EXPECT_FALSE(*dismissed);
        EXPECT_EQ(form.ShowingDialog(), nullptr);
        EXPECT_EQ(form.Status(), ConsentStatus::Obtained) << "declining is an answer too";
        EXPECT_FALSE(form.AdsAllowed());
    }
    _store.Reopen();
    ConsentForm next;
    EXPECT_EQ(next.Status(), ConsentStatus::Obtained);
    auto update = Answer([&](auto done) { next.RequestConsentInfoUpdate({}, _owner.Token(), done); });
    EXPECT_EQ(next.Status(), ConsentStatus::Obtained) << "an update keeps an obtained answer";
    auto shown = Answer([&](auto done) { next.LoadAndShowConsentFormIfRequired(_owner.Token(), done); });
    ASSERT_TRUE(shown) << "no form is required: dismissed at once";
    EXPECT_EQ(next.ShowingDialog(), nullptr);

    // The privacy form opens even though consent is already obtained, which lets the earlier
    // refusal be turned into an acceptance.
    next.ShowPrivacyOptionsForm(_owner.Token(), [](auto) {});
    Run(3);
    ASSERT_NE(next.ShowingDialog(), nullptr);
    Tap(*next.ShowingDialog(), 0);
    EXPECT_TRUE(next.AdsAllowed());
}

TEST_F(ConsentFormTest, TheSettingsMakeConsentNotRequiredOrTheUpdateFail) {
    ConsentForm form(ConsentForm::Options{.required = false});
    Answer([&](auto done) { form.RequestConsentInfoUpdate({}, _owner.Token(), done); });
    EXPECT_EQ(form.Status(), ConsentStatus::NotRequired);

    // Set after a successful update, so there is a known status, NotRequired, that the failing one
    // has to leave alone.
    form.MutableOptions().fail = true;
    auto update = Answer([&](auto done) { form.RequestConsentInfoUpdate({}, _owner.Token(), done); });
    // Both levels must be filled: the callback ran, and it brought an error.
    ASSERT_TRUE(update && *update);
    EXPECT_EQ((*update)->code, ConsentForm::kUpdateFailedCode);
    EXPECT_EQ(form.Status(), ConsentStatus::NotRequired) << "a failed update changes nothing";
    EXPECT_EQ(ConsentStatusName(ConsentStatus::Required), "Required");
}

}  // namespace
}  // namespace platform
