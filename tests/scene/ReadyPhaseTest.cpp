// The Ready phase that opens every turn, driven on the real scene: the ball count it settles turn
// after turn, the end-of-turn decisions, and where the turn-cancel snapshot puts the pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "board/pieces/Item.h"
#include "tests/scene/LineMoveFixture.h"

namespace {

// Stage numbers of the test's own maps: odd plays on 9 columns, even on 11, both start with 60 balls.
constexpr int kNineColumnStage = 37;
constexpr int kElevenColumnStage = 38;

// Every test drives the same route: a map or mode is chosen, Launch brings the real scene to its
// first aim, Ready plays one end-of-turn phase, and the test then reads the game's counters, state
// or snapshot.
class ReadyPhaseTest : public LineMoveFixture {
protected:
    // Account outlives the test, so the two map entries and the pass switch are put back here.
    // Otherwise a later test would find these stages in the dictionary, or inherit a switch that
    // the last turn left off.
    ~ReadyPhaseTest() override {
        Account& account = *Account::Instance();
        if (account.m_stagedic) {
            account.m_stagedic->erase(std::to_string(kNineColumnStage));
            account.m_stagedic->erase(std::to_string(kElevenColumnStage));
        }
        account.m_state_brickpass_possible = true;
    }

    // A stage map of the test's own on one family, and the real scene started up to its first aim.
    Game* BeginStage(bool elevenColumns, const std::vector<std::string>& kinds,
                     const std::vector<std::string>& hitPoints) {
        // The map and the selected stage have to be in place before Launch, because the scene
        // starts playing as it loads.
        const int stagenum = elevenColumns ? kElevenColumnStage : kNineColumnStage;
        PutStage(std::to_string(stagenum), kinds, hitPoints);
        Account::Instance()->GameMode(0);
        Account::Instance()->select_stagenum = stagenum;
        Account::Instance()->m_state_brickpass_possible = true;
        return Launch();
    }

    // The last game is released first, since one test may start several in a loop. A stage can end
    // before any aim, so GameOver and GameClear also stop the wait. Control counts as reached once
    // the starting blocks and the start animation are over too. A timeout is not reported here:
    // callers check the state themselves.
    Game* Launch() {
        if (Game* last = Game::instance.Get()) last->ReleaseObj();
        Game* started = LoadGame();
        if (started == nullptr) return nullptr;
        RunUntil([started] {
            return started->state == Game::State::GameOver || started->state == Game::State::GameClear ||
                   (started->state == Game::State::Control && !started->board.m_startblockanditem_start &&
                    started->m_playstart_ani_state == 0);
        });
        return started;
    }

    // The condition is tested before each frame, so one that already holds costs no frame. The
    // extra test at the end lets a condition that the last allowed frame made true still count.
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            world.RunFrames(1);
        }
        return done();
    }

    // One whole Ready phase from Control: the state it ends in.
    Game::State Ready(Game& scene) {
        scene.ChangeState(Game::State::Ready);
        const bool ended = RunUntil([&scene] { return scene.state != Game::State::Ready; });
        // EXPECT rather than ASSERT: gtest's fatal checks return without a value, which a function
        // returning a state cannot do.
        EXPECT_TRUE(ended) << "the Ready phase did not end";
        return scene.state;
    }

    // Map rows of `columns` cells, top first: `rows` empty rows but for `first`, the top row's
    // first cells ("1,16").
    static std::vector<std::string> Rows(int columns, int rows, const std::string& first) {
        // Each empty cell is two characters, so cutting 2 * given characters leaves the rest of
        // the top row. With 9 columns and "1,16", one comma means two cells; 4 of 18 characters go
        // and seven "0," follow, giving nine cells. Cells are counted by commas, so two-digit
        // kinds are fine, but `first` must not end in a comma. `rows` must be at least 1, and
        // `first` may not hold more than `columns` cells.
        std::string empty;
        for (int column = 0; column < columns; ++column) empty += "0,";
        std::vector<std::string> map(static_cast<std::size_t>(rows), empty);
        const auto given = static_cast<std::size_t>(std::count(first.begin(), first.end(), ',') + 1);
        map[0] = first + "," + empty.substr(2 * given);
        return map;
    }
};

