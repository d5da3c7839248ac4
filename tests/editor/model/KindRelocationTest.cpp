/*
 * Tests for ChangeBlock, which moves the cells of one kind to newly drawn places on a filled
 * board. It works by exchanging whole cells, so the board holds the same cells afterwards with
 * their labels, pictures and turns. The tests compare copies of the board from before and after:
 * over many seeds for what may change at all, with one scripted draw for a single exchange, and
 * for requests that must change nothing.
 */
#include <gtest/gtest.h>

#include "editor/generator/model/KindRelocation.h"
#include "platform/log/Log.h"
#include "tests/editor/model/ModelFixture.h"

namespace {

MapXML_Schema RelocationRow(BoardFamily family, int total) {
    return {.Stage = model_test::StageOf(family), .LineCount = 10, .Blank = 20, .Default = 30, .Triangle = 12,
            .Item = 10, .BrickItem = 10, .DefaultHpBonus = 5, .DefaultFix = 4, .TriangleFix = 4, .Total = total};
}

}  // namespace

TEST(KindRelocation, EveryCellIsKeptWhereverItMoves) {
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        const int cells = ColumnsOf(family) * 10;
        for (int kind : {cell_code::kTriangle, cell_code::kLineDamageItem, cell_code::kBomb}) {
            int boardsChanged = 0;
            for (int total : {cells, cells / 2}) {  // half: the row's cells run out halfway
                for (std::uint64_t seed = 1; seed <= 15; ++seed) {
                    // The board is filled 14 lines high while the row covers 10, so there are
                    // cells above the stage that a wrong limit would disturb.
                    EditorSession session = model_test::SessionWithRow(RelocationRow(family, total), 14);
                    session.board.SetFamily(family);
                    model_test::FillBoard(session.board, 14, seed);
                    const auto before = model_test::CellsOf(session.board);
                    SeededEditorRandom random(seed * 7);
                    session.random = &random;

                    ChangeBlock(session, kind);
                    ASSERT_FALSE(session.statusFailed) << session.status;
                    const auto after = model_test::CellsOf(session.board);
                    const std::string where = "kind " + std::to_string(kind) + " seed " + std::to_string(seed);
                    // Sorting takes the places out of the comparison: a cell that was lost, copied
                    // or altered on the way still shows up as a difference.
                    EXPECT_EQ(model_test::Sorted(after), model_test::Sorted(before)) << where;
                    // Only the relocated kind moves, and nothing above the stage's lines.
                    for (std::size_t i = 0; i < before.size(); ++i) {
                        if (before[i] == after[i]) continue;
                        EXPECT_TRUE(before[i].code == kind || after[i].code == kind) << where << " cell " << i;
                        EXPECT_LT(static_cast<int>(i), cells) << where;
                    }
                    if (before != after) ++boardsChanged;
                }
            }
            // A single run may happen to leave the board as it was, so a change is asked for only
            // once over the 30 boards of a kind.
            EXPECT_GT(boardsChanged, 0) << "kind " << kind;
        }
    }
}

// The weights add up to 980, and 900 lies past the 800 of the plain bricks, so it falls to the
// triangle.
TEST(KindRelocation, ADrawnTriangleBringsTheNextTriangleToItsCell) {
    // One line: plain bricks "11".."18" and a triangle "19" at column 9. The first cell draws the
    // triangle (weights: plain 800, triangle (75 + 105) x 1 = 180; r = 900), every other cell a plain.
    const MapXML_Schema row{.Stage = 151, .LineCount = 1, .Default = 8, .Triangle = 1, .Total = 9};
    EditorSession session = model_test::SessionWithRow(row, 12);
    for (int column = 1; column <= 9; ++column) {
        EditorCell& cell = session.board.Cell(1, column);
        cell.pictureShown = cell.labelShown = true;
        cell.label = std::to_string(10 + column);
        cell.code = column == 9 ? cell_code::kTriangle : cell_code::kPlain;
        cell.picture = column == 9 ? "brick_5_1" : "brick_1";
        cell.turn = column == 9 ? 90 : 0;
    }
    // One value is enough: once the script has run out, the remaining draws come out as plain
    // bricks.
    ScriptedEditorRandom random{900.0};
    session.random = &random;
    ChangeBlock(session, cell_code::kTriangle);

    // The two cells trade places whole: the triangle brings its label and turn to column 1, and
    // brick "11" goes to column 9 where the triangle stood. Columns 2 to 8 keep their cells, since
    // a plain brick drawn on a plain one moves nothing.
    const EditorCell& first = session.board.Cell(1, 1);
    EXPECT_EQ(first.code, cell_code::kTriangle);
    EXPECT_EQ(first.label, "19");
    EXPECT_EQ(first.turn, 90);
    EXPECT_EQ(session.board.Cell(1, 9).label, "11");
    EXPECT_EQ(session.board.Cell(1, 9).code, cell_code::kPlain);
    for (int column = 2; column <= 8; ++column) EXPECT_EQ(session.board.Cell(1, column).label, std::to_string(10 + column));
}

TEST(KindRelocation, ButtonsWithNothingToMoveLeaveTheBoardAlone) {
    struct Case {
        const char* name;
        int kind;
        // Also stands for the expected message. The two cases with items ask for kinds that cannot
        // be relocated, which is logged; the third asks for one that can, on a board that has
        // none, and that stays silent.
        bool itemsOnBoard;
    };
    const Case cases[] = {
        {"doubled bricks", cell_code::kPlainDoubled, true},
        {"turn bricks", cell_code::kTurn, true},
        {"items on a board without items", cell_code::kLineDamageItem, false},
    };
    for (const Case& c : cases) {
        EditorSession session = model_test::SessionWithRow(RelocationRow(BoardFamily::Nine, 90), 12);
        model_test::FillBoard(session.board, 12, 3);
        if (!c.itemsOnBoard) {
            for (int line = 1; line <= 12; ++line) {
                for (int column = 1; column <= 9; ++column) {
                    EditorCell& cell = session.board.Cell(line, column);
                    // Only the code changes here and the item's picture stays, which is enough
                    // because the code decides what kind a cell is.
                    if (cell.code == cell_code::kLineDamageItem) cell.code = cell_code::kPlain;
                }
            }
        }
        const auto before = model_test::CellsOf(session.board);
        SeededEditorRandom random(5);
        session.random = &random;
        logging::Capture log;
        ChangeBlock(session, c.kind);
        EXPECT_EQ(model_test::CellsOf(session.board), before) << c.name;
        EXPECT_EQ(log.Contains("nothing to relocate"), c.itemsOnBoard) << c.name;
    }
}
