// The boosters as a player meets them in the real game: with carats in the profile and no video at
// hand, the item bar offers the plus balls and the thunder; each is bought with a tap, its price
// shows on the balance at once and is taken when it has run; a volley's turn cancel puts the turn
// back for 200 carats; and with a video at hand the first turn offers plus balls for watching it.
// The last frames are written to QELVO_SCREENS_DIR when it is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile/SaveDataUtility.h"
#include "core/stages/SaveData_Stage.h"
#include "tests/app/QelvoRunner.h"

namespace {

class BoosterRunTest : public QelvoRunTest {
protected:
    // Settings where the ad network has no video to give (fill rate 0), or the default ones.
    std::string Settings(bool videos) const {
        if (videos) return "";
        const std::filesystem::path file = folder / "settings.json";
        std::ofstream(file) << R"({"ads": {"desktop": {"fillRate": 0}}})";
        return " --settings '" + file.string() + "'";
    }
    // A tap at screen pixel (x, y), y up, `at` frames into the game.
    static std::string Tap(int at, int x, int y) {
        const std::string where = std::to_string(x) + " " + std::to_string(y);
        return Frames(at) + " press " + where + "\n" + Frames(at + 2) + " release\n";
    }
    static std::string Volley(int at) {
        return Frames(at) + " press 360 300\n" + Frames(at + 5) + " move 250 420\n" + Frames(at + 10) + " release\n";
    }
    RunResult Play(int stage, bool videos, const std::string& script, int frames, const std::string& picture) {
        const std::filesystem::path file = folder / "script.txt";
        std::ofstream(file) << script;
        const std::filesystem::path shot = folder / (picture + ".png");
        RunResult run = RunQelvo(Common() + Settings(videos) + " --stage " + std::to_string(stage) + " --frames " +
                                 Frames(frames) + " --script '" + file.string() + "' --screenshot '" + shot.string() + "'");
        if (const char* screens = std::getenv("QELVO_SCREENS_DIR"); screens != nullptr && std::filesystem::exists(shot)) {
            std::filesystem::create_directories(screens);
            std::filesystem::copy_file(shot, std::filesystem::path(screens) / shot.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return run;
    }
};

// The item bar's buttons and the in-flight bar's turn cancel, in screen pixels (y up).
constexpr int kBarY = 36;
constexpr int kPlusBallsX = 120;
constexpr int kVideoPlusBallsX = 200;
constexpr int kThunderX = 280;
constexpr int kTurnCancelX = 240;

TEST_F(BoosterRunTest, PlusBallsThenThunderAreBoughtWithCarats) {
    StoreProfile(PlayerWithCarats(1000));
    const RunResult run = Play(2, false, Tap(150, kPlusBallsX, kBarY) + Tap(300, kThunderX, kBarY), 420, "boosters-bought");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("state Control"), std::string::npos) << run.output;
    EXPECT_EQ(StoredProfile().qelvoCounts, 800) << run.output;
}

TEST_F(BoosterRunTest, ATurnCancelledMidVolleyPutsTheTurnBackForItsPrice) {
    StoreProfile(PlayerWithCarats(1000));
    const std::string script = Volley(150) + Tap(200, kTurnCancelX, kBarY);
    // The in-flight bar, as the player sees it when he taps.
    ASSERT_EQ(Play(2, false, Volley(150), 195, "boosters-in-flight").status, 0);

    const RunResult cancelled = Play(2, false, script, 520, "boosters-turn-cancelled");
    ASSERT_EQ(cancelled.status, 0) << cancelled.output;
    EXPECT_NE(cancelled.output.find("stage 2, state Control, score 0"), std::string::npos) << cancelled.output;
    EXPECT_EQ(StoredProfile().qelvoCounts, 800) << cancelled.output;
    EXPECT_EQ(StoredProfile().useReturnCounter, 1) << cancelled.output;
    // The replayed turn is the first one still: nothing of the stage is kept yet.
    EXPECT_FALSE(OpenStore()->HasKey(SaveData_Stage::Key)) << cancelled.output;
}

TEST_F(BoosterRunTest, WithAVideoAtHandTheFirstTurnOffersPlusBallsForWatchingIt) {
    StoreProfile(PlayerWithCarats(0));
    // The video's close cross shows once its reward is earned.
    const std::string script = Tap(150, kVideoPlusBallsX, kBarY) + Tap(520, 672, 1232);
    const RunResult run = Play(2, true, script, 700, "boosters-video");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("state Control"), std::string::npos) << run.output;
    EXPECT_EQ(StoredProfile().qelvoCounts, 0) << run.output;
}

}  // namespace