// ---- The ball count of consecutive turns ----

TEST_F(ReadyPhaseTest, BallCountOfConsecutiveTurns) {
    // What happens while the turn before each Ready phase is played.
    struct Volley {
        bool bought = false;  // the plus-ball booster: three times the volley, for this volley only
        int pickedUp = 0;     // extra-ball items hit in flight
    };
    // before[turn] is applied first, then a Ready phase runs, and expected[turn] is the ball count
    // it must leave.
    struct Row {
        const char* name;
        bool eleven;
        int brickRow;   // map rows from the only brick down to the bottom row
        bool passFirst;  // the first Ready phase may pass lines
        Volley before[2];
        int expected[2];
    };
    // The second number shows what lasts. A pass bonus is gone after one volley, while picked-up
    // balls stay: with 5 picked up in the bonus volley, 251 becomes 65 (60 + 5), not 256. Likewise
    // 2 and then 1 picked up give 62 and 63. The 251 row pins truncation, as rounding 251.99998
    // would give 252.
    const Row rows[] = {
        {"9 columns, 2-line pass", false, 7, true, {{}, {}}, {168, 60}},
        {"9 columns, 4-line pass (251.99998)", false, 9, true, {{}, {}}, {251, 60}},
        {"11 columns, 2-line pass", true, 8, true, {{}, {}}, {168, 60}},
        {"11 columns, 4-line pass", true, 10, true, {{}, {}}, {218, 60}},
        {"pass, then balls picked up in the bonus volley", false, 9, true, {{}, {false, 5}}, {251, 65}},
        {"pass, then plus balls bought for the bonus volley", true, 8, true, {{}, {true, 0}}, {168, 60}},
        {"bought plus balls last one volley", false, 3, false, {{true, 0}, {}}, {60, 60}},
        {"picked-up balls stay", true, 3, false, {{false, 2}, {false, 1}}, {62, 63}},
        {"bought and picked up in one volley", false, 3, false, {{true, 3}, {}}, {63, 63}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int columns = row.eleven ? 11 : 9;
        // The brick is in map row 0, so brickRow rows below it need brickRow + 1 rows in all; 7
        // makes an 8-row map.
        Game* scene = BeginStage(row.eleven, Rows(columns, row.brickRow + 1, "1"), Rows(columns, row.brickRow + 1, "50"));
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->state, Game::State::Control);
        ASSERT_EQ(scene->basicBallCount, 60);
        // The running sum is compared as a difference, so whatever it held at the start of the
        // game does not matter.
        const int pickedBefore = scene->m_sum_playbonusballcount;
        int picked = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const Volley& volley = row.before[turn];
            // The booster's effect is applied directly, without its button or animation. The Ready
            // phase has to take these balls off again and zero m_buyball_count, while balls picked
            // up in the same volley remain.
            if (volley.bought) {
                scene->ChangeBasicBallCount(25);
                scene->basicBallCount += scene->m_buyball_count;
                scene->isballplus = true;
            }
            // Assigned on both turns, zero included, so no pickups of the first volley can be
            // counted again in the second.
            scene->playbonusballcount = volley.pickedUp;
            picked += volley.pickedUp;
            // Passing is allowed on the first turn at most. The second Ready phase therefore has
            // to drop the bonus, not grant another.
            Account::Instance()->m_state_brickpass_possible = turn == 0 && row.passFirst;
            ASSERT_EQ(Ready(*scene), Game::State::Control) << "turn " << turn;
            EXPECT_EQ(scene->_ballpass, 0) << "turn " << turn;
            EXPECT_EQ(scene->basicBallCount, row.expected[turn]) << "turn " << turn;
            EXPECT_EQ(scene->m_buyball_count, 0) << "turn " << turn;
            EXPECT_EQ(scene->m_passballison, turn == 0 && row.passFirst) << "turn " << turn;
        }
        // Bought balls and the pass bonus stay out of this sum: the last row buys a booster but
        // adds just its 3 picked-up balls.
        EXPECT_EQ(scene->m_sum_playbonusballcount, pickedBefore + picked);
    }
}

