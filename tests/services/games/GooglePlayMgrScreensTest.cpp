// The achievement and leaderboard screens: shown at once when signed in, otherwise after a sign-in;
// the profile remembers the sign-in (and, for the achievements, a refused one) in its record.

#include "core/profile/SaveDataUtility.h"
#include "tests/services/games/GamesFixture.h"

namespace {

using games::SignInStatus;
using GooglePlayMgrScreensTest = ScriptedGamesTest;

// Each row opens one screen and checks three things: the calls in order, the flag in memory and
// the record in the store.
TEST_F(GooglePlayMgrScreensTest, ScreensAskForASignInFirstAndRememberIt) {
    enum class Screen { Achievements, Leaderboards };
    struct Case {
        const char* name;
        Screen screen;
        bool signedIn;
        // Matters just for the rows that start signed out; the signed-in rows expect no
        // SignInInteractively call, so their answer goes unused.
        SignInStatus signInAnswer;
        bool lastgoogleloginBefore;
        std::vector<std::string> expectedCalls;
        bool expectedLastgooglelogin;
        bool expectedSaved;
    };
    // The two screens differ on a refused sign-in. Achievements turn the flag from true to false
    // and save it; leaderboards leave it true and write nothing. An accepted or existing sign-in
    // turns false into true and saves it for both.
    const Case cases[] = {
        {"achievements, signed in", Screen::Achievements, true, SignInStatus::Success, false, {"ShowAchievements"},
         true, true},
        {"achievements, sign-in accepted", Screen::Achievements, false, SignInStatus::Success, false,
         {"SignInInteractively", "ShowAchievements"}, true, true},
        {"achievements, sign-in refused", Screen::Achievements, false, SignInStatus::Canceled, true,
         {"SignInInteractively"}, false, true},
        {"leaderboards, signed in", Screen::Leaderboards, true, SignInStatus::Success, false, {"ShowLeaderboards"},
         true, true},
        {"leaderboards, sign-in accepted", Screen::Leaderboards, false, SignInStatus::Success, false,
         {"SignInInteractively", "ShowLeaderboards"}, true, true},
        {"leaderboards, sign-in refused", Screen::Leaderboards, false, SignInStatus::Failed, true,
         {"SignInInteractively"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.ClearCalls();
        service.signedIn = c.signedIn;
        service.interactiveSignInAnswer = c.signInAnswer;
        account.m_lastgooglelogin = c.lastgoogleloginBefore;
        // Without a record at the start, finding one afterwards proves that this row wrote it.
        store.DeleteKey(SaveDataUtility::SaveDataKey);

        if (c.screen == Screen::Achievements) {
            Manager().ShowAchievementUI();
        } else {
            Manager().ShowLeaderboardUI();
        }
        Settle();

        // The list is in call order, so a screen shown before the sign-in was answered would fail
        // here.
        EXPECT_EQ(service.Calls(), c.expectedCalls);
        EXPECT_EQ(account.m_lastgooglelogin, c.expectedLastgooglelogin);
        const SaveDataUtility::LoadResult stored = SaveDataUtility::Load(SaveDataUtility::SaveDataKey);
        EXPECT_EQ(stored.status == SaveDataUtility::LoadStatus::Ok, c.expectedSaved);
        // The record is compared only where a save is expected; after a load that is not Ok its
        // fields say nothing about the profile.
        if (c.expectedSaved) {
            EXPECT_EQ(stored.record.lastgooglelogin, c.expectedLastgooglelogin);
        }
    }
}

}  // namespace
