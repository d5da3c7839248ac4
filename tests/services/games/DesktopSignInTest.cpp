// Sign-in of the desktop games service, chosen by setting: accepted, refused or timed out, answered
// after the set delay and never inside the call.

#include "platform/log/Log.h"
#include "tests/services/games/DesktopGamesFixture.h"

namespace {

using games::SignInStatus;

TEST_F(DesktopGamesTest, TheSettingChoosesTheSignInAnswer) {
    // A null expectedLog means the log is not checked. The last row is a misspelt setting: it acts
    // as accept and the log names the wrong value.
    struct Case {
        const char* setting;
        SignInStatus expected;
        bool expectedSignedIn;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"accept", SignInStatus::Success, true, nullptr},
        {"refuse", SignInStatus::Canceled, false, nullptr},
        {"timeout", SignInStatus::TimedOut, false, nullptr},
        {"refused", SignInStatus::Success, true, "is \"refused\", which is not accept, refuse or timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        configuration.Set("gamesService.desktop.signIn", c.setting);
        for (bool interactive : {false, true}) {
            // A new service for each way of signing in, made after the setting is changed, so that
            // no earlier sign-in carries over.
            auto service = MakeService();
            std::vector<SignInStatus> answers;
            auto answer = [&answers](SignInStatus status) { answers.push_back(status); };
            logging::Capture capture;
            if (interactive) {
                service->SignInInteractively(answer);
            } else {
                service->SignInSilently(answer);
            }
            // Checked before any frame runs: an answer given inside the call would already be in
            // the list.
            EXPECT_TRUE(answers.empty());
            Settle();
            // Comparing the whole list also rules out a second answer.
            EXPECT_EQ(answers, std::vector<SignInStatus>{c.expected});
            EXPECT_EQ(service->IsSignedIn(), c.expectedSignedIn);
            if (c.expectedLog) {
                EXPECT_TRUE(capture.Contains(c.expectedLog));
            }
        }
    }
}

TEST_F(DesktopGamesTest, TheSignInAnswerComesAfterTheDelay) {
    configuration.Set("gamesService.desktop.signInDelaySeconds", 0.5);
    auto service = MakeService();
    bool answered = false;
    service->SignInSilently([&answered](SignInStatus) { answered = true; });
    // 27 frames for 0.45 s means 60 frames a second, so the delay of 0.5 s is reached at frame 30.
    // The six further frames below bring the total to 33, or 0.55 s.
    world.RunFrames(27);  // 0.45 s of headless frames
    EXPECT_FALSE(answered);
    EXPECT_FALSE(service->IsSignedIn());
    world.RunFrames(6);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(service->IsSignedIn());
}

TEST_F(DesktopGamesTest, AnAnswerWaitingWhenTheServiceEndsSignsNobodyIn) {
    auto service = MakeService();
    std::vector<SignInStatus> answers;
    service->SignInSilently([&answers](SignInStatus status) { answers.push_back(status); });
    // Destroys the service while its answer is still pending. The caller must still be answered
    // once, with Failed, when the frames run afterwards.
    service.reset();
    Settle();
    EXPECT_EQ(answers, std::vector<SignInStatus>{SignInStatus::Failed});
}

}  // namespace
