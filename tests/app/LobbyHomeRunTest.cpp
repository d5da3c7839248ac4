// Leaving a stage for the lobby and the lobby's daily bonus, as a player meets them in the real
// game: the current stage from its cell, Home in the pause menu, and the free time bonus taken.

#include "tests/app/LobbyRun.h"

namespace {

using LobbyHomeRunTest = LobbyRun;

TEST_F(LobbyHomeRunTest, HomeFromThePauseMenuComesBackAndTheBonusIsTaken) {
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
