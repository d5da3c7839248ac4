// Achievements and leaderboard scores of the desktop games service: kept in their SQLite file from
// one run to the next, and listed by the two screens.

#include <fstream>

#include "platform/log/Log.h"
#include "tests/services/games/DesktopGamesFixture.h"

namespace {

using games::RequestStatus;

TEST_F(DesktopGamesTest, AchievementsAndBestScoresOutliveTheRun) {
    // An id with SQL in it is kept as the text it is.
    const std::string oddId = "odd'); DROP TABLE achievement; --";
    {
        // Lives only inside this block. The first service is destroyed before the next one is made
        // on the same data directory, so what the second lists must have come from the file.
        auto first = MakeSignedInService();
        std::vector<RequestStatus> answers;
        auto answer = [&answers](RequestStatus status) { answers.push_back(status); };
        first->ReportProgress("achievement_1", 100.0, answer);
        first->ReportProgress("achievement_2", 40.0, answer);
        first->ReportProgress("achievement_2", 25.0, answer);  // progress never goes back
        first->ReportProgress(oddId, 100.0, answer);
        first->ReportScore(50, "leaderboard_total_stars", answer);
        first->ReportScore(30, "leaderboard_total_stars", answer);  // the best is kept
        first->ReportScore(7, "leaderboard_classic_level", answer);
        Settle();
        // All seven reports succeed, including the lower progress of 25 and the lower score of 30:
        // a report that does not beat the kept value is no error.
        EXPECT_EQ(answers, std::vector<RequestStatus>(7, RequestStatus::Success));
    }

    auto next = MakeSignedInService();
    // Capturing begins after the sign-in, because the comparison below is with the complete list
    // of lines and anything logged earlier would break it.
    logging::Capture capture;
    next->ShowAchievements();
    next->ShowLeaderboards();
    // Progress of 100 is listed as unlocked and less as a percentage, with 40 kept over the later
    // 25. The classic board was reported last but is listed first, so the order is not that of the
    // reports.
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{
                                   "Games service > achievements:",
                                   "Games service >   achievement_1: unlocked",
                                   "Games service >   achievement_2: 40%",
                                   "Games service >   " + oddId + ": unlocked",
                                   "Games service > leaderboards (your best):",
                                   "Games service >   leaderboard_classic_level: 7",
                                   "Games service >   leaderboard_total_stars: 50",
                               }));
}

TEST_F(DesktopGamesTest, ReportsAndScreensNeedASignedInPlayer) {
    {
        // Made without signing in. Both reports must still be answered, with NotSignedIn, so that
        // a caller waiting for its callback is not left hanging.
        auto signedOut = MakeService();
        std::vector<RequestStatus> answers;
        signedOut->ReportProgress("achievement_1", 100.0, [&](RequestStatus status) { answers.push_back(status); });
        signedOut->ReportScore(10, "leaderboard_total_stars", [&](RequestStatus status) { answers.push_back(status); });
        Settle();
        EXPECT_EQ(answers, std::vector<RequestStatus>(2, RequestStatus::NotSignedIn));
        logging::Capture capture;
        signedOut->ShowAchievements();
        EXPECT_TRUE(capture.Contains("the achievements screen needs a signed-in player"));
    }
    // Uses the same data directory as the signed-out service, so "none yet" on both screens also
    // shows that the refused reports were not written.
    auto signedIn = MakeSignedInService();
    logging::Capture capture;
    signedIn->ShowAchievements();
    signedIn->ShowLeaderboards();
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"Games service > achievements:", "Games service >   none yet",
                                        "Games service > leaderboards (your best):", "Games service >   none yet"}));
}

TEST_F(DesktopGamesTest, ADamagedAchievementFileIsLeftAloneAndReportsFail) {
    const std::filesystem::path file = data.path / "games-service.sqlite";
    const std::string damaged(4096, 'x');
    // The file has to be there before the service is made. The stream is a temporary that closes
    // at the end of this statement, so all 4096 bytes are on disk by then. They lack the header
    // SQLite looks for, so the file is no database.
    std::ofstream(file, std::ios::binary) << damaged;
    // Set up before the service, since the warning is logged while the service is made and signed
    // in.
    logging::Capture capture;
    auto service = MakeSignedInService();
    EXPECT_TRUE(capture.Contains("achievements and scores are not kept in this run"));
    // Starts at the opposite of the expected value, so a callback that never ran would fail the
    // check.
    RequestStatus answered = RequestStatus::Success;
    service->ReportProgress("achievement_1", 100.0, [&](RequestStatus status) { answered = status; });
    Settle();
    EXPECT_EQ(answered, RequestStatus::Failed);
    service->ShowAchievements();
    EXPECT_TRUE(capture.Contains("none yet"));
    // An unchanged size shows that the file was neither emptied nor replaced by a new database.
    EXPECT_EQ(std::filesystem::file_size(file), damaged.size());
}

}  // namespace
