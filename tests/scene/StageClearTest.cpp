// A cleared stage or hundred-ball game in the real game scene: the stage's stars, the star bank and
// its bonus, the achievements and leaderboards, the save, the ranking wait and the result screen.

#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "core/stages/StageIdText.h"
#include "tests/scene/StageEndFixture.h"

namespace {

// Tests for a prefix: rfind with position 0 can match only at index 0, so whatever follows `start`
// in a call is ignored. An empty list gives false.
bool HasCall(const std::vector<std::string>& calls, const std::string& start) {
    return std::any_of(calls.begin(), calls.end(), [&start](const std::string& call) { return call.rfind(start, 0) == 0; });
}

// Keeps the order of the calls and any repeats, so callers compare the exact sequence of unlocks.
std::vector<std::string> AchievementsOf(const std::vector<std::string>& calls) {
    std::vector<std::string> unlocked;
    for (const std::string& call : calls) {
        // "ReportProgress " is 15 characters long, and the id runs from there to the next space:
        // for "ReportProgress achievement_1 " the space is at 28, giving 13 characters. With no
        // further space the count is huge and substr takes the rest.
        if (call.rfind("ReportProgress ", 0) == 0) unlocked.push_back(call.substr(15, call.find(' ', 15) - 15));
    }
    return unlocked;
}

// Each test brings a game to Control with Playing, sets the account's counters by hand, switches
// the state to GameClear and runs frames until the recording screen has been opened. The Account
// is a singleton shared by the rows of a table, so every row sets again the fields it depends on.
class StageClearTest : public StageEndFixture {};

TEST_F(StageClearTest, AClearRecordsTheStarsPaysAFullBankAndOpensTheResultScreen) {
    struct Row {
        const char* name;
        bool nineColumns;
        int stage;
        int recordedStars;  // -1: never cleared
        int lastCleared;
        int bank;
        int allStars;
        int stars;
        // expected
        int addstar;
        // The bank empties at 15 stars and pays 20: 12 + 3 and 14 + 1 both reach it exactly and
        // leave 0.
        int bankAfter;
        int caratsPaid;
        int lastClearedAfter;
        std::vector<std::string> achievements;
    };
    // The stars added are those of this clear minus the recorded ones, with no record counting as
    // 0: 3 - 0 = 3, 1 - 3 = -2, 2 - 1 = 1. A negative difference takes nothing from the bank,
    // which stays at 5 in the second row.
    const std::vector<Row> rows{
        {"first clear of stage 10 with 3 stars and a bank of 12", true, 10, -1, 9, 12, 12, 3,
         3, 0, 20, 10, {"achievement_1", "achievement_11"}},
        {"replaying a 3-star stage with 1 star", false, 20, 3, 30, 5, 60, 1, -2, 5, 0, 30, {"achievement_11"}},
        {"a better clear of an old stage below the highest", true, 7, 1, 30, 14, 99, 2, 1, 0, 20, 30,
         {"achievement_11", "achievement_12"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game* game = Playing(0, row.stage, row.nineColumns);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        account->GetMapStarDataAll() = std::vector<StageStar>{};
        // A row with -1 leaves the list empty, which is how a stage never cleared looks to the
        // account.
        if (row.recordedStars >= 0) account->GetMapStarDataAll()->push_back({row.stage, row.recordedStars});
        account->lastclearstage = row.lastCleared;
        account->m_currentstarcount = row.bank;
        account->m_allstarcount = row.allStars;
        account->m_myqelvo = 50;
        Account::Instance()->m_loadstage_success = true;
        // Stores a copy of the running stage, so that the check for its absence after the clear
        // has something to be removed.
        game->Save_StageData(true);
        game->starcount = row.stars;
        game->current_stage = row.stage;

        game->ChangeState(Game::State::GameClear);
        // The panel can exist before it is opened, so the wait covers both; reading the optional
        // below depends on it.
        ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->opened; }, 30));
        const ClearOpening opened = *ClearScreenOf(*game)->opened;
        EXPECT_TRUE(opened.isclear);
        EXPECT_EQ(opened.clearstar, row.stars);
        EXPECT_EQ(opened.addstar, row.addstar);
        EXPECT_EQ(opened.beforecount, row.bank);
        EXPECT_EQ(opened.addstart_before, std::max(row.recordedStars, 0));
        // This is a marker for the bonus, not its amount: 1 in a stage game, 2 in a hundred-ball
        // game, 0 without one.
        EXPECT_EQ(opened.pluscarat, row.caratsPaid > 0 ? 1 : 0);
        EXPECT_EQ(opened.stage, row.stage);

        // The better result is kept: replaying a 3-star stage with 1 star leaves 3 on record.
        EXPECT_EQ(account->GetMapStarData(row.stage)->clearstar, std::max(row.stars, row.recordedStars));
        EXPECT_EQ(account->m_currentstarcount, row.bankAfter);
        EXPECT_EQ(account->m_myqelvo, 50 + row.caratsPaid);
        EXPECT_EQ(account->lastclearstage, row.lastClearedAfter);
        EXPECT_TRUE(game->isgameClearPanelOn);
        // Saved at once: the bank and the carats as they are now.
        const SaveData stored = StoredProfile();
        EXPECT_EQ(stored.starcounts, row.bankAfter);
        EXPECT_EQ(stored.qelvoCounts, 50 + row.caratsPaid);
        // The stage is over: its kept copy is gone.
        EXPECT_FALSE(account->m_loadstage_success);
        EXPECT_FALSE(Board::Load_Stage().has_value());

        EXPECT_EQ(AchievementsOf(gamesService.Calls()), row.achievements);
        // The total is read back from the account after the clear, so this ties the reported score
        // to it without fixing its number.
        EXPECT_TRUE(HasCall(gamesService.Calls(), "ReportScore " + std::to_string(account->m_allstarcount) +
                                                      " leaderboard_total_stars"));
        std::vector<std::string> events;
        // The bonus event comes before the clear event; the comparison below checks the order too.
        if (row.caratsPaid > 0) events.push_back("clear_bonus");
        events.push_back("stage_clear StageID_=" + StageIdText(row.stage));
        EXPECT_EQ(Events(), events);
    }
}

