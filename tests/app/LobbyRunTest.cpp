// The lobby as a player meets it in the real game: a returning player lands on the stage map at
// their progress, drags the map up through the stages ahead and back, pulls it past its bottom end,
// and starts the current stage from its cell. The moments are written to QELVO_SCREENS_DIR when it
// is set.

#include "tests/app/LobbyRun.h"

namespace {

using LobbyRunTest = LobbyRun;

// The run's closing line names the stage the game scene plays.
void ExpectTheCurrentCellStartsStage12(const RunResult& run) {
    EXPECT_NE(run.output.find("frames; stage 12, state"), std::string::npos) << run.output;
}

TEST_F(LobbyRunTest, TheMapOpensAtTheProgressAndItsCellStartsTheStage) {
    StoreProfile(ReturningPlayer());
    const RunResult landed = Play("", 120, "map");
    ASSERT_EQ(landed.status, 0) << landed.output;
    EXPECT_NE(landed.output.find("TitlePanel > stage 12 is next"), std::string::npos) << landed.output;
    EXPECT_EQ(landed.output.find("error:"), std::string::npos) << landed.output;

    // Down through the stages ahead and back up again: the map shows its rows, its cell is where
    // it was drawn.
    const std::string downAndUp = Drag(90, 0, 200, -250, 20) + Drag(200, 0, -250, 200, 20);
    const RunResult dragged = Play(downAndUp, 300, "dragged");
    ASSERT_EQ(dragged.status, 0) << dragged.output;
    const RunResult draggedThenTapped = Play(downAndUp + Tap(300, kCurrentCellX, kCurrentCellY), 600, "dragged-stage-started");
    ASSERT_EQ(draggedThenTapped.status, 0) << draggedThenTapped.output;
    ExpectTheCurrentCellStartsStage12(draggedThenTapped);

    // Pulled up past the ground and let go, the map flies off and comes back with the ground at the
    // bottom: the first rows stand where the design has them, stage 4 at (240, 118).
    const std::string pull = Drag(90, 0, -200, 250, 20);
    const RunResult pulled = Play(pull, 400, "pulled");
    ASSERT_EQ(pulled.status, 0) << pulled.output;
    const RunResult pulledThenTapped = Play(pull + Tap(400, 240, 118), 600, "pulled-stage-started");
    ASSERT_EQ(pulledThenTapped.status, 0) << pulledThenTapped.output;
    EXPECT_NE(pulledThenTapped.output.find("frames; stage 4, state"), std::string::npos) << pulledThenTapped.output;

    const RunResult started = Play(Tap(90, kCurrentCellX, kCurrentCellY), 300, "stage-started");
    ASSERT_EQ(started.status, 0) << started.output;
    ExpectTheCurrentCellStartsStage12(started);
}

}  // namespace
