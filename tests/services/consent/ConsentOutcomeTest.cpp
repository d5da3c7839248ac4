// What the consent step ends in for each answer of the module, and what analytics is told.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ConsentFixture.h"

namespace {

// Says when a row's consent reaches analytics: not at all, inside StartProcess, or later when the
// start of analytics finishes and takes up the consent that was held back.
enum class Applied { Never, Now, AtAnalyticsStart };

// One scripted run of the module and what must follow from it. playerAnswer is also filled in for
// rows where it must not count.
struct OutcomeRow {
    const char* name;
    bool regionRequiresConsent;
    std::optional<std::string> updateError;
    std::optional<std::string> formError;
    ConsentStatus playerAnswer;
    int formsShown;
    // An empty value and AllDenied are different results: the first means analytics hears nothing,
    // the second that it is told of a refusal.
    std::optional<AnalyticsConsent> consentGiven;  // what analytics gets; none: nothing
    bool canRequestAds;
};

// The two error rows keep playerAnswer at Granted on purpose. If the step used that answer in
// spite of the error, analytics would receive a consent and the row would fail. The declined row
// still ends with canRequestAds true, because a refusal is an answer too, while an error leaves
// the question open.
const OutcomeRow kOutcomes[] = {
    {"update error", true, "no network", std::nullopt, ConsentStatus::Granted, 0, std::nullopt, false},
    {"not required", false, std::nullopt, std::nullopt, ConsentStatus::Granted, 0, AnalyticsConsent::AllGranted(), true},
    {"accepted", true, std::nullopt, std::nullopt, ConsentStatus::Granted, 1, AnalyticsConsent::AllGranted(), true},
    {"declined", true, std::nullopt, std::nullopt, ConsentStatus::Denied, 1, AnalyticsConsent::AllDenied(), true},
    {"dismissed with error", true, std::nullopt, "form failed to load", ConsentStatus::Granted, 1, std::nullopt, false},
};

// Writes each recorded consent as four letters, in the order analytics storage, ad storage, ad
// user data, ad personalization. A consent that allows only the first gives "GDDD". The list keeps
// the order and number of the calls, so a consent sent twice shows up as two entries.
std::vector<std::string> Consents(const RecordingAnalytics& analytics) {
    std::vector<std::string> lines;
    for (const AnalyticsConsent& consent : analytics.consents) {
        lines.push_back(std::string(consent.analyticsStorage ? "G" : "D") + (consent.adStorage ? "G" : "D") +
                        (consent.adUserData ? "G" : "D") + (consent.adPersonalization ? "G" : "D"));
    }
    return lines;
}

// Sends the expected consent through the same formatting as the recorded ones, so both sides
// compare as text. No consent gives an empty list, which stands for analytics being told nothing.
std::vector<std::string> Expected(const std::optional<AnalyticsConsent>& consent) {
    RecordingAnalytics expected;
    if (consent) expected.consents.push_back(*consent);
    return Consents(expected);
}

}  // namespace

TEST(ConsentStep, EachOutcomeEndsTheStepAndGivesAnalyticsOnlyWhatThePlayerAllowed) {
    for (const bool analyticsReady : {true, false}) {
        for (const OutcomeRow& row : kOutcomes) {
            SCOPED_TRACE(std::string(row.name) + (analyticsReady ? ", analytics ready" : ", analytics not ready"));
            // A new world for each of the ten runs (five rows, analytics ready or not), so that
            // counts such as updateRequests begin again and one row's answer cannot reach the
            // next.
            ConsentWorld step;
            step.module.script.regionRequiresConsent = row.regionRequiresConsent;
            step.module.script.updateError = row.updateError;
            step.module.script.formError = row.formError;
            step.module.script.playerAnswer = row.playerAnswer;
            step.StartAnalytics(analyticsReady);

            Admgr_UMP::Instance()->StartProcess();

            EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
            EXPECT_EQ(step.module.updateRequests, 1);
            // The optional tells a tag sent as false apart from a tag that was never sent.
            EXPECT_EQ(step.module.lastUnderAgeTag, std::optional<bool>(false));
            EXPECT_EQ(step.module.consentFormsShown, row.formsShown);
            EXPECT_EQ(Admgr_UMP::Instance()->CanRequestAds(), row.canRequestAds);
            // For the accepted row with analytics not ready this gives AtAnalyticsStart: the
            // account flag must be set and the consent list still empty. After
            // FinishAnalyticsStart the flag is cleared and the list holds one entry.
            const Applied applied = !row.consentGiven ? Applied::Never : analyticsReady ? Applied::Now : Applied::AtAnalyticsStart;
            EXPECT_EQ(step.account.m_firebase_loadgdpr_write, applied == Applied::AtAnalyticsStart);
            EXPECT_EQ(Consents(step.analytics), applied == Applied::Now ? Expected(row.consentGiven) : Expected(std::nullopt));

            // Runs in the ready case as well, where the consent has already been passed on: the
            // list must stay as it was, which shows that finishing the start does not send it a
            // second time.
            step.FinishAnalyticsStart();
            EXPECT_TRUE(FirebaseMgr::Instance()->IsLoadEnd());
            EXPECT_FALSE(step.account.m_firebase_loadgdpr_write);
            EXPECT_EQ(Consents(step.analytics), Expected(row.consentGiven));
            EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
        }
    }
}

