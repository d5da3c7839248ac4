// The result screens as a player meets them in the real game, against the ranking test server: the
// same aims clear one stage and lose another. The clear shows the result screen with its stars and
// the player's ranks once the progress went to the server; the loss shows the continue offer, and
// giving up shows the failed stage's result screen. The last frames are written to QELVO_SCREENS_DIR.

#include "tests/app/RankingServerRun.h"

namespace {

// The continue offer's give-up button, in screen pixels (y up).
constexpr const char* kGiveUp = "360 297";
// Without a ranking server to answer, the start scenes take their usual kStartFrames; stage 1 is
// then lost after the fourth volley, and its continue offer is up from about frame 2180 until it
// starts the rewarded interstitial by itself five seconds later.
constexpr int kVolleysOfTheLoss = 4;
constexpr int kOfferShown = 2280;

class ResultScreensRunTest : public RankingServerRun {
protected:
    // Volleys one every ten seconds, each aimed a little further right than the last.
    static std::string Volleys(int count = 10) {
        std::string script;
        for (int turn = 0; turn < count; ++turn) {
            const int start = 150 + turn * 600;
            script += Frames(start) + " press 360 300\n" + Frames(start + 5) + " move " +
                      std::to_string(180 + (turn % 6) * 70) + " 420\n" + Frames(start + 10) + " release\n";
        }
        return script;
    }
    // The game of a new player without the ranking server (the loss needs no ranks), in a data
    // folder of its own.
    RunResult Offline(const std::string& script, int frames, const std::string& picture) {
        const std::filesystem::path data = folder / ("offline-" + picture);
        const std::filesystem::path file = folder / "offline.txt";
        std::ofstream(file) << script;
        const std::filesystem::path shot = folder / (picture + ".png");
        RunResult run = RunQelvo("--headless --data-dir '" + data.string() + "' --stage 1 --frames " + Frames(frames) + " --script '" + file.string() +
                                 "' --screenshot '" + shot.string() + "'");
        KeepPicture(shot);
        return run;
    }
};

TEST_F(ResultScreensRunTest, AClearShowsStarsAndRanksALossOffersToContinueThenShowsTheFailedStage) {
    AddPlayers();
    ASSERT_NO_FATAL_FAILURE(StoreProfile(31, "Tester"));
    const RunResult cleared = RunWithScript(Volleys(), 6300, "result-run-cleared", " --stage 4");
    ASSERT_EQ(cleared.status, 0) << cleared.output;
    EXPECT_TRUE(Has(cleared, "the result screen opens: mode 0, stage 4, cleared")) << cleared.output;

    const RunResult offered = Offline(Volleys(kVolleysOfTheLoss), kOfferShown, "result-run-offer");
    ASSERT_EQ(offered.status, 0) << offered.output;
    EXPECT_TRUE(Has(offered, "stage 1, state GameOver")) << offered.output;

    const std::string giveUp = Volleys(kVolleysOfTheLoss) + Tap(kOfferShown + 10, kGiveUp);
    const RunResult failed = Offline(giveUp, kOfferShown + 300, "result-run-failed");
    ASSERT_EQ(failed.status, 0) << failed.output;
    EXPECT_TRUE(Has(failed, "the result screen opens: mode 0, stage 1, lost")) << failed.output;
}

}  // namespace