// ---- End-of-turn decisions ----

TEST_F(ReadyPhaseTest, OnlyABrickBelowTheLastLineEndsTheGame) {
    Game* scene = BeginStage(false, Rows(9, 2, "1"), Rows(9, 2, "50"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->state, Game::State::Control);
    // No stage number: the Ready phase builds and moves nothing, so the brick stays where it is put.
    Account::Instance()->select_stagenum = 0;
    engine::Object* lowest = scene->board.GetBlockChildFirst();
    ASSERT_NE(lowest, nullptr);
    const float lastLine = scene->board.lastline_tf->WorldPosition().y;
    // The line height is measured between two neighbouring row markers, and fabs makes their
    // direction irrelevant.
    const float oneLine = std::fabs(scene->board.m_savestart_pos_9_rows[1]->WorldPosition().y -
                                    scene->board.m_savestart_pos_9_rows[0]->WorldPosition().y);
    // With a zero height both cases below would put the brick at the same place.
    ASSERT_GT(oneLine, 0.0f);

    struct Row {
        float y;
        Game::State end;
    };
    // Both cases use the same game, so the one that goes on must come first; after GameOver there
    // is no turn left to play. A brick exactly on the last line is still allowed, one line lower
    // is not.
    for (const Row& row : {Row{lastLine, Game::State::Control}, Row{lastLine - oneLine, Game::State::GameOver}}) {
        const engine::Vec3 at = lowest->WorldPosition();
        lowest->SetWorldPosition({at.x, row.y, at.z});
        // Exact equality is intended: the first case sits right on the limit, and a tiny shift in
        // setting the position could decide it the other way.
        ASSERT_EQ(lowest->WorldPosition().y, row.y);
        EXPECT_EQ(Ready(*scene), row.end) << "brick at " << row.y << ", last line at " << lastLine;
    }
}

TEST_F(ReadyPhaseTest, StageIsClearedWhenOnlyUnbreakableFixedBlocksAreLeft) {
    struct Row {
        const char* kinds;  // the first cells of the map's one row
        const char* hitPoints;
        Game::State end;
    };
    // Kind 16 is in every row, so the last two rows show that one other piece beside it is enough
    // to keep the stage going.
    const Row rows[] = {
        {"16,17,18,19,20", "50,50,50,50,50", Game::State::GameClear},
        {"21,23,16", "50,50,50", Game::State::GameClear},
        {"11,16", "50,50", Game::State::Control},  // a breakable fixed block still has to go
        {"1,16", "50,50", Game::State::Control},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kinds);
        Game* scene = BeginStage(false, Rows(9, 1, row.kinds), Rows(9, 1, row.hitPoints));
        ASSERT_NE(scene, nullptr);
        // No turn is played: the decision is made during the start, and Launch stops at GameClear
        // as well as at the first aim.
        EXPECT_EQ(scene->state, row.end);
    }
}

TEST_F(ReadyPhaseTest, RunningThunderHoldsTheClearOffUntilALaterTurn) {
    for (const bool thunder : {false, true}) {
        SCOPED_TRACE(thunder ? "thunder running" : "no thunder");
        Game* scene = BeginStage(false, Rows(9, 2, "1,16"), Rows(9, 2, "50,50"));
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->state, Game::State::Control);
        Account::Instance()->select_stagenum = 0;
        // No frame runs inside the loop, so it relies on Destroy2 taking the brick out of the
        // container at once; that is also why index 0 is taken each time.
        while (scene->board.brickContainer->ChildCount() > 0) {
            scene->board.brickContainer->Child(0)->GetComponent<Brick>()->Destroy2();
        }
        scene->isthunder = thunder;
        // Emptied so that anything found in it afterwards was written by the Ready phase below.
        scene->board.saveddata_forreturn.clear();
        scene->ChangeState(Game::State::Ready);
        // Ready() would stop at the first state after the phase, which with thunder is not yet the
        // clear. This waits through the extra turn, so both cases end in GameClear and differ in
        // the snapshot alone.
        ASSERT_TRUE(RunUntil([scene] { return scene->state == Game::State::GameClear; }));
        // Only a turn that goes on takes the snapshot; the aim that follows finds the board empty
        // and sends the game to the Ready phase that clears it.
        EXPECT_EQ(scene->board.saveddata_forreturn.empty(), !thunder);
        EXPECT_FALSE(scene->isthunder);
    }
}

