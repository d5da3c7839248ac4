// What a row of the lobby's stage map shows: its stages in snake order, which are cleared (with
// their stars), current, locked, past the last stage or not packed yet, and the lit path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/profile/Account.h"
#include "platform/engine/Assets.h"
#include "tests/support/TempPath.h"
#include "ui/lobby/CScrollBar_Stage.h"
#include "ui/lobby/PackedStages.h"

namespace {

using stage_row::CellLook;
using stage_row::CellState;
using stage_row::RowLook;
using stage_row::RowLookOf;

// Checks the look worked out for one map row at a time as plain data, and the gathering of the
// stages that have files. Row writes a cleared count into the shared Account and passes it to
// RowLookOf, so a test that needs star records sets them in the Account before calling Row. The
// Account outlives each test, so SetUp keeps the two values that are changed here and TearDown
// puts them back.
class StageRowLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        account = Account::Instance();
        keptCleared = account->lastclearstage;
        keptStars = account->GetMapStarDataAll();
    }
    void TearDown() override {
        account->lastclearstage = keptCleared;
        account->GetMapStarDataAll() = keptStars;
    }
    RowLook Row(int idx, int cleared, const PackedStages& packed = PackedStages::AllUpTo(Account::max_stage)) {
        account->lastclearstage = cleared;
        return RowLookOf(idx, *account, packed);
    }

    Account* account = nullptr;
    int keptCleared = 0;
    // Optional, so that an Account holding no star list gets that state back rather than an empty
    // list.
    std::optional<std::vector<StageStar>> keptStars;
};

// Takes the star count before the starred flag, the reverse of their order in CellLook, so the two
// must stay swapped in the braces below.
CellLook Cell(int stage, CellState state, int stars = 0, bool starred = false, bool comingSoon = false) {
    return {stage, state, starred, stars, comingSoon};
}

TEST_F(StageRowLookTest, RowsRunInASnakeFromTheBottomUp) {
    // The index falls by one for each row upwards from 11, and the lowest stage of a row is 4 *
    // (11 - idx) + 1. For -2988 that is 4 * 2999 + 1 = 11997; 2999 is odd, so the row runs right
    // to left and 12000 comes first.
    const struct {
        int idx;
        std::array<int, 4> stages;
    } rows[] = {{11, {1, 2, 3, 4}}, {10, {8, 7, 6, 5}}, {9, {9, 10, 11, 12}}, {8, {16, 15, 14, 13}},
                {0, {48, 47, 46, 45}}, {-1, {49, 50, 51, 52}}, {-2988, {12000, 11999, 11998, 11997}}};
    for (const auto& row : rows) {
        EXPECT_EQ(stage_row::StagesOfRow(row.idx), row.stages) << row.idx;
        EXPECT_EQ(Row(row.idx, 0).leftToRight, row.stages[0] < row.stages[3]) << row.idx;
    }
    // The indices below the first row hold ground instead of stages, marked by stage 0.
    for (const int idx : {12, 13}) {
        const RowLook ground = Row(idx, 5);
        EXPECT_TRUE(ground.decoration) << idx;
        EXPECT_EQ(ground.cells[0].stage, 0) << idx;
    }
}

TEST_F(StageRowLookTest, CellsAreCurrentClearedOrLockedWithStarsOnClearedOnly) {
    account->GetMapStarDataAll() = std::vector<StageStar>{{1, 3}, {2, 1}, {5, 2}, {6, 3}, {7, 2}};
    const RowLook fresh = Row(11, 0);
    EXPECT_EQ(fresh.cells, (std::array<CellLook, 4>{Cell(1, CellState::Current), Cell(2, CellState::Locked),
                                                      Cell(3, CellState::Locked), Cell(4, CellState::Locked)}));
    EXPECT_EQ(fresh.lit, (std::array<bool, 5>{false, false, false, false, false}));

    // Six cleared: 1 to 6 with their stars (5 and 6 from the records; 3 and 4 have none), 7 current
    // although it has a record, 8 locked.
    const RowLook first = Row(11, 6);
    EXPECT_EQ(first.cells, (std::array<CellLook, 4>{Cell(1, CellState::Cleared, 3, true), Cell(2, CellState::Cleared, 1, true),
                                                      Cell(3, CellState::Cleared, 0, true), Cell(4, CellState::Cleared, 0, true)}));
    // The first three flags are the gaps between neighbouring cells from left to right, here 1-2,
    // 2-3 and 3-4. The fourth is lit as well, since the player has gone on from 4 to the row
    // above.
    EXPECT_EQ(first.lit, (std::array<bool, 5>{true, true, true, true, false}));
    const RowLook second = Row(10, 6);
    EXPECT_EQ(second.cells, (std::array<CellLook, 4>{Cell(8, CellState::Locked), Cell(7, CellState::Current),
                                                       Cell(6, CellState::Cleared, 3, true), Cell(5, CellState::Cleared, 2, true)}));
    // The path is lit into 7 (between 6 and 7) but not on to 8, nor up from 8.
    EXPECT_EQ(second.lit, (std::array<bool, 5>{false, true, true, false, false}));
}

