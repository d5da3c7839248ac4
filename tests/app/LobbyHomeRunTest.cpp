// Leaving a stage for the lobby and the lobby's daily bonus, as a player meets them in the real
// game: the current stage from its cell, the pause menu by the back key and by its button, Home and
// its confirmation, back in the lobby, and the free time bonus taken.

#include "tests/app/LobbyRun.h"

namespace {

// Design points in the game scene and over the lobby.
constexpr int kPauseButtonX = -322;
constexpr int kPauseButtonY = 580;
// The pause menu's rows sit below the square banner while it is up.
constexpr int kHomeX = 0;
constexpr int kHomeY = -441;
constexpr int kConfirmOkX = -128;
constexpr int kConfirmOkY = -356;
constexpr int kRewardOkX = 0;
constexpr int kRewardOkY = -330;

using LobbyHomeRunTest = LobbyRun;

TEST_F(LobbyHomeRunTest, HomeFromThePauseMenuComesBackAndTheBonusIsTaken) {
    StoreProfile(ReturningPlayer());
    // The back key in the stage opens the pause menu.
    const RunResult paused = Play(Tap(90, kCurrentCellX, kCurrentCellY) + Frames(400) + " back\n", 430, "paused");
    ASSERT_EQ(paused.status, 0) << paused.output;
    EXPECT_NE(paused.output.find("stage 12, state"), std::string::npos) << paused.output;

    // The back key closes it again; the pause button opens it, Home and its OK leave for the lobby,
    // where the bonus is taken and its reward popup answered OK.
    const std::string script = Tap(90, kCurrentCellX, kCurrentCellY) + Frames(400) + " back\n" + Frames(430) + " back\n" +
                               Tap(460, kPauseButtonX, kPauseButtonY) + Tap(520, kHomeX, kHomeY) +
                               Tap(580, kConfirmOkX, kConfirmOkY) + Tap(760, kBonusX, kBonusY) +
                               Tap(840, kRewardOkX, kRewardOkY);
    const RunResult bonus = Play(script, 900, "bonus");
    ASSERT_EQ(bonus.status, 0) << bonus.output;
    // The lobby opened twice, the run ends in it, and no tap went to a house ad.
    const std::string lobbyOpened = "TitlePanel > stage 12 is next";
    const std::size_t first = bonus.output.find(lobbyOpened);
    ASSERT_NE(first, std::string::npos) << bonus.output;
    EXPECT_NE(bonus.output.find(lobbyOpened, first + 1), std::string::npos) << bonus.output;
    EXPECT_NE(bonus.output.find("stage 12, state None, score 0; scene Title"), std::string::npos) << bonus.output;
    EXPECT_EQ(bonus.output.find("HouseAd > the store page"), std::string::npos) << bonus.output;
    EXPECT_EQ(StoredProfile().qelvoCounts, 640 + 30) << bonus.output;
}

}  // namespace
