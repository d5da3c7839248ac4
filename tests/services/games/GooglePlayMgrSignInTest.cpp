// The silent sign-in at start-up always answers (the start scene waits for it), with the service's
// debug log as the settings say; the player's own sign-in runs only when not signed in.

#include "tests/services/games/GamesFixture.h"

namespace {

using games::SignInStatus;
using GooglePlayMgrSignInTest = ScriptedGamesTest;

TEST_F(GooglePlayMgrSignInTest, TheSilentSignInAnswerReachesTheProfile) {
    // A refusal and a time-out are answers too: all three rows must end with m_TrygoogleloginEnd
    // true, and differ in whether the profile counts as signed in.
    struct Case {
        const char* name;
        SignInStatus answer;
        bool debugLogSetting;
        const char* expectedDebugCall;
        bool expectedSignedIn;
    };
    const Case cases[] = {
        {"accepted", SignInStatus::Success, false, "SetDebugLog off", true},
        {"refused", SignInStatus::Canceled, false, "SetDebugLog off", false},
        {"timed out, debug log on", SignInStatus::TimedOut, true, "SetDebugLog on", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.ClearCalls();
        // Every row starts signed out, whatever the row before left in the service.
        service.signedIn = false;
        service.silentSignInAnswer = c.answer;
        configuration.Set("gamesService.debugLog", c.debugLogSetting);
        account.m_TrygoogleloginEnd = false;
        // Starts as the opposite of the expected value, so a refused sign-in has to clear the flag
        // and an accepted one has to set it.
        account.m_lastgooglelogin = !c.expectedSignedIn;

        Manager().activePlayGame();
        // The answer must not arrive inside the call; it is delivered while Settle runs.
        EXPECT_FALSE(account.m_TrygoogleloginEnd);
        Settle();

        // The order is part of the check: the debug log is set after activation and before the
        // sign-in, so the sign-in is already logged as the setting asks.
        EXPECT_EQ(service.Calls(), (std::vector<std::string>{"Activate", c.expectedDebugCall, "SignInSilently"}));
        EXPECT_TRUE(account.m_TrygoogleloginEnd);
        EXPECT_EQ(account.m_lastgooglelogin, c.expectedSignedIn);
    }
}

TEST_F(GooglePlayMgrSignInTest, ThePlayersSignInRunsOnlyWhenSignedOut) {
    std::vector<SignInStatus> answers;
    auto callback = [&answers](SignInStatus status) { answers.push_back(status); };

    // When already signed in, the request is dropped whole: the service is not called and the
    // callback gets no answer, so a caller must not wait for one.
    service.signedIn = true;
    Manager().googleLogin(callback);
    Settle();
    EXPECT_TRUE(service.Calls().empty());
    EXPECT_TRUE(answers.empty());

    service.signedIn = false;
    service.interactiveSignInAnswer = SignInStatus::Canceled;
    Manager().googleLogin(callback);
    Settle();
    EXPECT_EQ(service.Calls(), std::vector<std::string>{"SignInInteractively"});
    // Exactly one answer in the list also shows that the dropped first request did not answer
    // late.
    EXPECT_EQ(answers, std::vector<SignInStatus>{SignInStatus::Canceled});
    EXPECT_FALSE(Manager().isAuthenticated());
}

}  // namespace