TEST_F(StageRowLookTest, PastTheLastStageCellsReadComingSoon) {
    // The lowest stage here is 4 * 3000 + 1 = 12001, the first one past the end.
    const RowLook top = Row(11 - 3000, Account::max_stage);
    EXPECT_EQ(top.cells, (std::array<CellLook, 4>{Cell(12001, CellState::ComingSoon, 0, false, true),
                                                    Cell(12002, CellState::Locked, 0, false, true),
                                                    Cell(12003, CellState::Locked, 0, false, true),
                                                    Cell(12004, CellState::Locked, 0, false, true)}));
    EXPECT_FALSE(top.cells[0].Pressable());
    const RowLook last = Row(11 - 2999, Account::max_stage);
    EXPECT_EQ(last.cells[0], Cell(12000, CellState::Cleared, 0, true));
    // One stage short of the end, the last stage is current and the next is locked "coming soon".
    EXPECT_EQ(Row(11 - 2999, Account::max_stage - 1).cells[0], Cell(12000, CellState::Current));
    // The state and the "coming soon" flag are separate: 12001 is Locked while 12000 is still to
    // be cleared, and takes the ComingSoon state once it would be the next stage.
    EXPECT_EQ(Row(11 - 3000, Account::max_stage - 1).cells[0], Cell(12001, CellState::Locked, 0, false, true));
}

TEST_F(StageRowLookTest, AReachedStageWithoutItsFileIsNotYetAvailable) {
    const PackedStages firstFive = PackedStages::AllUpTo(5);
    const RowLook second = Row(10, 8, firstFive);
    // Stages 6 to 8 are cleared but have no file, so they become Unavailable yet keep the starred
    // flag; stage 9 below was reached but not cleared, and has no such flag.
    EXPECT_EQ(second.cells, (std::array<CellLook, 4>{Cell(8, CellState::Unavailable, 0, true), Cell(7, CellState::Unavailable, 0, true),
                                                       Cell(6, CellState::Unavailable, 0, true), Cell(5, CellState::Cleared, 0, true)}));
    EXPECT_EQ(Row(9, 8, firstFive).cells[0], Cell(9, CellState::Unavailable));
    // Stage 10 has no file either, but being locked comes first.
    EXPECT_EQ(Row(9, 8, firstFive).cells[1], Cell(10, CellState::Locked));
    for (const CellLook& cell : second.cells) EXPECT_EQ(cell.Pressable(), cell.stage == 5) << cell.stage;
}

TEST_F(StageRowLookTest, ANegativeLastClearedStageCountsAndIsStoredAsNone) {
    EXPECT_EQ(Row(11, -4).cells[0], Cell(1, CellState::Current));
    // Row stored -4, so the 0 found here was written back by RowLookOf.
    EXPECT_EQ(account->lastclearstage, 0);
}

TEST(PackedStages, StagesArePackedByTheirFamilysFolderAndPlainNumber) {
    const std::filesystem::path root = testsupport::UniqueTempPath("packed_stages");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "map_9" / "5");  // a folder, not a stage file
    std::filesystem::create_directories(root / "map_11");
    // Only 1, 3 and 2 count. The others are a padded number, an even stage in the odd folder,
    // names that are not plain numbers, a stage past the last, and an odd stage in the even
    // folder.
    for (const char* file : {"map_9/1", "map_9/3", "map_9/03", "map_9/4", "map_9/x7", "map_9/12001", "map_11/2", "map_11/7",
                             "map_11/ball100_1"}) {
        std::ofstream(root / file) << "1\n";
    }
    // The roots are shared by the whole process, so they are put back before any check can fail.
    const std::vector<std::filesystem::path> kept = engine::Assets::Roots();
    engine::Assets::SetRoots({root});
    const PackedStages packed = PackedStages::Gather();
    engine::Assets::SetRoots(kept);
    // The files are gone before the checks, so Has must answer from what Gather collected.
    std::filesystem::remove_all(root);
    // An even stage is read from map_11 and an odd one from map_9 only.
    for (const int stage : {1, 2, 3}) EXPECT_TRUE(packed.Has(stage)) << stage;
    for (const int stage : {0, 4, 5, 7, 12001}) EXPECT_FALSE(packed.Has(stage)) << stage;
    // Also shows that "03" was not counted as a second stage 3.
    EXPECT_EQ(packed.Count(), 3);
}

}  // namespace
