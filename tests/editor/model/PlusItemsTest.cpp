/*
 * Checks how plus items are scattered over a board and taken off it again. The tests build a
 * session around one sample row, mark cells by their codes, hand the session a source of random
 * numbers and run the change on it. Scripted draws pin down the exact scan order and the winning
 * limits, while seeded draws over full boards check the rules that hold for any outcome. The
 * session's file name, not the sample row, decides which stage is treated, so some tests change it
 * after the session is built.
 */
#include <gtest/gtest.h>

#include "editor/generator/model/PlusItems.h"
#include "tests/editor/model/ModelFixture.h"

namespace {

// Total is nine for each line even when the stage uses the eleven-column board: three lines give
// 27, not 33.
MapXML_Schema PlusRow(int stage, int lines) { return {.Stage = stage, .LineCount = lines, .Total = 9 * lines}; }

EditorSession EmptyBoard(const MapXML_Schema& row, BoardFamily family, int boardLines = 20) {
    EditorSession session = model_test::SessionWithRow(row, boardLines);
    session.board.SetFamily(family);
    session.board.ClearMap();
    return session;
}

// Lists places from the highest line down, the order in which the scatter visits lines. Within a
// line they run from the left, whichever way that line was scanned.
std::vector<CellPlace> PlusItemsOn(const EditorBoard& board) {
    std::vector<CellPlace> places;
    for (int line = board.LineCount(); line >= 1; --line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            if (board.Cell(line, column).code == cell_code::kPlusItem) places.push_back({line, column});
        }
    }
    return places;
}

}  // namespace

TEST(PlusItems, EvenLinesScanFromTheRightOddLinesFromTheLeft) {
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        const int width = ColumnsOf(family);
        // StageOf gives a stage whose own family is the one set here, so the stage and the board
        // agree.
        EditorSession session = EmptyBoard(PlusRow(model_test::StageOf(family), 3), family);
        EditorBoard& board = session.board;
        board.Cell(3, 1).code = cell_code::kPlain;  // passed over without a draw
        board.Cell(1, 5).code = cell_code::kPlusItem;  // an old one: removed first
        board.Cell(1, 5).pictureShown = true;
        // Draws are used strictly in this order. A line first spends one draw on whether it is
        // scanned at all: 9000 still passes, 9001 does not. Then each empty cell spends one until
        // a cell wins, below 6000 on odd lines and below 7500 on even ones. That makes 3 + 3 + 1
        // draws.
        ScriptedEditorRandom random{
            9000, 6000, 5999,  // line 3 (odd): scanned at 9000; column 2 misses, column 3 wins at 5999
            0,    7500, 7499,  // line 2 (even): column W misses at 7500, column W - 1 wins at 7499
            9001,              // line 1: nothing
        };
        session.random = &random;

        ChangePlusItem(session);
        EXPECT_EQ(PlusItemsOn(board), (std::vector<CellPlace>{{3, 3}, {2, width - 1}})) << width;
        EXPECT_EQ(random.Remaining(), 0u) << "no draw after a line's plus item";
        EXPECT_EQ(board.currnetpluscnt_num, 2);
        const EditorCell& placed = board.Cell(2, width - 1);
        EXPECT_EQ(placed.picture, "item_plus1");
        EXPECT_TRUE(placed.pictureShown);
        EXPECT_FALSE(placed.labelShown);
        EXPECT_EQ(placed.width, 44.0f);
        EXPECT_FALSE(board.Cell(1, 5).pictureShown);
        EXPECT_EQ(board.Cell(1, 5).code, cell_code::kEmpty);
    }
}

TEST(PlusItems, ScatteringAgainKeepsOnePerLineOnEmptyCellsOnly) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        EditorSession session = model_test::SessionWithRow(PlusRow(151, 12));
        model_test::FillBoard(session.board, 12, seed);
        const auto before = model_test::CellsOf(session.board);
        SeededEditorRandom random(seed);
        session.random = &random;
        ChangePlusItem(session);
        // The second run has to remove the first run's items before placing its own, or a line
        // could end with two.
        ChangePlusItem(session);

        const auto after = model_test::CellsOf(session.board);
        std::vector<int> perLine(13, 0);
        for (std::size_t i = 0; i < after.size(); ++i) {
            const int line = static_cast<int>(i) / 9 + 1;
            if (after[i].code == cell_code::kPlusItem) {
                ++perLine[static_cast<std::size_t>(line)];
                EXPECT_TRUE(before[i].code == cell_code::kEmpty || before[i].code == cell_code::kPlusItem);
            } else if (before[i].code == cell_code::kEmpty || before[i].code == cell_code::kPlusItem) {
                EXPECT_EQ(after[i].code, cell_code::kEmpty);
                EXPECT_FALSE(after[i].pictureShown);
            } else {
                EXPECT_EQ(after[i], before[i]) << "seed " << seed << " cell " << i;
            }
        }
        for (int line = 1; line <= 12; ++line) EXPECT_LE(perLine[static_cast<std::size_t>(line)], 1);
        EXPECT_EQ(session.board.currnetpluscnt_num, static_cast<int>(PlusItemsOn(session.board).size()));
    }
}

TEST(PlusItems, ScatterLeavesStagesUpTo100Alone) {
    EditorSession session = model_test::SessionWithRow(PlusRow(151, 12));
    model_test::FillBoard(session.board, 12, 4);
    const auto before = model_test::CellsOf(session.board);
    SeededEditorRandom random(1);
    session.random = &random;
    // The row stays that of stage 151; the file name alone puts the session at 100, the last stage
    // left untouched.
    session.fileName = "100";
    ChangePlusItem(session);
    EXPECT_EQ(model_test::CellsOf(session.board), before);
    EXPECT_EQ(session.board.Family(), BoardFamily::Nine);  // not switched to stage 100's board
}

TEST(PlusItems, RemovalWalksTheBoardUpTo100AndTheRowsLinesAbove) {
    struct Case {
        const char* stage;
        int linesWalked;
    };
    const Case cases[] = {{"51", 20}, {"151", 6}};
    for (const Case& c : cases) {
        EditorSession session = EmptyBoard(PlusRow(151, 6), BoardFamily::Nine);
        for (int line : {1, 6, 7, 20}) session.board.Cell(line, 2).code = cell_code::kPlusItem;
        session.fileName = c.stage;
        ChangePlusItem_Clear(session);
        for (int line : {1, 6, 7, 20}) {
            EXPECT_EQ(session.board.Cell(line, 2).code == cell_code::kPlusItem, line > c.linesWalked)
                << c.stage << " line " << line;
        }
        EXPECT_EQ(session.board.alllinecnt, c.linesWalked);
        EXPECT_EQ(session.board.currnetpluscnt_num, 0);
    }
}
