// The lobby as a player meets it in the real game: a returning player lands on the stage map at
// their progress, drags the map down through the stages behind them and back, and starts the current
// stage from its cell. The moments are written to QELVO_SCREENS_DIR when it is set.

#include "tests/app/LobbyRun.h"

namespace {

using LobbyRunTest = LobbyRun;

TEST_F(LobbyRunTest, TheMapOpensAtTheProgressAndItsCellStartsTheStage) {
    StoreProfile(ReturningPlayer());
    const RunResult landed = Play("", 120, "map");
    ASSERT_EQ(landed.status, 0) << landed.output;
    EXPECT_NE(landed.output.find("TitlePanel > stage 12 is next"), std::string::npos) << landed.output;
    EXPECT_EQ(landed.output.find("error:"), std::string::npos) << landed.output;

    // Down through the stages behind the player and back up again.
    const RunResult dragged = Play(Drag(90, 0, 200, -250, 20) + Drag(200, 0, -250, 200, 20), 300, "dragged");
    ASSERT_EQ(dragged.status, 0) << dragged.output;

    const RunResult started = Play(Tap(90, kCurrentCellX, kCurrentCellY), 300, "stage-started");
    ASSERT_EQ(started.status, 0) << started.output;
    EXPECT_NE(started.output.find("stage 12"), std::string::npos) << started.output;
}

}  // namespace
