// The privacy options form, opened from the settings screen after the consent step.

#include <optional>
#include <string>
#include <vector>

#include "ConsentFixture.h"

TEST_F(ConsentStepTest, PrivacyOptionsCanBeShownAgainAndAgainAndLeaveTheStepDone) {
    module.script.regionRequiresConsent = true;
    StartAnalytics(true);
    Admgr_UMP::Instance()->StartProcess();
    // The privacy options are opened only once the step is done; without that, the later check
    // that m_init is still true would say nothing.
    ASSERT_TRUE(Admgr_UMP::Instance()->m_init);

    std::vector<std::optional<std::string>> answers;
    for (int time = 0; time < 3; ++time) {
        // An empty error means the form closed normally. Each call must answer exactly once, since
        // a lost or doubled answer changes the length of the list.
        Admgr_UMP::Instance()->ShowPrivacyOptionsForm([&answers](std::optional<std::string> error) { answers.push_back(error); });
    }
    // This way in takes no callback, so it adds a fourth form shown while the list of answers
    // stays at three.
    Admgr_UMP::Instance()->OpenPrivacyOptions();

    EXPECT_EQ(module.privacyFormsShown, 4);
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>(3, std::nullopt)));
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
    EXPECT_TRUE(module.PrivacyOptionsRequired());
}

TEST_F(ConsentStepTest, AConsentWithdrawnInThePrivacyOptionsReachesAnalytics) {
    module.script.regionRequiresConsent = true;
    StartAnalytics(true);
    Admgr_UMP::Instance()->StartProcess();
    ASSERT_EQ(analytics.consents.size(), 1u);
    EXPECT_EQ(analytics.consents.back(), AnalyticsConsent::AllGranted());

    // Changing the script after the step has ended affects only the next form. The withdrawal must
    // arrive as a second consent, after the granted one, and not only be kept in the module.
    module.script.playerAnswer = ConsentStatus::Denied;
    Admgr_UMP::Instance()->OpenPrivacyOptions();
    ASSERT_EQ(analytics.consents.size(), 2u);
    EXPECT_EQ(analytics.consents.back(), AnalyticsConsent::AllDenied());
}

TEST_F(ConsentStepTest, APrivacyFormErrorIsHandedToTheCallerAndChangesNothing) {
    module.script.regionRequiresConsent = true;
    StartAnalytics(true);
    Admgr_UMP::Instance()->StartProcess();
    module.script.formError = "form unavailable";
    // Denied is scripted together with the error so that a wrongly used answer would be seen:
    // analytics would then hold two consents and not the one from the step.
    module.script.playerAnswer = ConsentStatus::Denied;

    // Starts empty, so the text checked below can only have come through the callback.
    std::optional<std::string> answer;
    Admgr_UMP::Instance()->ShowPrivacyOptionsForm([&answer](std::optional<std::string> error) { answer = error; });
    EXPECT_EQ(answer, std::optional<std::string>("form unavailable"));
    EXPECT_EQ(analytics.consents.size(), 1u);
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
}