TEST_F(ReadyPhaseTest, HundredBallGameEndsAfterItsOneVolley) {
    // This mode is launched directly, without BeginStage, as it needs no map from the test.
    Account::Instance()->GameMode(1);
    Game* scene = Launch();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->state, Game::State::Control);
    EXPECT_EQ(scene->_100ballcount, 1);
    EXPECT_EQ(scene->basicBallCount, 100);
    // A cancelled volley is played again.
    scene->isballreturn = true;
    EXPECT_EQ(Ready(*scene), Game::State::Control);
    EXPECT_EQ(scene->_100ballcount, 1);
    // With the flag down the same Ready phase counts the volley as played, and the single one
    // allowed is used up.
    scene->isballreturn = false;
    EXPECT_EQ(Ready(*scene), Game::State::GameClear);
}

// ---- Turn-cancel snapshot ----

TEST_F(ReadyPhaseTest, SnapshotPutsEveryLiveBrickInTheCellItStandsIn) {
    for (const bool eleven : {false, true}) {
        SCOPED_TRACE(eleven ? "11 columns" : "9 columns");
        const int columns = eleven ? 11 : 9;
        std::string full;
        for (int column = 0; column < columns; ++column) full += "1,";
        // Bricks in every other column, so gaps are checked too: a 9-column board gets 5 + 9 + 5
        // bricks, an 11-column one 6 + 11 + 6.
        std::string stagger;
        for (int column = 0; column < columns; ++column) stagger += column % 2 == 0 ? "1," : "0,";
        std::string hp;
        for (int column = 0; column < columns; ++column) hp += "50,";
        std::string empty;
        for (int column = 0; column < columns; ++column) empty += "0,";
        // Empty rows under the three so that the first move keeps them above the last line.
        Game* scene = BeginStage(eleven, {stagger, full, stagger, empty, empty, empty},
                                 {hp, hp, hp, empty, empty, empty});
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->state, Game::State::Control);
        // The snapshot is taken by the Ready phase, so one whole turn must pass before there is
        // anything to compare.
        ASSERT_EQ(Ready(*scene), Game::State::Control);

        // A marker's index in these lists is also its column or row index in the grid, which lets
        // a world position be turned into a cell.
        std::vector<float> columnX;
        std::vector<float> rowY;
        if (eleven) {
            for (const auto& marker : scene->board.m_savestart_pos_11_columns) columnX.push_back(marker->WorldPosition().x);
            for (const auto& marker : scene->board.m_savestart_pos_11_rows) rowY.push_back(marker->WorldPosition().y);
        } else {
            for (const auto& marker : scene->board.m_savestart_pos_9_columns) columnX.push_back(marker->WorldPosition().x);
            for (const auto& marker : scene->board.m_savestart_pos_9_rows) rowY.push_back(marker->WorldPosition().y);
        }
        // Gives the index of the marker within 1e-4 of the value, or -1 when the position lies on
        // none of them.
        const auto cellOf = [](const std::vector<float>& marks, float value) {
            for (std::size_t index = 0; index < marks.size(); ++index) {
                if (std::fabs(marks[index] - value) <= 1e-4f) return static_cast<int>(index);
            }
            return -1;
        };
        // The two board families keep separate arrays, both indexed column first; an empty cell
        // gives null.
        const auto gridAt = [&](int column, int row) -> engine::Object* {
            return eleven ? scene->board.m_screen_brick_array_11[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].Get()
                          : scene->board.m_screen_brick_array_9[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)].Get();
        };

        int placed = 0;
        for (const StateIn& cell : scene->board.saveddata_forreturn) {
            const Brick* brick = cell.brickdata.Get();
            if (brick == nullptr) continue;
            const engine::Vec3 at = brick->GetObject()->WorldPosition();
            const int column = cellOf(columnX, at.x);
            const int row = cellOf(rowY, at.y);
            // A brick off the markers is passed over here without failing. If it is visible within
            // the rows, the comparison of placed with shown catches it.
            if (column < 0 || row < 0) continue;
            EXPECT_EQ(gridAt(column, row), brick->GetObject()) << "column " << column << ", row " << row;
            ++placed;
        }
        // Every shown brick of the three rows stands on a cell.
        int shown = 0;
        // The smallest and largest heights are searched for, so the check does not depend on
        // whether the markers run upwards or downwards.
        const auto [lowestRow, highestRow] = std::minmax_element(rowY.begin(), rowY.end());
        for (int index = 0; index < scene->board.brickContainer->ChildCount(); ++index) {
            const engine::Object* piece = scene->board.brickContainer->Child(index);
            const engine::Vec3 at = piece->WorldPosition();
            if (piece->ActiveSelf() && at.y >= *lowestRow - 1e-4f && at.y <= *highestRow + 1e-4f) ++shown;
        }
        // Without this, an empty snapshot over an empty board would pass as 0 == 0.
        EXPECT_GT(placed, 0);
        EXPECT_EQ(placed, shown);
        // The loop above proves that each placed brick is in its own cell; equal totals prove that
        // the grid holds nothing else, such as a piece left from an earlier position.
        int inGrid = 0;
        for (int column = 0; column < columns; ++column) {
            for (int row = 0; row < static_cast<int>(rowY.size()); ++row) inGrid += gridAt(column, row) != nullptr;
        }
        EXPECT_EQ(inGrid, placed);
    }
}