// One star is paid for each full 4500 points: 8999 gives 1, 9000 gives 2, 139500 gives 31. This
// mode has its own bank, which pays 20 for each full 30 stars and keeps the rest: 29 + 2 = 31 pays
// 20 and leaves 1, while 0 + 60 pays 40 and leaves 0.
TEST_F(StageClearTest, AHundredBallClearPaysStarsByScoreAndSavesTheBankEvenWithoutABonus) {
    struct Row {
        int score;
        int bank;
        int stars;
        int bankAfter;
        int caratsPaid;
    };
    for (const Row& row : {Row{8999, 10, 1, 11, 0}, Row{9000, 10, 2, 12, 0}, Row{9000, 29, 2, 1, 20},
                           Row{139500, 0, 31, 1, 20}, Row{270000, 0, 60, 0, 40}}) {
        SCOPED_TRACE(row.score);
        Game* game = Playing(1, 1);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        account->m_currentstarcount_mode = row.bank;
        account->m_myqelvo = 0;
        game->currentscore = row.score;
        game->ChangeState(Game::State::GameClear);
        ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->opened; }, 30));
        const ClearOpening opened = *ClearScreenOf(*game)->opened;
        EXPECT_EQ(opened.addstar, row.stars);
        EXPECT_EQ(opened.clearscore, row.score);
        EXPECT_EQ(opened.beforecount, row.bank);
        // Stays 2 even when the bonus is paid twice, as for 270000 points.
        EXPECT_EQ(opened.pluscarat, row.caratsPaid > 0 ? 2 : 0);
        EXPECT_EQ(account->m_currentstarcount_mode, row.bankAfter);
        EXPECT_EQ(account->m_myqelvo, row.caratsPaid);
        EXPECT_EQ(StoredProfile().starcounts_mode, row.bankAfter);
        EXPECT_EQ(StoredProfile().qelvoCounts, row.caratsPaid);
        EXPECT_TRUE(HasCall(gamesService.Calls(), "ReportScore " + std::to_string(row.score) +
                                                      " leaderboard_hundred_ball_score"));
        std::vector<std::string> events;
        // A double payment is still reported as a single event.
        if (row.caratsPaid > 0) events.push_back("clear_bonus");
        events.push_back("ball_100_clear");
        EXPECT_EQ(Events(), events);
    }
}

