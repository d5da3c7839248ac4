/*
 * Tests for ChangeReverse, which swaps the left and right sides of a board in place. The lines it
 * covers come from the stage's row, or from a fixed limit when the stage has none. The tests check
 * that a second call undoes the first, where a single cell lands and how it is turned, and how far
 * up the mirroring goes.
 */
#include <gtest/gtest.h>

#include "editor/generator/model/BoardMirror.h"
#include "tests/editor/model/ModelFixture.h"

TEST(BoardMirror, MirroringTwiceGivesTheBoardBack) {
    for (BoardFamily family : {BoardFamily::Nine, BoardFamily::Eleven}) {
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            const MapXML_Schema row{.Stage = model_test::StageOf(family), .LineCount = 15};
            EditorSession session = model_test::SessionWithRow(row);
            session.board.SetFamily(family);
            model_test::FillBoard(session.board, 20, seed);
            const auto before = model_test::CellsOf(session.board);
            ChangeReverse(session);
            // Without this check a ChangeReverse that did nothing would pass, as the board would
            // equal its copy anyway.
            EXPECT_NE(model_test::CellsOf(session.board), before);
            ChangeReverse(session);
            EXPECT_EQ(model_test::CellsOf(session.board), before) << "seed " << seed;
        }
    }
}

TEST(BoardMirror, CellsChangeSidesAndTrianglesFaceTheOtherWay) {
    struct Case {
        int code;
        const char* picture;
        int column;
        int turn;
        int mirroredColumn;
        int mirroredTurn;
    };
    // On 9 columns, column c goes to 10 - c and a turn t becomes 270 - t, so 0 and 270 change
    // places, as do 90 and 180. Column 2 turned by 270 ends in column 8 turned by 0.
    const Case cases[] = {
        {4, "brick_5_1", 1, 0, 9, 270},        {4, "brick_5_1", 2, 270, 8, 0},
        {4, "brick_8_1", 3, 180, 7, 90},       {4, "brick_5_1", 4, 90, 6, 180},
        {16, "brick_lock_6_1", 6, 0, 4, 270},  {18, "brick_lock_0_1", 9, 90, 1, 180},
        {4, "brick_5_1", 5, 0, 5, 270},        // the middle column stays but faces the other way too
    };
    for (const Case& c : cases) {
        const MapXML_Schema row{.Stage = 151, .LineCount = 1};
        EditorSession session = model_test::SessionWithRow(row);
        session.board.ClearMap();
        EditorCell& cell = session.board.Cell(1, c.column);
        cell.code = c.code;
        cell.picture = c.picture;
        cell.turn = c.turn;
        cell.pictureShown = true;
        cell.label = "77";
        ChangeReverse(session);
        const EditorCell& mirrored = session.board.Cell(1, c.mirroredColumn);
        EXPECT_EQ(mirrored.code, c.code) << c.column;
        EXPECT_EQ(mirrored.picture, c.picture) << c.column;
        EXPECT_EQ(mirrored.label, "77") << c.column;
        EXPECT_EQ(mirrored.turn, c.mirroredTurn) << c.column;
    }
}

TEST(BoardMirror, WithoutARowThirtyLinesOrTheWholeShorterBoard) {
    struct Case {
        int boardLines;
        int lastMirroredLine;
    };
    // The limit is the smaller of 30 and the board's own line count, so a board of 20 lines is
    // mirrored whole and nothing past its end is touched.
    for (const Case c : {Case{60, 30}, Case{20, 20}}) {
        EditorSession session(c.boardLines);
        session.fileName = "99";  // stages up to 100 have no row
        session.board.ClearMap();
        for (int line = 1; line <= c.boardLines; ++line) session.board.Cell(line, 1).code = cell_code::kPlain;
        ChangeReverse(session);
        for (int line = 1; line <= c.boardLines; ++line) {
            const bool mirrored = line <= c.lastMirroredLine;
            // Only column 1 was filled, so a plain brick in column 9 shows that the line was
            // mirrored.
            EXPECT_EQ(session.board.Cell(line, 9).code == cell_code::kPlain, mirrored) << line;
        }
    }
}
