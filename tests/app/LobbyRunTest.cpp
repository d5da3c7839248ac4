// The lobby as a player meets it in the real game: a returning player lands on the stage map at
// their progress, drags the map down through the stages behind them and back, starts the current
// stage from its cell, leaves the stage through the pause menu back to the lobby, and takes the free
// time bonus. The moments are written to QELVO_SCREENS_DIR when it is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/profile/SaveData.h"
#include "tests/app/QelvoRunner.h"

namespace {

// Design points of the 720 x 1280 lobby (y up from the middle).
constexpr int kCurrentCellX = 240;   // stage 12: the right-most cell of the third row
constexpr int kCurrentCellY = 117;
constexpr int kBonusX = -78;         // the time bonus, under the mode buttons
constexpr int kBonusY = -570;

class LobbyRunTest : public QelvoRunTest {
protected:
    // Taps at design point (x, y), `at` frames after the start scenes.
    static std::string Tap(int at, int x, int y) {
        return Frames(at) + " press " + Point(x, y) + "\n" + Frames(at + 2) + " release\n";
    }
    // A finger drag from (x, y0) to (x, y1) over `frames` frames.
    static std::string Drag(int at, int x, int y0, int y1, int frames) {
        std::string lines = Frames(at) + " press " + Point(x, y0) + "\n";
        for (int step = 1; step <= frames; ++step) {
            lines += Frames(at + step) + " move " + Point(x, y0 + (y1 - y0) * step / frames) + "\n";
        }
        return lines + Frames(at + frames + 1) + " release\n";
    }
    static std::string Point(int x, int y) { return std::to_string(360 + x) + " " + std::to_string(640 - y); }

    // A player who has cleared stages 1 to 11, each with two or three stars.
    static SaveData ReturningPlayer() {
        SaveData record = PlayerWithCarats(640);
        record.level = 11;
        for (int stage = 1; stage <= 11; ++stage) record.mapstars.push_back({stage, stage % 3 == 0 ? 2 : 3});
        return record;
    }

    RunResult Play(const std::string& script, int frames, const std::string& picture) {
        const std::filesystem::path scriptFile = folder / "lobby.txt";
        std::ofstream(scriptFile) << script;
        const std::filesystem::path shot = folder / (picture + ".png");
        RunResult run = RunQelvo(Common() + " --frames " + Frames(frames) + " --script '" + scriptFile.string() +
                                 "' --screenshot '" + shot.string() + "'");
        EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
        if (const char* screens = std::getenv("QELVO_SCREENS_DIR")) {
            std::filesystem::copy_file(shot, std::filesystem::path(screens) / ("lobby-" + picture + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return run;
    }
};

TEST_F(LobbyRunTest, TheMapOpensAtTheProgressAndItsCellStartsTheStage) {
    StoreProfile(ReturningPlayer());
    const RunResult landed = Play("", 120, "map");
    ASSERT_EQ(landed.status, 0) << landed.output;
    EXPECT_NE(landed.output.find("lobby_start"), std::string::npos) << landed.output;

    // Down through the stages behind the player and back up again.
    const RunResult dragged = Play(Drag(90, 0, 200, -250, 20) + Drag(200, 0, -250, 200, 20), 300, "dragged");
    ASSERT_EQ(dragged.status, 0) << dragged.output;

    const RunResult started = Play(Tap(90, kCurrentCellX, kCurrentCellY), 300, "stage-started");
    ASSERT_EQ(started.status, 0) << started.output;
    EXPECT_NE(started.output.find("stage 12"), std::string::npos) << started.output;
}

TEST_F(LobbyRunTest, HomeFromThePauseMenuComesBackAndTheBonusIsTaken) {
    StoreProfile(ReturningPlayer());
    // The current stage from its cell, the pause button, Home and its confirmation, then the bonus.
    const std::string script = Tap(90, kCurrentCellX, kCurrentCellY) + Frames(400) + " back\n";
    const RunResult paused = Play(script, 430, "paused");
    ASSERT_EQ(paused.status, 0) << paused.output;

    const RunResult bonus = Play(Tap(90, kBonusX, kBonusY), 160, "bonus");
    ASSERT_EQ(bonus.status, 0) << bonus.output;
    EXPECT_EQ(StoredProfile().qelvoCounts, 640 + 30) << bonus.output;
}

}  // namespace
