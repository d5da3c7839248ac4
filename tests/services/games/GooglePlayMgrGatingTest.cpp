// Achievements and scores reach the games service only when the profile and the service both say
// the player is signed in, a score is above 0, and the type has an id in the settings.

#include "platform/log/Log.h"
#include "tests/services/games/GamesFixture.h"

namespace {

using GooglePlayMgrGatingTest = ScriptedGamesTest;

// Each row is one report with at most one expected call. The refused rows mostly switch off a
// single condition, so a failure points at the check that is missing.
TEST_F(GooglePlayMgrGatingTest, ReportsOnlyWhenSignedInWithAScoreAndAKnownType) {
    enum class Report { Achievement, Score };
    struct Case {
        const char* name;
        Report report;
        bool lastgooglelogin;
        bool signedIn;
        // Used by the Score rows alone; the Achievement rows leave it at 0, which must not stop
        // them.
        int score;
        int type;
        const char* expectedCall;  // nullptr: the service hears nothing
        const char* expectedLog;   // nullptr: no line
    };
    // The order of the checks matters too: type 7 logs a missing id when signed in, but the same
    // type while signed out stays silent, so the sign-in is tested before the id is looked up. For
    // scores, 1 is the lowest value that passes; 0 and -5 are dropped without a line.
    const Case cases[] = {
        {"achievement, signed in", Report::Achievement, true, true, 0, 1, "ReportProgress achievement_1 100", nullptr},
        {"last achievement type", Report::Achievement, true, true, 0, 15, "ReportProgress achievement_15 100", nullptr},
        {"achievement, profile not signed in", Report::Achievement, false, true, 0, 1, nullptr, nullptr},
        {"achievement, service not signed in", Report::Achievement, true, false, 0, 1, nullptr, nullptr},
        {"achievement type 7 has no id", Report::Achievement, true, true, 0, 7, nullptr, "no id for achievement type 7"},
        {"unknown type while signed out", Report::Achievement, false, false, 0, 7, nullptr, nullptr},
        {"score, signed in", Report::Score, true, true, 1, 2, "ReportScore 1 leaderboard_hundred_ball_score", nullptr},
        {"score of 0", Report::Score, true, true, 0, 2, nullptr, nullptr},
        {"negative score", Report::Score, true, true, -5, 2, nullptr, nullptr},
        {"score, profile not signed in", Report::Score, false, true, 1, 3, nullptr, nullptr},
        {"score, service not signed in", Report::Score, true, false, 1, 3, nullptr, nullptr},
        {"leaderboard type 4 has no id", Report::Score, true, true, 1, 4, nullptr, "no id for leaderboard type 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.ClearCalls();
        service.signedIn = c.signedIn;
        // The profile's flag and the service's state are set apart from each other, since either
        // one being false must be enough to block the report.
        account.m_lastgooglelogin = c.lastgooglelogin;
        // Made anew for each row, so a line logged by one row cannot satisfy or spoil the next.
        logging::Capture capture;
        if (c.report == Report::Achievement) {
            Manager().UnlockAchievement(c.type);
        } else {
            Manager().ReportScore(c.score, c.type);
        }
        Settle();
        if (c.expectedCall) {
            // Compares the whole list, so a report sent twice fails as well as a wrong one.
            EXPECT_EQ(service.Calls(), std::vector<std::string>{c.expectedCall});
        } else {
            EXPECT_TRUE(service.Calls().empty());
        }
        if (c.expectedLog) {
            EXPECT_TRUE(capture.Contains(c.expectedLog));
        } else {
            // A row without an expected line demands silence: being signed out or having no score
            // is normal play and must not fill the log.
            EXPECT_TRUE(capture.Lines().empty());
        }
    }
}

}  // namespace