TEST_F(StageClearTest, TheResultScreenWaitsForARankingRequestUnderWayAndTheBackKeyClosesNothingMeanwhile) {
    Game* game = Playing(0, 3);
    ASSERT_NE(game, nullptr);
    Account* account = Account::Instance();
    // The lobby's silent refresh has not ended yet.
    account->isSendRankingList = true;
    game->starcount = 2;
    game->ChangeState(Game::State::GameClear);
    world.RunFrames(10);
    // The flag says the result is due while the panel pointer is still null; together they mark
    // the wait.
    EXPECT_TRUE(game->isgameClearPanelOn);
    EXPECT_EQ(game->gameClearPanel.Get(), nullptr);
    // Script input is tied to frame numbers, so the key is placed on the next frame and the frames
    // after it let the game react.
    world.Script().BackKey(world->GetClock().FrameCount() + 1);
    world.RunFrames(3);
    EXPECT_TRUE(game->isgameClearPanelOn);
    EXPECT_EQ(game->gameClearPanel.Get(), nullptr);
    EXPECT_EQ(game->state, Game::State::GameClear);

    account->isSendRankingList = false;
    world.RunFrames(2);
    ASSERT_NE(ClearScreenOf(*game), nullptr);
    EXPECT_TRUE(ClearScreenOf(*game)->opened.has_value());
    // Neither the wait nor the back key led to a second screen.
    EXPECT_EQ(recording.clearScreensMade, 1);
}

// With no prompt so far 35 stars are enough; after one prompt 119 are too few and 120 suffice; the
// tenth prompt comes at 840. After ten prompts, or once the review was seen, no number of stars
// brings another.
TEST_F(StageClearTest, TheStoreReviewIsOfferedAtItsStarThresholds) {
    struct Row {
        bool seen;
        int prompts;
        int allStars;
        bool offered;
    };
    for (const Row& row : {Row{false, 0, 35, true}, Row{false, 1, 119, false}, Row{false, 1, 120, true},
                           Row{false, 9, 840, true}, Row{false, 10, 5000, false}, Row{true, 0, 500, false}}) {
        SCOPED_TRACE(std::to_string(row.prompts) + " prompts, " + std::to_string(row.allStars) + " stars");
        Game* game = Playing(0, 2);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        account->m_seereview = row.seen;
        account->m_reviewcount = row.prompts;
        account->_ReviewOn = false;
        // Stage 2 is already recorded with 3 stars and is cleared with 3 again, so the clear adds
        // 3 - 3 = 0 and the threshold is tested at exactly the row's total.
        account->GetMapStarDataAll() = std::vector<StageStar>{{2, 3}};
        account->m_allstarcount = row.allStars;
        game->starcount = 3;
        game->ChangeState(Game::State::GameClear);
        ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->opened; }, 30));
        EXPECT_EQ(account->_ReviewOn, row.offered);
        // The count rises only when the review is offered, so a refused row does not move on to
        // the next threshold.
        EXPECT_EQ(account->m_reviewcount, row.prompts + (row.offered ? 1 : 0));
    }
}

}  // namespace
