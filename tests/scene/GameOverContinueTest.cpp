// A lost game in the real game scene: the continue offer, a continue paid in carats or by a video,
// the balance checked as it is paid, the three lowest lines cleared, and the give-ups.

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "core/stages/StageIdText.h"
#include "tests/scene/StageEndFixture.h"

namespace {

// LoseTheGame brings up the continue offer and BrickAt stands a brick at a chosen height. A test
// answers through the recording screen it gets back, then lets frames run before it looks at the
// state, the account and the logged events.
class GameOverContinueTest : public StageEndFixture {
protected:
    // Game over, and the offer up with its answer awaited.
    RecordingContinueScreen* LoseTheGame(Game& game) {
        // RunUntil tests its condition before each frame and once more after the last, so the
        // offer has up to 30 frames to appear. The callback is part of the condition because an
        // offer without one has nobody to pass the answer to.
        game.ChangeState(Game::State::GameOver);
        const bool offered = RunUntil([&] { return OfferOf(game) != nullptr && OfferOf(game)->callback; }, 30);
        // ASSERT needs a void function, so a timeout here fails the test without stopping it. The
        // caller gets null and has to assert on the pointer before using the offer.
        EXPECT_TRUE(offered);
        return offered ? OfferOf(game) : nullptr;
    }

    // The two coordinates come from different spaces: localX is measured inside the brick
    // container, while worldY is a marker's world height. The first callback reports the brick to
    // the game's own OnRovivOcore and the second does nothing. Null comes back when the factory
    // yields no brick.
    Brick* BrickAt(Game& game, int kind, float worldY, float localX) {
        Brick* brick = GameUnitFactory::Instance()->CreateRandomBrick<Brick>(
            kind, 5, {localX, 0.0f, 0.0f}, true, game.board.brickContainer.Get(),
            [&game](Brick* b) { game.OnRovivOcore(b); }, [](Brick*) {}, 1, false, false, 1.0f, true);
        if (brick == nullptr) return nullptr;
        engine::Object* object = brick->GetObject();
        // The world x and z that the container gave the brick are read back and kept, so the move
        // changes its height alone.
        const engine::Vec3 at = object->WorldPosition();
        object->SetWorldPosition({at.x, worldY, at.z});
        return brick;
    }
};

// The price follows the number of continues already used, and a video counts as one. The first
// costs 100, the second is a video, so the third costs 300 and not 200. From the fifth on the
// price stays at 500.
TEST_F(GameOverContinueTest, EveryContinueIsCountedAndCaratContinuesCostMoreEachTime) {
    struct Step {
        MessageResult answer;
        int price;  // 0: by video
        int continuesAfter;
    };
    const std::vector<Step> steps{
        {MessageResult::Yes, 100, 1}, {MessageResult::ADOk, 0, 2}, {MessageResult::Yes, 300, 3},
        {MessageResult::Yes, 400, 4}, {MessageResult::Yes, 500, 5}, {MessageResult::Yes, 500, 6},
        {MessageResult::Yes, 500, 7},
    };
    Game* game = Playing(0, 12);
    ASSERT_NE(game, nullptr);
    Account* account = Account::Instance();
    // The carat steps add up to 100 + 300 + 400 + 3 * 500 = 2300, so 5000 covers them all and no
    // step is refused for lack of carats.
    account->m_myqelvo = 5000;
    int balance = 5000;
    // The counter is compared as a difference from this value, so whatever the account held before
    // the first loss does not matter.
    const int continuesCounted = account->Achievement_StageContinue_Count;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const Step& step = steps[index];
        SCOPED_TRACE("continue " + std::to_string(index + 1));
        // The event list below is compared whole, so events of the previous continue must be gone
        // before this loss.
        analytics.calls.clear();
        RecordingContinueScreen* offer = LoseTheGame(*game);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(game->isgameResultPanelOn);
        // The offer shows the continues used before this one: 0 on the first loss, 6 on the
        // seventh.
        EXPECT_EQ(offer->shownContinues, static_cast<int>(index));
        offer->Answer(step.answer);
        ASSERT_TRUE(RunUntil([&] { return game->state == Game::State::Control; }, 120));
        balance -= step.price;
        EXPECT_EQ(account->m_myqelvo, balance);
        // The stored profile has to agree with the live balance by the time control is back, so a
        // payment held only in memory fails here.
        EXPECT_EQ(StoredProfile().qelvoCounts, balance);
        EXPECT_EQ(game->continue_count, step.continuesAfter);
        EXPECT_EQ(account->Achievement_StageContinue_Count, continuesCounted + static_cast<int>(index) + 1);
        EXPECT_FALSE(game->isgameResultPanelOn);
        std::vector<std::string> events;
        // A carat continue logs its price first and the stage event second; a video logs the stage
        // event alone. The third step expects "continue_300", then "stage_continue
        // StageID_=0012_3".
        if (step.price > 0) events.push_back("continue_" + std::to_string(step.price));
        events.push_back("stage_continue StageID_=0012_" + std::to_string(step.continuesAfter));
        EXPECT_EQ(Events(), events);
        // The board goes on from here as the kept stage.
        EXPECT_TRUE(Board::Load_Stage().has_value());
    }
}

