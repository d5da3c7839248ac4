/*
 * Tests the passes that deal triangles, bombs, items and bonus bricks into a board, and the redraw
 * that clears a kind before it is dealt again. Scripted draws pin single decisions: the first
 * draws set the quotas, the following ones are spent on empty cells in turn. Seeded runs then
 * check the totals on both boards. The passes share the session's board, so a later pass finds
 * only the cells that earlier ones left empty, and the order of calls decides who goes short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GeneratorFixture.h"
#include "editor/generator/BoardRedraw.h"
#include "editor/generator/GeneratorPasses.h"

namespace {

using namespace generator_test;

// Column 3 starts with a triangle of an earlier run. The pass empties it first and then deals to
// it like to other empty cells, which is why the first draw after the quotas, 299, belongs to
// column 3.
TEST(DealPasses, TrianglesReplaceTheirOwnAndKeepEverythingElse) {
    const MapXML_Schema row{.Stage = 101, .LineCount = 1, .Triangle = 3, .Total = 9};
    // 299 leaves column 3 empty while 200 fills column 4, so b is not fixed for the pass: it is
    // above 2 at the first cell and exactly 2 at the second.
    GeneratorSession run(row, Script({
        0, 2500, 7500,  // quotas: one at 0, one at 270, one that counts nowhere
        299,            // column 3: below b x 100 stays empty
        200,            // column 4: exactly b x 100 already places (turn 0)
        399,            // column 5: above every quota: turn 90
        250,            // column 6: turn 270; none left for columns 7 to 9
    }));
    EditorBoard& board = run.session.board;
    Paint(board, 1, 1, cell_code::kPlain, "brick_1", 0, "77").labelGreen = true;
    Paint(board, 1, 2, cell_code::kFixedTriangle, "brick_lock_6_1", 90, "12");
    Paint(board, 1, 3, cell_code::kTriangle, "brick_5_1", 180, "40");  // an earlier run's triangle
    createfile_xml_triangleblock(run.session);

    // One letter a column from the left: P plain, f fixed triangle, T triangle, a dot for empty.
    EXPECT_EQ(Codes(board, 1), "Pf.TTT...");
    EXPECT_EQ(board.Cell(1, 1).label, "77");
    EXPECT_TRUE(board.Cell(1, 1).labelGreen);
    EXPECT_EQ(board.Cell(1, 2).turn, 90);  // a fixed triangle keeps its kind
    EXPECT_EQ(board.Cell(1, 2).label, "12");
    // The label's last digit goes with the turn: 1 for 0, 2 for 270 and 4 for 90.
    const std::vector<std::pair<int, std::string>> placed = {{0, "51"}, {90, "54"}, {270, "52"}};
    for (int column = 4; column <= 6; ++column) {
        const EditorCell& cell = board.Cell(1, column);
        EXPECT_EQ(cell.picture, "brick_5_1");
        EXPECT_EQ(std::make_pair(cell.turn, cell.label), placed[static_cast<std::size_t>(column - 4)]) << column;
    }
    for (int column : {3, 7, 8, 9}) {
        EXPECT_FALSE(board.Cell(1, column).pictureShown) << column;
    }
}

TEST(DealPasses, BombAndItemNumbersFollowTheQuotas) {
    // Quotas one each; the first empty cell's draw r out of n x 100 = 500 with b = 1.
    struct Case {
        int r;
        int number;  // 0: stays empty
    };
    // With quotas of one, every number owns a band 100 wide after the empty band 0 to 99, and the
    // cases sit at the band edges: 199 / 100 gives 1, 200 / 100 gives 2.
    const Case cases[] = {{99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {400, 4}, {499, 4}};
    const char* bombs[] = {"brick_item_A_3", "brick_item_A_2", "brick_item_A_5", "brick_item_A_4"};
    const char* items[] = {"brick_item_B_3", "brick_item_B_2", "brick_item_B_5", "brick_item_B_4"};
    for (bool bomb : {true, false}) {
        for (const Case& test : cases) {
            MapXML_Schema row{.Stage = 101, .LineCount = 1, .Total = 9};
            (bomb ? row.BrickItem : row.Item) = 4;
            // Four quota draws, one for each bomb or item asked for, come before the cell's own
            // draw; 2499 and 2500 fall on different sides of a quota limit, as do 7499 and 7500.
            GeneratorSession run(row, Script({2499, 2500, 7499, 7500, static_cast<double>(test.r)}));
            bomb ? createfile_xml_blockitemblock(run.session) : createfile_xml_itemblock(run.session);
            const EditorCell& cell = run.session.board.Cell(1, 1);
            if (test.number == 0) {
                EXPECT_EQ(cell.code, cell_code::kEmpty) << test.r;
                EXPECT_FALSE(cell.pictureShown);
                continue;
            }
            const auto index = static_cast<std::size_t>(test.number - 1);
            EXPECT_EQ(cell.code, bomb ? cell_code::kBomb : cell_code::kLineDamageItem) << test.r;
            EXPECT_EQ(cell.picture, bomb ? bombs[index] : items[index]) << test.r;
            EXPECT_EQ(cell.labelShown, bomb);
            EXPECT_EQ(cell.width, bomb ? 74.0f : 44.0f);
            if (bomb) {
                EXPECT_EQ(cell.label, "5" + std::to_string(test.number));
            }
        }
    }
}

TEST(DealPasses, RedrawShowsEveryCodeAgainAndTurnsTheGivenOneEmpty) {
    GeneratorSession run(MapXML_Schema{.Stage = 102, .LineCount = 2, .Total = 22}, Script({}));
    EditorBoard& board = run.session.board;
    board.SetFamily(BoardFamily::Eleven);
    struct Case {
        int code;
        const char* picture;  // as painted
        int turn;
        // Some codes bring their own picture, such as "brick_1" for a doubled plain brick painted
        // as "brick_2"; others keep the painted one.
        const char* drawn;    // picture after the redraw; nullptr: empty
        bool labelShown;
        float size;
    };
    const Case cases[] = {
        {cell_code::kPlain, "brick_8", 0, "brick_8", true, 60},
        {cell_code::kPlainDoubled, "brick_2", 0, "brick_1", true, 60},
        {cell_code::kTriangle, "brick_8_1", 180, "brick_8_1", true, 60},
        {cell_code::kLineDamageItem, "brick_item_B_2", 0, "brick_item_B_2", false, 44},
        {cell_code::kBomb, "brick_item_A_5", 0, "brick_item_A_5", true, 60},
        {cell_code::kTurn, "x", 0, "tool_brick_turn_3", true, 60},
        {cell_code::kTurnFixedClose, "x", 0, "tool_brick_turn_2", true, 60},
        {cell_code::kFixedTriangle, "brick_lock_6_1", 270, "brick_lock_6_1", true, 60},
        {cell_code::kSolidTriangle, "brick_lock_0_1", 90, "brick_lock_0_1", false, 60},
        {cell_code::kPlusItem, "item_plus1", 0, "item_plus1", false, 44},
        {cell_code::kBonus, "brick_2", 0, nullptr, false, 60},  // the pass's own kind
    };
    for (int column = 1; column <= 11; ++column) {
        const Case& test = cases[column - 1];
        Paint(board, 2, column, test.code, test.picture, test.turn, std::to_string(column)).labelGreen = column <= 2;
    }
    Paint(board, 3, 1, cell_code::kPlain, "brick_1");  // above the row's lines
    std::vector<ChangeBlockData> records;
    EXPECT_EQ(ReSetCurrentScreen(board, 2, records, cell_code::kBonus), 12);
    // One record for each cell of the two lines, empty or not: 2 x 11.
    EXPECT_EQ(records.size(), 22u);
    for (int column = 1; column <= 11; ++column) {
        const Case& test = cases[column - 1];
        const EditorCell& cell = board.Cell(2, column);
        // Checked for the emptied cell too: its label text stays, though its picture is hidden.
        EXPECT_EQ(cell.label, std::to_string(column));
        if (!test.drawn) {
            EXPECT_EQ(cell.code, cell_code::kEmpty);
            EXPECT_FALSE(cell.pictureShown);
            continue;
        }
        EXPECT_EQ(cell.code, test.code) << column;
        EXPECT_TRUE(cell.pictureShown);
        EXPECT_EQ(cell.picture, test.drawn) << column;
        EXPECT_EQ(cell.turn, test.turn) << column;
        EXPECT_EQ(cell.labelShown, test.labelShown) << column;
        EXPECT_EQ(cell.width, test.size) << column;
        EXPECT_EQ(cell.labelGreen, column <= 2) << column;
    }
    EXPECT_FALSE(board.Cell(3, 1).pictureShown);
}

// Counts of each code over the row's lines.
std::map<int, int> CodeCounts(const EditorBoard& board, int lines) {
    std::map<int, int> counts;
    for (int line = 1; line <= lines; ++line) {
        // Codes that do not occur get no entry, so callers cannot count on a zero being there.
        for (int column = 1; column <= board.Columns(); ++column) ++counts[board.Cell(line, column).code];
    }
    return counts;
}

TEST(DealPasses, PlaceTheirCountsWithoutAddingUpOverSeeds) {
    for (int stage : {101, 102}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const int lines = 10 + static_cast<int>(seed % 10);
            const int cells = lines * (stage % 2 == 1 ? 9 : 11);
            const MapXML_Schema row{.Stage = stage, .LineCount = lines, .Default = cells / 2,
                                    .Triangle = static_cast<int>(seed % 9), .Item = static_cast<int>(seed % 4),
                                    .BrickItem = static_cast<int>(seed % 5), .DefaultHpBonus = static_cast<int>(seed % 6),
                                    .DefaultFix = 2, .TriangleFix = 1, .Total = cells};
            GeneratorSession run(row, std::make_unique<SeededEditorRandom>(seed));
            ASSERT_TRUE(createfile_xml_defaultblock(run.session));
            const std::map<int, int> before = CodeCounts(run.session.board, lines);
            createfile_xml_triangleblock(run.session);
            // The second run takes back the first one's triangles before dealing; otherwise up to
            // twice `row.Triangle` could stand on the board.
            createfile_xml_triangleblock(run.session);
            createfile_xml_blockitemblock(run.session);
            createfile_xml_itemblock(run.session);
            createfile_xml_bonusblock(run.session);
            // Not const, because `[]` has to add a zero for a kind that was not dealt.
            std::map<int, int> after = CodeCounts(run.session.board, lines);
            const int empties = before.at(cell_code::kEmpty);
            EXPECT_EQ(after[cell_code::kTriangle], std::min(row.Triangle, empties)) << seed;
            // Bombs are dealt after the triangles into what is left: with 10 empty cells and 8
            // triangles, a row asking for 4 bombs would get 2.
            EXPECT_EQ(after[cell_code::kBomb], std::min(row.BrickItem, empties - after[cell_code::kTriangle])) << seed;
            for (int kept : {cell_code::kPlain, cell_code::kFixedPlain, cell_code::kFixedTriangle}) {
                EXPECT_EQ(after[kept], before.count(kept) ? before.at(kept) : 0) << seed << " code " << kept;
            }
            EXPECT_LE(after[cell_code::kBonus], row.DefaultHpBonus);
        }
    }
}

}  // namespace
