// The turn cancel on the real game scene: a volley called back mid-flight, the turn's score and
// stars taken back, the board rebuilt as it stood before the volley, the price, the short-balance
// notice, and the press refused once the volley has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ball/Ball.h"
#include "ball/Character.h"
#include "board/pieces/Brick.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"
#include "platform/ui/TestApi.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

constexpr const char* kTurnCancelButton =
    "UI Root/Panel_Game/Anchor_Center/Background/BackgroundAni/BackgroundPanel/Btn2/BallReturn";

// What a rebuilt piece must keep: kind, hit points, place, span, wall, flip and colour tier.
using PieceRecord = std::tuple<bool, float, float, int, int, int, int, int, bool, int>;

std::vector<PieceRecord> Records(const std::vector<StateIn>& cells) {
    std::vector<PieceRecord> records;
    for (const StateIn& cell : cells) {
        records.emplace_back(cell.belongwall, cell.brickpos_x, cell.brickpos_y, ToInt(cell.bricktype), cell.hp,
                             cell.multi_x, cell.multi_y, cell.currentline, cell.reverse_onoff, cell.bricksprite_num);
    }
    std::sort(records.begin(), records.end());
    return records;
}

class TurnCancelTest : public AimSceneFixture {
protected:
    // Fires straight up with `balls` balls from the aim.
    void FireUp(Game& game, int balls) {
        game.basicBallCount = balls;
        game.aim.weapon->SetWorldRotation(0.0f);
        game.volley._GameFireState = GameFireType::Ready;
    }

    // Shown plain bricks that one point does not break.
    std::vector<Brick*> BreakableBricks(Game& game) {
        std::vector<Brick*> bricks;
        const engine::Object* container = game.board.brickContainer.Get();
        for (int index = 0; index < container->ChildCount(); ++index) {
            Brick* brick = container->Child(index)->GetComponent<Brick>();
            if (brick != nullptr && brick->GetObject()->ActiveSelf() && brick->GetHP() >= 2 &&
                brick->brickType == BrickType::Normal) {
                bricks.push_back(brick);
            }
        }
        return bricks;
    }

    static bool InFlightBarShown(Game& game) { return game.btngroup2 && game.btngroup2->ActiveInHierarchy(); }
};

TEST_F(TurnCancelTest, MidVolleyItTakesTheTurnBackAndRebuildsTheBoard) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    // The second turn, when the bricks have their colour tiers.
    FireUp(*game, 1);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Ready; }, 1200));
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control && !game->noclickobj->ActiveSelf(); }, 1200));
    Account::Instance()->m_myqelvo = 1000;
    const int returnsBefore = Account::Instance()->useReturnCounter;
    // Just under the second star: this turn's 60 points reach it.
    game->currentscore = game->first_star - 20;
    const int scoreBefore = game->currentscore;
    const std::vector<PieceRecord> boardBefore = Records(game->board.saveddata_forreturn);
    ASSERT_FALSE(boardBefore.empty());
    const int ballsBefore = game->basicBallCount;
    const int bricksLeftBefore = game->board.blockcount;
    const float launcherX = game->volley.before_firepos.x;

    FireUp(*game, ballsBefore);
    world.RunFrames(1);
    std::vector<Brick*> bricks = BreakableBricks(*game);
    ASSERT_GE(bricks.size(), 4u);
    for (int index = 0; index < 3; ++index) bricks[static_cast<std::size_t>(index)]->Damage(99999, false, 1, 0);
    bricks[3]->Damage(1, false, 1, 0);  // hit, not broken
    ASSERT_EQ(game->currentscore, scoreBefore + 10 + 20 + 30);
    ASSERT_EQ(game->starcount, 2);
    // The balls score on until the press.
    ASSERT_TRUE(RunUntil([game] { return InFlightBarShown(*game) && game->ballreturnBtn->IsEnabled(); }, 120));

    ASSERT_TRUE(ui::Click(kTurnCancelButton));
    EXPECT_TRUE(game->isballreturn);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Ready; }, 120));
    game->board.save_current_blockstate();
    EXPECT_EQ(Records(game->board.saveddata_forreturn), boardBefore) << "the board as the volley found it";
    EXPECT_EQ(game->currentscore, scoreBefore);
    EXPECT_EQ(game->addscore, 10) << "the next brick scores 10 again";
    EXPECT_EQ(game->currentturn_addscore, 0);
    EXPECT_EQ(game->starcount, 1);
    EXPECT_TRUE(game->stars[0]->GetObject()->ActiveSelf());
    EXPECT_FALSE(game->stars[1]->GetObject()->ActiveSelf());
    EXPECT_EQ(Account::Instance()->m_myqelvo, 800);
    EXPECT_EQ(game->m_my_carat->Text(), "800");
    EXPECT_EQ(Account::Instance()->useReturnCounter, returnsBefore + 1);

    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control && !game->isballreturn; }, 600));
    EXPECT_EQ(game->board.blockcount, bricksLeftBefore);
    EXPECT_EQ(game->basicBallCount, ballsBefore);
    EXPECT_FLOAT_EQ(game->aim.character->GetObject()->WorldPosition().x, launcherX);
    EXPECT_FLOAT_EQ(game->volley.dummyBall->GetObject()->WorldPosition().x, launcherX);
    EXPECT_FALSE(game->noclickobj->ActiveSelf());
    EXPECT_TRUE(game->btngroup1->ActiveInHierarchy()) << "the item bar is back";
    EXPECT_EQ(Account::Instance()->m_myqelvo, 800) << "charged once";

    // The turn is played again from where it started.
    FireUp(*game, game->basicBallCount);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Waiting; }, 600));
}

