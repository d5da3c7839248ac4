/*
 * Tests for createfile_xml_model, which builds a whole stage from its table row so that the left
 * and right halves match. It clears the board, places the middle column and mirrored pairs until
 * the row's cells are used up, and labels the result. The first test checks the finished board
 * over many seeds, the second counts bricks for small totals, and the last covers a session
 * without a random source or without a row. A session needs its random set before the call.
 */
#include <gtest/gtest.h>

#include "editor/board/PictureTable.h"
#include "editor/generator/model/MirroredModel.h"
#include "editor/generator/model/ModelCellLook.h"
#include "tests/editor/model/ModelFixture.h"

namespace {

MapXML_Schema MixedRow(BoardFamily family) {
    const int width = ColumnsOf(family);
    // Total equals the full 12 lines, 108 cells on 9 columns and 132 on 11, so the walk is not cut
    // short by running out of cells.
    return {.Stage = model_test::StageOf(family), .LineCount = 12, .StartHp = 50, .StartHpBonus = 2, .Blank = 20,
            .Default = 40, .Triangle = 16, .Item = 8, .BrickItem = 6, .DefaultHpBonus = 6, .DefaultFix = 4,
            .TriangleFix = 4, .Total = width * 12};
}

// Maps the doubled look back to the plain one, so that two partners can be compared by kind of
// picture alone.
std::string Undoubled(const std::string& picture) {
    if (picture == "brick_8") return "brick_1";
    if (picture == "brick_8_1") return "brick_5_1";
    return picture;
}

}  // namespace

TEST(MirroredModel, EveryStageIsSymmetricAboutItsMiddleColumn) {
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        const MapXML_Schema row = MixedRow(family);
        const int width = ColumnsOf(family);
        // The middle column: (9 + 1) / 2 = 5, or (11 + 1) / 2 = 6 on the wide board. A cell there
        // is its own partner.
        const int axis = (width + 1) / 2;
        bool sawTurnedPair = false;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            EditorSession session = model_test::SessionWithRow(row);
            SeededEditorRandom random(seed);
            session.random = &random;
            createfile_xml_model(session);
            ASSERT_FALSE(session.statusFailed) << session.status;
            // The loops below address columns up to width, so the board must have the stage's
            // family before any cell is read.
            ASSERT_EQ(session.board.Family(), family);
            for (int line = 1; line <= session.board.LineCount(); ++line) {
                for (int column = 1; column <= width; ++column) {
                    const EditorCell& cell = session.board.Cell(line, column);
                    const EditorCell& partner = session.board.Cell(line, width + 1 - column);
                    const std::string where = "seed " + std::to_string(seed) + " line " + std::to_string(line) +
                                              " column " + std::to_string(column);
                    EXPECT_EQ(cell.code, partner.code) << where;
                    // The curve doubles the cells a bomb reaches, drawn cell by cell: a doubled
                    // picture may face a plain one of the same kind.
                    EXPECT_EQ(Undoubled(cell.picture), Undoubled(partner.picture)) << where;
                    EXPECT_EQ(cell.pictureShown, partner.pictureShown) << where;
                    // Off the middle a cell that has a facing must be matched by one facing the
                    // other way. In the middle, and for kinds without a facing, both turns have to
                    // be equal.
                    if (column != axis && model_look::HasFacing(cell.code)) {
                        EXPECT_EQ(partner.turn, model_look::MirrorTurn(cell.turn)) << where;
                        sawTurnedPair = true;
                    } else {
                        EXPECT_EQ(partner.turn, cell.turn) << where;
                    }
                    if (column == axis) {
                        // Mirroring swaps 0 with 270 and 90 with 180, so no turn maps to itself
                        // and a triangle here could never be symmetric.
                        EXPECT_NE(cell.code, cell_code::kTriangle) << where;
                    }
                    // Fixed bricks belong to the three lowest lines only.
                    if (line > 3) {
                        EXPECT_NE(cell.code, cell_code::kFixedPlain) << where;
                        EXPECT_NE(cell.code, cell_code::kFixedTriangle) << where;
                    }
                    // What the stage file gets: every shown cell is a kind the game knows.
                    if (cell.pictureShown) {
                        EXPECT_NE(RecordOf(cell, line, column).bricktype, BrickType::None) << where;
                    }
                    if (line > row.LineCount) {
                        EXPECT_FALSE(cell.pictureShown) << where;
                    }
                }
            }
        }
        // Makes sure the comparison of facings was reached at least once; otherwise it could pass
        // without having tested anything.
        EXPECT_TRUE(sawTurnedPair);
    }
}

TEST(MirroredModel, StopsOnceTheRowsCellsAreUsedUp) {
    struct Case {
        BoardFamily family;
        int lines;
        int total;
        int bricks;  // plain bricks the model places
    };
    // A pair is placed whole even when one cell is left. With Total 8 the middle column takes 3
    // and two pairs take 4, which leaves 1, so a third pair brings the count to 9.
    const Case cases[] = {
        {BoardFamily::Eleven, 3, 33, 33},  // every cell of the three lines
        {BoardFamily::Nine, 3, 7, 7},      // axis column (3), then two pairs
        {BoardFamily::Nine, 3, 8, 9},      // the last pair overdraws by one, then the walk stops
        {BoardFamily::Nine, 3, 0, 0},
    };
    for (const Case& c : cases) {
        // Default is the only kind given and is larger than each Total, so Total alone decides
        // where the placing ends.
        const MapXML_Schema row{.Stage = model_test::StageOf(c.family), .LineCount = c.lines, .Default = 99,
                                .Total = c.total};
        EditorSession session = model_test::SessionWithRow(row);
        ScriptedEditorRandom random;
        session.random = &random;
        createfile_xml_model(session);
        int bricks = 0;
        for (const EditorCell& cell : model_test::CellsOf(session.board)) {
            if (cell.pictureShown) {
                EXPECT_EQ(cell.code, cell_code::kPlain);
                ++bricks;
            }
        }
        EXPECT_EQ(bricks, c.bricks) << c.total;
    }
}

TEST(MirroredModel, WithoutARowTheBoardIsOnlyClearedAndWithoutRandomNothingChanges) {
    EditorSession session = model_test::SessionWithRow(MixedRow(BoardFamily::Nine));
    model_test::FillBoard(session.board, 5, 1);
    const auto filled = model_test::CellsOf(session.board);

    // The random source is checked before the board is cleared, so this refusal must leave the
    // filled board as it was.
    createfile_xml_model(session);  // no random source
    EXPECT_TRUE(session.statusFailed);
    EXPECT_EQ(model_test::CellsOf(session.board), filled);

    ScriptedEditorRandom random;
    session.random = &random;
    session.fileName = "153";  // no row
    // With a random source but no row the order is the other way round: the board is cleared first
    // and the call then fails, so the old stage does not stay on screen under the new name.
    createfile_xml_model(session);
    EXPECT_TRUE(session.statusFailed);
    for (const EditorCell& cell : model_test::CellsOf(session.board)) EXPECT_FALSE(cell.pictureShown);
}