TEST_F(ReadyPhaseTest, SnapshotLeavesBrokenBricksOutAndKeepsItemsOnFixedBlocks) {
    Game* scene = BeginStage(false, Rows(9, 2, "1,1,11"), Rows(9, 2, "50,50,50"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->state, Game::State::Control);
    Account::Instance()->select_stagenum = 0;
    Brick* broken = scene->board.brickContainer->Child(0)->GetComponent<Brick>();
    ASSERT_NE(broken, nullptr);
    // The hit points are set directly and the brick is not destroyed, so it still stands in its
    // container when the snapshot is taken and has to be left out because of its hit points.
    broken->remainHP = 0;
    // The item is put in the wall container, so its snapshot cell must be marked belongwall and
    // carry its type without a brick pointer.
    Item* held = GameUnitFactory::Instance()->CreateItem<Item>(ItemType::Spread, {0.0f, -426.0f, 0.0f}, true,
                                                               scene->board.wallContainer.Get(), true);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(Ready(*scene), Game::State::Control);

    int brokenCells = 0;
    int heldCells = 0;
    int liveBricks = 0;
    for (const StateIn& cell : scene->board.saveddata_forreturn) {
        brokenCells += cell.brickdata.Get() == broken;
        heldCells += cell.belongwall && cell.bricktype == BrickType::Spread && cell.brickdata.Get() == nullptr;
        // Three pieces came from the map, and the broken one is left out, so two cells should
        // still point to a brick.
        liveBricks += cell.brickdata.Get() != nullptr;
    }
    EXPECT_EQ(brokenCells, 0);
    EXPECT_EQ(heldCells, 1);
    EXPECT_EQ(liveBricks, 2) << "the other brick and the fixed block";
    // The grid is filled apart from the cell list, so the broken brick has to be absent from it as
    // well.
    for (const auto& column : scene->board.m_screen_brick_array_9) {
        for (const auto& cell : column) EXPECT_NE(cell.Get(), broken->GetObject());
    }
}

}  // namespace
