/*
 * Tests the pass that starts a stage: it clears the board, picks the 9- or 11-column one from the
 * stage number and deals plain, fixed and empty cells from the row's counts. Dealing runs from the
 * row's top line down and from left to right, and stops after `Total` cells. One test follows
 * scripted draws cell by cell, one checks the placing rules over many seeds, and the last covers
 * rows with nothing to deal and names without a row.
 */
#include <gtest/gtest.h>

#include "GeneratorFixture.h"
#include "editor/generator/GeneratorPasses.h"

namespace {

using namespace generator_test;

TEST(DefaultPass, DealsPlainFixedAndEmptyCellsFromTheScript) {
    const MapXML_Schema row{.Stage = 101, .LineCount = 4, .Default = 20, .DefaultFix = 2, .TriangleFix = 2, .Total = 36};
    GeneratorSession run(row, Script({
        2500, 9999,                                       // fixed-triangle quotas: one at 180, one at 0
        1200, 1101, 9999, 9999, 9999, 9999, 9999, 9999, 9999,  // line 4: "at most C" stays empty
        1100, 2210, 2225, 0, 0, 0, 0, 0, 0,               // line 3: fixed plain, then the 0 quota's triangle
        1610, 1620, 500, 500, 500, 500, 500, 500, 500,    // line 2: fixed plain, then the only fixed triangle left
        400, 301,                                         // line 1; the rest of the draws give 0
    }));
    ASSERT_TRUE(createfile_xml_defaultblock(run.session));
    const EditorBoard& board = run.session.board;
    EXPECT_EQ(Codes(board, 4), ".PPPPPPPP");
    EXPECT_EQ(Codes(board, 3), ".Ff......");
    EXPECT_EQ(Codes(board, 2), "FfPPPPPPP");
    EXPECT_EQ(Codes(board, 1), ".P....PPP");  // C runs out: the last cells are plain
    EXPECT_EQ(board.Cell(3, 3).turn, 0);
    EXPECT_EQ(board.Cell(3, 3).picture, "brick_lock_6_1");
    EXPECT_EQ(board.Cell(2, 2).turn, 270);
    EXPECT_EQ(board.Cell(2, 1).picture, "brick_lock_6");
    const EditorCell& plain = board.Cell(4, 2);
    EXPECT_TRUE(plain.pictureShown && plain.labelShown);
    EXPECT_EQ(plain.picture, "brick_1");
    EXPECT_EQ(plain.label, "50");
    EXPECT_EQ(plain.width, 74.0f);
    EXPECT_FALSE(board.Cell(4, 1).pictureShown || board.Cell(4, 1).labelShown);
    EXPECT_EQ(board.alllinecnt, 4);
}

TEST(DefaultPass, FillsTheFirstTotalCellsOfEitherBoardWithFixedBlocksLowOnly) {
    for (int stage : {101, 102}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const int lines = static_cast<int>(seed % 12) + 3;
            const int columns = stage % 2 == 1 ? 9 : 11;
            // Can exceed the board by up to 4: seed 36 on stage 101 has 3 x 9 = 27 cells and 252 %
            // 32 = 28.
            const int total = static_cast<int>(seed * 7 % (lines * columns + 5));  // sometimes above the board
            const MapXML_Schema row{.Stage = stage, .LineCount = lines, .Default = total / 2,
                                    .DefaultFix = static_cast<int>(seed % 4), .TriangleFix = static_cast<int>(seed % 3),
                                    .Total = total};
            GeneratorSession run(row, std::make_unique<SeededEditorRandom>(seed));
            // Left-overs of an earlier stage above the row's lines are cleared.
            Paint(run.session.board, lines + 2, 1, cell_code::kPlain, "brick_1");
            ASSERT_TRUE(createfile_xml_defaultblock(run.session));
            const EditorBoard& board = run.session.board;
            ASSERT_EQ(board.Columns(), columns);
            int visited = 0;
            for (int line = board.LineCount(); line >= 1; --line) {
                for (int column = 1; column <= columns; ++column) {
                    const EditorCell& cell = board.Cell(line, column);
                    const bool handled = line <= lines && visited++ < total;
                    const int code = cell.code;
                    if (!handled) {
                        EXPECT_TRUE(code == cell_code::kEmpty && !cell.pictureShown) << line << "," << column;
                    }
                    if (code == cell_code::kFixedPlain || code == cell_code::kFixedTriangle) {
                        EXPECT_LE(line, 3);
                    }
                    if (code != cell_code::kEmpty) {
                        EXPECT_EQ(cell.width, GeometryOf(board.Family()).cellSize);
                    }
                }
            }
        }
    }
}

TEST(DefaultPass, TotalZeroOrNoRowLeavesAnEmptyBoard) {
    struct Case {
        const char* typed;
        int total;
    };
    // The table holds stage 101 alone: "103" finds no row and "MapID" is no stage number, while a
    // total of 0 or below counts as success.
    for (auto [typed, total] : {Case{"101", 0}, Case{"101", -5}, Case{"103", 0}, Case{"MapID", 0}}) {
        GeneratorSession run(MapXML_Schema{.Stage = 101, .LineCount = 5, .Default = 10, .Total = total},
                             std::make_unique<SeededEditorRandom>(3));
        // The brick shows whether the pass clears the board even when it has nothing to deal or
        // fails.
        Paint(run.session.board, 1, 1, cell_code::kPlain, "brick_1");
        run.session.fileName = typed;
        const bool generated = createfile_xml_defaultblock(run.session);
        EXPECT_EQ(generated, std::string(typed) == "101");
        for (int line = 1; line <= 6; ++line) {
            EXPECT_EQ(Codes(run.session.board, line), ".........") << typed;
        }
        EXPECT_FALSE(run.session.board.Cell(1, 1).pictureShown);
        if (!generated) {
            EXPECT_TRUE(run.session.statusFailed);
        }
    }
}

}  // namespace
