// A kept stage restored at the game start: its ball counts are checked, and its bricks count down
// the bricks left exactly as the bricks of a new stage do.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "board/pieces/Brick.h"
#include "core/stages/SaveData_Stage.h"
#include "platform/log/Log.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

// Plays a stage up to its first aim, keeps it, changes the kept copy and begins a second scene
// from it, so a test can compare the restored game with the data it came from. KeptStageOf gives
// the starting data and Restore hands it over through the shared Account before the scene begins.
// The ball count checks are also run directly on plain data, without a scene, and one last test
// follows a corrected count through to the text on screen.
class KeptStageRestoreTest : public GameSceneFixture {
protected:
    // Stage `stagenum` played up to its first aim and kept, as after a turn.
    Save_Stage KeptStageOf(int stagenum) {
        Game* game = Begin(0, stagenum);
        EXPECT_NE(game, nullptr);
        EXPECT_TRUE(RunUntil([game] { return game->state == Game::State::Control && !game->board.m_startblockanditem_start; }));
        game->Save_StageData(true);
        // Read back through the stage's own storage, so the tests edit what a save really yields.
        const std::optional<Save_Stage> kept = Board::Load_Stage();
        EXPECT_TRUE(kept.has_value());
        return kept.value_or(Save_Stage{});
    }

    // A new game scene that continues `kept`.
    Game* Restore(const Save_Stage& kept) {
        // Both Account fields are set before Begin, because the scene looks for a kept stage while
        // it starts. The data is a copy, so `kept` still holds the expected values afterwards.
        Account::Instance()->m_loadstage_data = std::make_shared<Save_Stage>(kept);
        Account::Instance()->m_loadstage_success = true;
        Game* game = Begin(0, kept.stagenum);
        EXPECT_NE(game, nullptr);
        if (game != nullptr) {
            EXPECT_EQ(game->state, Game::State::Control) << "the kept stage was not restored";
        }
        return game;
    }

    // Looks at direct children only, in child order, and skips those without a Brick component.
    static std::vector<Brick*> BricksOf(const engine::Object& container, BrickType kind) {
        std::vector<Brick*> found;
        for (int index = 0; index < container.ChildCount(); ++index) {
            Brick* brick = container.Child(index)->GetComponent<Brick>();
            if (brick != nullptr && brick->brickType == kind) found.push_back(brick);
        }
        return found;
    }
};

TEST_F(KeptStageRestoreTest, FixedTurnChangeBricksDoNotCountDownTheBricksLeft) {
    // The two bricks are added without raising remainblockcount, so the restored blockcount must
    // still equal it.
    Save_Stage kept = KeptStageOf(1);
    // An open and a closed fixed turn-change brick on fixed blocks of the bottom line.
    kept.objectlist.push_back({Save_Stage_Object::kBrick, ToInt(BrickType::TurnChange_NM), 568.0f, -504.0f, 5, 0, 0,
                               true, false});
    kept.objectlist.push_back({Save_Stage_Object::kBrick, ToInt(BrickType::TurnChange_NM_Close), 646.0f, -504.0f, 5, 0,
                               0, true, false});
    Game* game = Restore(kept);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->board.blockcount, kept.remainblockcount);

    for (BrickType kind : {BrickType::TurnChange_NM, BrickType::TurnChange_NM_Close}) {
        SCOPED_TRACE(ToInt(kind));
        const std::vector<Brick*> fixed = BricksOf(*game->board.wallContainer, kind);
        ASSERT_EQ(fixed.size(), 1u);
        // A line strike breaks either look.
        ASSERT_TRUE(fixed.front()->Damage(Brick::kLineStrike, false, 0, 0));
        ASSERT_TRUE(fixed.front()->IsDead());
        // The same number is expected in both passes: neither break may lower it.
        EXPECT_EQ(game->board.blockcount, kept.remainblockcount);
    }

    // The counter-check: a blockcount that never moved would pass the loop above, so one Normal
    // brick must take it down by exactly one.
    const std::vector<Brick*> plain = BricksOf(*game->board.brickContainer, BrickType::Normal);
    ASSERT_FALSE(plain.empty());
    plain.front()->Damage(Brick::kLineStrike, false, 0, 0);
    EXPECT_EQ(game->board.blockcount, kept.remainblockcount - 1) << "a brick of the clear still counts down";
}

TEST(KeptStageBallCounts, ACountWithoutBallsIsLoggedAndGoesOnWithOneBall) {
    constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        void (*damage)(Save_Stage&);
        void (*expect)(const Save_Stage&);
    };
    // The floor differs by field: a before_ballcount of -7 becomes 1, since a turn needs a ball,
    // while a m_buyball_count of -2 becomes 0, since buying none is normal.
    const Row rows[] = {
        {"no balls", [](Save_Stage& kept) { kept.before_ballcount = 0; },
         [](const Save_Stage& kept) { EXPECT_EQ(kept.before_ballcount, 1); }},
        {"fewer than none", [](Save_Stage& kept) { kept.before_ballcount = -7; },
         [](const Save_Stage& kept) { EXPECT_EQ(kept.before_ballcount, 1); }},
        {"bought balls below none", [](Save_Stage& kept) { kept.m_buyball_count = -2; },
         [](const Save_Stage& kept) { EXPECT_EQ(kept.m_buyball_count, 0); }},
        {"a bonus turn without balls",
         [](Save_Stage& kept) {
             kept.m_passballison = true;
             kept.m_beforepassballcount = 0;
             // NaN compares false with every number, so a plain "less than one" test would let it
             // through.
             kept.m_passballcount = kNoNumber;
         },
         [](const Save_Stage& kept) {
             EXPECT_EQ(kept.m_beforepassballcount, 1);
             EXPECT_EQ(kept.m_passballcount, 1.0f);
         }},
    };
    Save_Stage intact;
    intact.stagenum = 3;
    intact.before_ballcount = 60;
    intact.m_passballcount = kNoNumber;  // not read without a bonus turn
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy for each row, so damage never adds up.
        Save_Stage damaged = intact;
        row.damage(damaged);
        // A new capture for each row, opened before the check, so an earlier row's message cannot
        // satisfy this one.
        logging::Capture capture;
        const Save_Stage checked = Game::CheckedKeptStage(damaged);
        row.expect(checked);
        EXPECT_TRUE(capture.Contains("Game.OnBegin: the kept stage's ")) << "the damage is logged";
        EXPECT_EQ(checked.stagenum, 3);
    }

    // Undamaged data must pass unchanged and without a log line, even with NaN in the unused bonus
    // count.
    logging::Capture capture;
    const Save_Stage checked = Game::CheckedKeptStage(intact);
    EXPECT_EQ(checked.before_ballcount, 60);
    EXPECT_TRUE(std::isnan(checked.m_passballcount));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(KeptStageRestoreTest, AKeptTurnWithoutBallsContinuesWithOne) {
    Save_Stage kept = KeptStageOf(1);
    // Every other source of balls is cleared as well, so the single ball expected below can only
    // come from the correction.
    kept.before_ballcount = 0;
    kept.m_passballison = false;
    kept.ispassball = 0;
    kept.m_buyball_count = 0;
    Game* game = Restore(kept);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->basicBallCount, 1);
    EXPECT_EQ(game->before_ballcount, 1);
    ASSERT_TRUE(game->ballCountText_R);
    EXPECT_EQ(game->ballCountText_R->Text(), "X1");
}

}  // namespace