// Each row is a first continue, so the price is 100. With 150 carats 50 are left, and with 90 the
// Yes is refused: nothing is taken and the continue is not counted.
TEST_F(GameOverContinueTest, TheBalanceIsCheckedAgainAsTheContinueIsPaid) {
    struct Row {
        const char* name;
        MessageResult answer;
        int balance;
        bool continued;
        int balanceAfter;
    };
    const std::vector<Row> rows{
        {"carats covering the price", MessageResult::Yes, 150, true, 50},
        {"exactly the price", MessageResult::Yes, 100, true, 0},
        {"carats spent elsewhere before the payment", MessageResult::Yes, 90, false, 90},
        {"a video with no carats", MessageResult::ADOk, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game* game = Playing(0, 12);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        account->m_myqelvo = row.balance;
        RecordingContinueScreen* offer = LoseTheGame(*game);
        ASSERT_NE(offer, nullptr);
        offer->Answer(row.answer);
        // A fixed run of frames serves both outcomes, because the refused row does not come back
        // to Control and has no such state to wait for.
        world.RunFrames(90);
        EXPECT_EQ(game->state == Game::State::Control, row.continued);
        EXPECT_EQ(account->m_myqelvo, row.balanceAfter);
        EXPECT_GE(account->m_myqelvo, 0);
        EXPECT_EQ(game->continue_count, row.continued ? 1 : 0);
        // Refused: the offer is up again, for the same price.
        EXPECT_EQ(offer->openings, row.continued ? 1 : 2);
        EXPECT_EQ(game->isgameResultPanelOn, !row.continued);
    }
}

// Four bricks mark the limits of the strike: one on the lowest line, one on the third, one of kind
// 16 on the lowest and one on the fourth. The test runs on both board widths.
TEST_F(GameOverContinueTest, AContinueClearsTheThreeLowestLinesOnly) {
    for (bool nineColumns : {true, false}) {
        SCOPED_TRACE(nineColumns ? "9 columns" : "11 columns");
        Game* game = Playing(0, 12, nineColumns);
        ASSERT_NE(game, nullptr);
        Board& board = game->board;
        const float last = board.m_LastLine->WorldPosition().y;
        const float third = board.m_LastLine2->WorldPosition().y;
        // The fourth line is worked out by adding the gap between m_LastLine1 and m_LastLine2 to
        // the latter. With those two at heights 1 and 2, the fourth line would be at 3.
        const float fourth = third + (third - board.m_LastLine1->WorldPosition().y);
        // Across the board from its left edge (the container's origin).
        Brick* onLast = BrickAt(*game, 1, last, 100.0f);
        Brick* onThird = BrickAt(*game, 1, third, 300.0f);
        Brick* fixed = BrickAt(*game, 16, last, 500.0f);
        // This brick shares its x with the one on the third line, so height is the one thing that
        // decides which of the two survives.
        Brick* onFourth = BrickAt(*game, 1, fourth, 300.0f);
        ASSERT_TRUE(onLast && onThird && fixed && onFourth);
        const int scoreBefore = game->currentscore;
        Account::Instance()->m_myqelvo = 1000;
        RecordingContinueScreen* offer = LoseTheGame(*game);
        ASSERT_NE(offer, nullptr);
        offer->Answer(MessageResult::Yes);
        ASSERT_TRUE(RunUntil([&] { return game->state == Game::State::Control; }, 120));
        EXPECT_TRUE(onLast->IsDead());
        EXPECT_TRUE(onThird->IsDead());
        // Indestructible bricks refuse the strike.
        EXPECT_TRUE(fixed->GetObject()->ActiveInHierarchy());
        // Being active is not enough: the brick must also still hang in the brick container, not
        // under a pool.
        EXPECT_EQ(fixed->GetObject()->Parent(), board.brickContainer.Get());
        EXPECT_FALSE(onFourth->IsDead());
        EXPECT_GT(game->currentscore, scoreBefore);
        // The ball count must match before_ballcount after the continue, and the left label has to
        // show that same number.
        EXPECT_EQ(game->basicBallCount, game->before_ballcount);
        EXPECT_EQ(game->ballCountText_L->Text(), "X" + std::to_string(game->basicBallCount));
    }
}

TEST_F(GameOverContinueTest, GivingUpAStageOpensItsFailedResultAndDropsTheKeptStage) {
    Game* game = Playing(0, 12);
    ASSERT_NE(game, nullptr);
    Account* account = Account::Instance();
    // Stage 12 already holds 2 stars and the account total is 9. The result screen must report
    // both as they were, with 0 stars added.
    account->GetMapStarDataAll() = std::vector<StageStar>{{12, 2}};
    account->m_currentstarcount = 9;
    // A kept stage and the success flag are set up first, so the checks after the loss have
    // something to see dropped. They run before the answer, so the loss itself has to drop the
    // stage, not the No.
    game->Save_StageData(true);
    account->m_loadstage_success = true;
    const int fails = account->Achievement_StageFail_Count;
    RecordingContinueScreen* offer = LoseTheGame(*game);
    ASSERT_NE(offer, nullptr);
    // The lost stage is not offered again.
    EXPECT_FALSE(account->m_loadstage_success);
    EXPECT_FALSE(Board::Load_Stage().has_value());
    offer->Answer(MessageResult::No);
    ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->opened; }, 30));
    const ClearOpening opened = *ClearScreenOf(*game)->opened;
    EXPECT_FALSE(opened.isclear);
    EXPECT_EQ(opened.beforecount, 9);
    EXPECT_EQ(opened.addstart_before, 2);
    EXPECT_EQ(opened.addstar, 0);
    EXPECT_TRUE(game->isgameClearPanelOn);
    EXPECT_EQ(account->Achievement_StageFail_Count, fails + 2);
    EXPECT_EQ(Events().back(), "stage_fail StageID_=0012");
}

