#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GeneratorFixture.h"
#include "editor/generator/LineHpCurve.h"
#include "editor/generator/ReachCells.h"

namespace {

using namespace generator_test;

TEST(LineHpCurve, FirstLineBands) {
    struct Case {
        int stage;
        int u;
        int hp;
    };
    // Draws run from 0 to 9999 and are not spread evenly in the lowest band: at stage 101 the
    // draws below 1500 share 50 to 54, and the rest share 55 to 59. The pairs 200/201, 400/401,
    // 500/501 and 650/651 pin the band edges.
    const Case cases[] = {
        {101, 0, 50},    {101, 299, 50},  {101, 300, 51},  {101, 1499, 54},  {101, 1500, 55}, {101, 9999, 59},
        {200, 9999, 59}, {201, 0, 60},    {400, 8300, 79}, {401, 0, 80},     {500, 9999, 89}, {501, 0, 90},
        {501, 1666, 91}, {650, 9999, 95}, {651, 0, 98},    {651, 9999, 103}, {12000, 8329, 102},
    };
    for (const Case& test : cases) {
        ScriptedEditorRandom random{static_cast<double>(test.u)};
        EXPECT_EQ(GetFirstHP(random, test.stage), test.hp) << test.stage << " at " << test.u;
    }
}

// The column must hold a number on each line read, since std::stoi throws on other text. Pick a
// column outside the reach of items when the line's own value is wanted.
std::vector<int> LineValues(const EditorBoard& board, int lines, int column) {
    std::vector<int> values;
    for (int line = 1; line <= lines; ++line) values.push_back(std::stoi(board.Cell(line, column).label));
    return values;
}

TEST(LineHpCurve, SevenLinesGrowEarlyThenByOnePercent) {
    const MapXML_Schema row{.Stage = 101, .LineCount = 7, .Total = 63};
    GeneratorSession run(row, Script({0, 9999, 0, 200, 0, 399, 0, 300, 0, 250, 0, 200, 0}));
    SetBlockHP(run.session, row, false);
    // Lines 5 and 6 still take the early growth; line 7 grows by 1.01.
    EXPECT_EQ(LineValues(run.session.board, 7, 1), (std::vector<int>{59, 61, 64, 66, 68, 70, 71}));
}

TEST(LineHpCurve, TwentyLinesDropToThePlateauOnceAndEndGently) {
    const MapXML_Schema row{.Stage = 101, .LineCount = 20, .StartHpBonus = 3, .Total = 180};
    // Each variant needs a new script, because a session takes ownership of its random and uses
    // the draws up.
    auto script = [] {
        return Script({0, 1500,                                  // line 1: 55
                       9701, 399, 8801, 200, 0, 300, 0, 250, 0, 399,  // lines 2-6; bonus 3 (floor), then 4
                       0, 0, 719, 0, 520, 0, 0, 600, 0, 700,     // lines 7-12: line 12 is the plateau
                       0, 7000, 0, 0, 650, 0, 0, 520,            // lines 13-15: line 15 drops to it
                       0, 0, 0, 0, 700, 0, 0, 600, 399,          // lines 16-18: line 18 takes 300..400
                       0, 0, 0, 0, 600});                        // lines 19-20: 1.01 each
    };
    struct Variant {
        bool reachDoubling;
        std::vector<int> values;  // the plateau creeps by 2 at a draw of 7000 with doubling, by 1 without
    };
    const Variant variants[] = {
        {false, {55, 58, 60, 62, 64, 67, 76, 82, 87, 99, 105, 113, 128, 137, 116, 132, 142, 148, 150, 152}},
        {true, {55, 58, 60, 62, 64, 67, 76, 82, 87, 99, 105, 113, 128, 137, 117, 133, 143, 149, 151, 153}},
    };
    for (const Variant& variant : variants) {
        GeneratorSession run(row, script());
        EditorBoard& board = run.session.board;
        Paint(board, 1, 2, cell_code::kPlainDoubled, "brick_1");
        Paint(board, 1, 3, cell_code::kTurn, "tool_brick_turn_3");
        Paint(board, 1, 4, cell_code::kTurnFixedClose, "tool_brick_turn_2");
        Paint(board, 1, 5, cell_code::kTriangle, "brick_8_1", 90);
        Paint(board, 2, 1, cell_code::kBonus, "brick_2");
        Paint(board, 3, 1, cell_code::kBonus, "brick_2");
        // The board has no bomb or item, so with doubling on there is nothing to strike and the
        // same script fits both variants.
        SetBlockHP(run.session, row, variant.reachDoubling);
        EXPECT_EQ(LineValues(board, 20, 9), variant.values) << variant.reachDoubling;
        EXPECT_EQ(board.Cell(1, 2).label, "110");
        EXPECT_TRUE(board.Cell(1, 2).labelGreen);
        EXPECT_EQ(board.Cell(1, 3).label, "27");
        EXPECT_EQ(board.Cell(1, 4).label, "54");
        EXPECT_EQ(board.Cell(1, 5).picture, "brick_5_1");  // no item in reach: the plain look again
        EXPECT_EQ(board.Cell(2, 1).label, "3");
        EXPECT_EQ(board.Cell(3, 1).label, "4");
        EXPECT_FALSE(board.Cell(3, 1).labelGreen);
    }
}

TEST(LineHpCurve, ThirdLineFromTheEndIsHeldBelowThreeTimesTheFirst) {
    // Every draw at its top: line 21 would reach 178, above 3 x 59, and grows by 1.01 instead.
    const MapXML_Schema row{.Stage = 101, .LineCount = 23, .Total = 207};
    auto random = std::make_unique<ScriptedEditorRandom>();
    // The 200 values are far more than 23 lines use up, so no draw falls past the end of the
    // script.
    for (int draw = 0; draw < 200; ++draw) random->Push(9999);
    GeneratorSession run(row, std::move(random));
    SetBlockHP(run.session, row, true);
    EXPECT_EQ(LineValues(run.session.board, 23, 1),
              (std::vector<int>{59, 62, 65, 68, 71, 74, 84, 91, 98, 111, 119, 128, 145, 156, 134, 152, 163, 140, 159,
                                171, 173, 175, 177}));
}

TEST(LineHpCurve, DoublesWhatBombsAndItemsStrikeOnlyWithReachDoubling) {
    const MapXML_Schema row{.Stage = 101, .LineCount = 3, .StartHpBonus = 2, .Total = 27};
    for (bool reachDoubling : {true, false}) {
        // The vertical bomb's neighbours: 5 of them, picked as above, left, right, below, below left.
        GeneratorSession run(row, reachDoubling ? Script({5, 0, 1, 2, 3, 4}) : Script({}));
        EditorBoard& board = run.session.board;
        for (int line = 1; line <= 3; ++line) Paint(board, line, 1, cell_code::kPlain, "brick_1");
        Paint(board, 2, 5, cell_code::kBomb, "brick_item_A_2");
        Paint(board, 2, 4, cell_code::kPlain, "brick_1");
        Paint(board, 2, 6, cell_code::kBonus, "brick_2");
        Paint(board, 1, 5, cell_code::kPlainDoubled, "brick_1");
        Paint(board, 1, 4, cell_code::kTriangle, "brick_5_1");
        Paint(board, 3, 5, cell_code::kBomb, "brick_item_A_4");
        Paint(board, 3, 9, cell_code::kLineDamageItem, "brick_item_B_3");  // strikes the rest of line 3
        Paint(board, 3, 2, cell_code::kPlain, "brick_1");
        SetBlockHP(run.session, row, reachDoubling);

        const std::vector<int> plain = LineValues(board, 3, 1);
        const int factor = reachDoubling ? 2 : 1;
        EXPECT_EQ(std::stoi(board.Cell(2, 4).label), factor * plain[1]);
        EXPECT_EQ(board.Cell(2, 4).picture, reachDoubling ? "brick_8" : "brick_1");
        EXPECT_EQ(board.Cell(2, 4).labelGreen, reachDoubling);
        EXPECT_EQ(std::stoi(board.Cell(1, 4).label), factor * plain[0]);
        EXPECT_EQ(board.Cell(1, 4).picture, reachDoubling ? "brick_8_1" : "brick_5_1");
        EXPECT_EQ(std::stoi(board.Cell(1, 5).label), 2 * factor * plain[0]);  // doubled cell in reach: 4 times
        EXPECT_EQ(board.Cell(2, 6).label, "2");                                 // bonus bricks never double
        // Bombs never double either: the bomb on line 3 shows the line's value, which the item
        // doubles everywhere else on the line.
        const int line3 = std::stoi(board.Cell(3, 5).label);
        EXPECT_EQ(plain[2], factor * line3);
        EXPECT_EQ(std::stoi(board.Cell(3, 2).label), factor * line3);
        EXPECT_EQ(std::stoi(board.Cell(2, 5).label), plain[1]);
    }
}

TEST(LineHpCurve, NeighboursAtTheEdgesOfTheWideBoard) {
    using Cells = std::vector<CellPlace>;
    struct Case {
        CellPlace place;
        Cells expected;
    };
    // At an edge the result is each neighbour that lies on the board, 3 at a corner and 5 along a
    // side. The comparison covers the order too, which matters because a drawn number picks a
    // neighbour by its place in a list.
    const Case cases[] = {
        {{1, 1}, {{1, 2}, {2, 1}, {2, 2}}},
        {{1, 11}, {{1, 10}, {2, 11}, {2, 10}}},
        {{1, 5}, {{1, 4}, {1, 6}, {2, 5}, {2, 4}, {2, 6}}},
        {{6, 1}, {{6, 2}, {5, 1}, {5, 2}}},
        {{6, 11}, {{6, 10}, {5, 11}, {5, 10}}},
        {{6, 5}, {{6, 4}, {6, 6}, {5, 5}, {5, 4}, {5, 6}}},
        {{3, 1}, {{4, 1}, {4, 2}, {3, 2}, {2, 1}, {2, 2}}},
        {{3, 11}, {{4, 11}, {4, 10}, {3, 10}, {2, 11}, {2, 10}}},
    };
    for (const Case& test : cases) {
        ScriptedEditorRandom random;
        EXPECT_EQ(StruckNeighbours(test.place, 6, 11, random), test.expected) << test.place.line << "," << test.place.column;
    }
    // A draw that keeps giving the same value still ends, with seven distinct cells.
    ScriptedEditorRandom same{7, 7, 7, 7, 7, 7, 7, 7};
    // The first 7 is the count, the other seven are picks. Place 7 is above right; each repeat
    // then moves on to the next free place, wrapping to 0 (above), 1 (left), 2 (right) and so on
    // up to 5. Place 6, above left, is the one left out.
    const Cells inner = StruckNeighbours({3, 5}, 6, 11, same);
    EXPECT_EQ(inner, (Cells{{4, 6}, {4, 5}, {3, 4}, {3, 6}, {2, 5}, {2, 4}, {2, 6}}));
}

TEST(LineHpCurve, RefusesRowsLongerThanTheBoard) {
    const MapXML_Schema row{.Stage = 101, .LineCount = 61, .Total = 100};
    GeneratorSession run(row, Script({}));
    Paint(run.session.board, 1, 1, cell_code::kPlain, "brick_1", 0, "7");
    // The length is checked before any label is written, so the painted 7 must survive the
    // refusal.
    SetBlockHP(run.session, row, true);
    EXPECT_TRUE(run.session.statusFailed);
    EXPECT_EQ(run.session.status, "Stage 101 fills 61 lines; the board has 60");
    EXPECT_EQ(run.session.board.Cell(1, 1).label, "7");
}

}  // namespace