TEST_F(ConsentStepTest, AConsentAppliedAtAnalyticsStartComesRightAfterItsFirstEvent) {
    StartAnalytics(false);
    Admgr_UMP::Instance()->StartProcess();
    FinishAnalyticsStart();
    // At least two calls are needed so that the first and the last are different entries; front
    // and back on an empty list would be undefined.
    ASSERT_GE(analytics.calls.size(), 2u);
    EXPECT_EQ(analytics.calls.front(), "event ci_logo");
    EXPECT_EQ(analytics.calls.back(), "consent");
}

TEST_F(ConsentStepTest, WithNoModuleInstalledTheStepEndsAtOnceAsWhereNoAnswerIsNeeded) {
    ConsentModule::Install(nullptr);
    StartAnalytics(true);
    // No frame is run between this call and the checks, so the step has to end inside it.
    Admgr_UMP::Instance()->StartProcess();
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
    EXPECT_TRUE(Admgr_UMP::Instance()->CanRequestAds());
    ASSERT_EQ(analytics.consents.size(), 1u);
    EXPECT_EQ(analytics.consents[0], AnalyticsConsent::AllGranted());
}

TEST_F(ConsentStepTest, TheAdsNetworkIsToldToAnswerOnTheMainLoopBeforeTheModuleIsAsked) {
    std::vector<int> updatesSeen;
    // Notes how many update requests the module had received when the hook ran. The single 0
    // expected below means one run, before the first request; a hook run after it would have noted
    // 1.
    Admgr_UMP::raiseAdEventsOnMainLoop = [this, &updatesSeen] { updatesSeen.push_back(module.updateRequests); };
    Admgr_UMP::Instance()->StartProcess();
    EXPECT_EQ(updatesSeen, std::vector<int>{0});
}

TEST_F(ConsentStepTest, AModuleThatNeverAnswersIsGivenUpOnAfterTheTimeLimitWithoutConsent) {
    configuration.Set("consent.answerTimeoutSeconds", 10);
    module.script.answersUpdate = false;
    StartAnalytics(true);
    Admgr_UMP::Instance()->StartProcess();

    // 19 steps of 0.5 s make 9.5 s, just under the limit of 10, so the step must still be waiting.
    for (int frame = 0; frame < 19; ++frame) world.Step(0.5f);
    EXPECT_FALSE(Admgr_UMP::Instance()->m_init);
    world->GetClock().SetTimeScale(0.0f);  // the limit is real time: a paused game still moves on
    // These two steps bring the real time to 10.0 and then 10.5 s, so the check does not depend on
    // whether the limit acts at exactly 10 s or just past it.
    world.Step(0.5f);
    world.Step(0.5f);
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);

    // The late answer of the step given up on changes nothing.
    EXPECT_EQ(module.RunHeld(), 1);
    EXPECT_EQ(module.consentFormsShown, 0);
    EXPECT_TRUE(analytics.consents.empty());
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
}

TEST_F(ConsentStepTest, AFormOnScreenWaitsForThePlayerWithoutATimeLimit) {
    module.script.regionRequiresConsent = true;
    // The form comes up but its answer is held back until RunHeld delivers it, like a player who
    // has not chosen yet.
    module.script.answersForms = false;
    module.script.playerAnswer = ConsentStatus::Denied;
    StartAnalytics(true);
    Admgr_UMP::Instance()->StartProcess();

    // 120 steps of 0.5 s are a full minute with the form open, and neither the end of the step nor
    // a right to request ads may come from waiting alone.
    for (int frame = 0; frame < 120; ++frame) world.Step(0.5f);
    EXPECT_FALSE(Admgr_UMP::Instance()->m_init);
    EXPECT_FALSE(Admgr_UMP::Instance()->CanRequestAds());

    EXPECT_EQ(module.RunHeld(), 1);
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
    ASSERT_EQ(analytics.consents.size(), 1u);
    EXPECT_EQ(analytics.consents[0], AnalyticsConsent::AllDenied());
}

TEST_F(ConsentStepTest, AnAnswerKeptFromAnEarlierRunShowsNoFormAndIsPassedOn) {
    module.script.regionRequiresConsent = true;
    // The region still requires consent here, so the missing form can only be due to the kept
    // answer. It has to be in place before StartProcess asks the module.
    module.KeepAnswer(ConsentStatus::Denied);
    StartAnalytics(true);
    Admgr_UMP::Instance()->StartProcess();
    EXPECT_TRUE(Admgr_UMP::Instance()->m_init);
    EXPECT_EQ(module.consentFormsShown, 0);
    ASSERT_EQ(analytics.consents.size(), 1u);
    EXPECT_EQ(analytics.consents[0], AnalyticsConsent::AllDenied());
}