// Stars depend on the level: 15 gives 1, 16 gives 2, 21 gives 3, and 160 and 200 both give 30. A
// bank that reaches 30 gives up 30 stars for 20 carats, so 25 + 10 = 35 leaves 5.
TEST_F(GameOverContinueTest, AClassicGiveUpPaysStarsByTheLevelReached) {
    struct Row {
        int levelShown;
        int bank;
        int stars;
        int bankAfter;
        int caratsPaid;
    };
    for (const Row& row : {Row{15, 0, 1, 1, 0}, Row{16, 0, 2, 2, 0}, Row{20, 3, 2, 5, 0}, Row{21, 3, 3, 6, 0},
                           Row{60, 25, 10, 5, 20}, Row{160, 0, 30, 0, 20}, Row{200, 29, 30, 29, 20}}) {
        SCOPED_TRACE("level " + std::to_string(row.levelShown));
        Game* game = Begin(2, 1);
        ASSERT_NE(game, nullptr);
        world.RunFrames(5);
        Account* account = Account::Instance();
        account->m_currentstarcount_mode = row.bank;
        account->m_myqelvo = 0;
        // The level is stored from zero and shown from one: a shown level of 15 is stored as 14.
        game->level = row.levelShown - 1;
        analytics.calls.clear();
        // The checks read the last recorded call, so calls from an earlier row must not be left to
        // answer for this one.
        gamesService.ClearCalls();
        RecordingContinueScreen* offer = LoseTheGame(*game);
        ASSERT_NE(offer, nullptr);
        offer->Answer(MessageResult::No);
        ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->opened; }, 30));
        const ClearOpening opened = *ClearScreenOf(*game)->opened;
        EXPECT_EQ(opened.addstar, row.stars);
        EXPECT_EQ(opened.clearscore, row.levelShown);
        EXPECT_EQ(opened.beforecount, row.bank);
        // The screen is handed 2 when a bonus is paid, although the balance grows by 20. The two
        // numbers are checked apart.
        EXPECT_EQ(opened.pluscarat, row.caratsPaid > 0 ? 2 : 0);
        EXPECT_EQ(account->m_currentstarcount_mode, row.bankAfter);
        EXPECT_EQ(account->m_myqelvo, row.caratsPaid);
        // Kept at once, bonus or not.
        EXPECT_EQ(StoredProfile().starcounts_mode, row.bankAfter);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // reported.
        ASSERT_FALSE(gamesService.Calls().empty());
        EXPECT_EQ(gamesService.Calls().back(), "ReportScore " + std::to_string(row.levelShown) + " leaderboard_classic_level");
        EXPECT_EQ(Events().back(), "classic_clear");
    }
}

// Mode 1 goes from game over straight to the result, so the state is changed directly: LoseTheGame
// would fail waiting for an offer. The star bank of 7 must come through untouched whatever the
// score.
TEST_F(GameOverContinueTest, AHundredBallGameOverShowsTheScoreAndAddsNoStars) {
    Game* game = Playing(1, 1);
    ASSERT_NE(game, nullptr);
    Account* account = Account::Instance();
    account->m_currentstarcount_mode = 7;
    game->currentscore = 20000;
    game->ChangeState(Game::State::GameOver);
    ASSERT_TRUE(RunUntil([&] { return ClearScreenOf(*game) != nullptr && ClearScreenOf(*game)->opened; }, 30));
    const ClearOpening opened = *ClearScreenOf(*game)->opened;
    EXPECT_EQ(opened.clearscore, 20000);
    EXPECT_EQ(opened.addstar, 0);
    EXPECT_EQ(opened.beforecount, 7);
    EXPECT_EQ(account->m_currentstarcount_mode, 7);
    EXPECT_EQ(OfferOf(*game), nullptr);
    EXPECT_TRUE(gamesService.Calls().empty());
    EXPECT_EQ(Events(), std::vector<std::string>{"ball_100_clear"});
}

}  // namespace