TEST_F(TurnCancelTest, AShortBalanceShowsOneTwoSecondNoticeAndChangesNothing) {
    text::Localization texts;
    ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
    text::SetCurrentLocalization(&texts);
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    Account::Instance()->m_myqelvo = 150;
    FireUp(*game, 30);
    ASSERT_TRUE(RunUntil([game] { return InFlightBarShown(*game) && game->ballreturnBtn->IsEnabled(); }, 120));

    game->BallReturn();
    const double shownAt = engine::Time::GameTime();
    EXPECT_TRUE(game->WarnNeedRuby_playon);
    EXPECT_TRUE(game->board.m_warningobj->GetObject()->ActiveSelf());
    EXPECT_EQ(game->board.m_warningtxt->Text(), "Not enough carats.");
    EXPECT_TRUE(game->board.m_warningobj->IsPlaying("WarningRuby"));
    EXPECT_FALSE(game->isballreturn);

    ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() - shownAt >= 1.0; }, 120));
    game->BallReturn();  // again while it shows: not restarted
    ASSERT_TRUE(RunUntil([game] { return !game->board.m_warningobj->GetObject()->ActiveSelf(); }, 240));
    EXPECT_NEAR(engine::Time::GameTime() - shownAt, 2.0, 0.1);
    EXPECT_FALSE(game->WarnNeedRuby_playon);
    EXPECT_EQ(Account::Instance()->m_myqelvo, 150);
    EXPECT_FALSE(game->isballreturn);
    EXPECT_NE(game->state, Game::State::Ready) << "the volley went on";
    text::SetCurrentLocalization(nullptr);
}

TEST_F(TurnCancelTest, IsRefusedWhenNoVolleyFlies) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    Account::Instance()->m_myqelvo = 1000;
    game->BallReturn();  // aiming: nothing in the air yet
    EXPECT_FALSE(game->isballreturn);

    FireUp(*game, 1);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Ready; }, 1200));
    // The volley has ended and the Ready phase moves the board: a press on the bar as it folds away
    // must not clear and rebuild the board under the line move.
    game->BallReturn();
    EXPECT_FALSE(game->isballreturn);
    ASSERT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }, 1200));
    EXPECT_EQ(Account::Instance()->m_myqelvo, 1000);
}

}  // namespace
