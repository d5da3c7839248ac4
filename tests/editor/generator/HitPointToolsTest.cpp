/*
 * Tests for the tools that rewrite hit point labels on a finished board, line by line or by a
 * typed factor. The board tests paint a few cells, run one tool on the session and read back the
 * labels, and for the factor also the failure flag. The scripts are empty, as no expected value
 * here rests on a draw.
 */
#include <gtest/gtest.h>

#include "GeneratorFixture.h"
#include "editor/generator/HitPointTools.h"

namespace {

using namespace generator_test;

TEST(HitPointTools, LineResetBaseFollowsTheStageBandAndLastDigit) {
    // The last digit adds to a start that rises with the stage: an ending of 0 adds nothing, an
    // ending of 1 adds 6. Stage 50 gives 30, while 51 gives 38 + 6 = 44.
    const std::pair<int, int> cases[] = {{1, 36},   {50, 30},  {51, 44},  {100, 38}, {123, 50}, {128, 53},
                                         {300, 46}, {301, 60}, {500, 54}, {840, 62}, {841, 76}, {960, 70},
                                         {961, 84}, {964, 80}, {965, 81}, {967, 83}, {12000, 78}};
    for (auto [stage, base] : cases) {
        EXPECT_EQ(ResetLineBase(stage), base) << stage;
    }
}

TEST(HitPointTools, LineResetRenumbersTheTenLowestLinesAboveTen) {
    GeneratorSession run(MapXML_Schema{.Stage = 123}, Script({}));
    EditorBoard& board = run.session.board;
    for (int line = 1; line <= 11; ++line) Paint(board, line, 1, cell_code::kPlain, "brick_1", 0, "500");
    Paint(board, 1, 2, cell_code::kPlain, "brick_1", 0, "10");
    Paint(board, 1, 3, cell_code::kPlain, "brick_1", 0, "99").pictureShown = false;
    Paint(board, 1, 4, cell_code::kPlain, "brick_1", 0, "x");
    EditorCell& green = Paint(board, 3, 2, cell_code::kPlainDoubled, "brick_8", 0, "80");
    green.labelGreen = true;

    createstage_changenum(run.session);
    for (int line = 1; line <= 10; ++line) {
        EXPECT_EQ(board.Cell(line, 1).label, std::to_string(49 + line));
    }
    EXPECT_EQ(board.Cell(11, 1).label, "500");
    EXPECT_EQ(board.Cell(1, 2).label, "10");
    EXPECT_EQ(board.Cell(1, 3).label, "99");
    EXPECT_EQ(board.Cell(1, 4).label, "x");
    EXPECT_EQ(board.Cell(3, 2).label, "52");
    EXPECT_TRUE(board.Cell(3, 2).labelGreen);
    EXPECT_EQ(board.Cell(3, 2).code, cell_code::kPlainDoubled);
    EXPECT_EQ(run.session.selectedLabel, "ResetLine");
}

TEST(HitPointTools, FactorScalesLabelsAboveFiveRoundingHalvesToEven) {
    struct Case {
        const char* factor;
        const char* before;
        const char* after;
    };
    // 7 x 1.5 = 10.5 goes to 10 and 9 x 1.5 = 13.5 to 14. The result is held between 1 and the
    // largest int: 20 x 0.01 = 0.2 ends as 1.
    const Case cases[] = {
        {"1.5", "7", "10"},  {"1.5", "9", "14"},   {"1.5", "5", "5"},      {"1.5", "6", "9"},
        {" 2 ", "100", "200"}, {"0.01", "20", "1"}, {"1.0", "x", "x"},     {"0.5", "-8", "-8"},
        {"1000000", "100000", "2147483647"},
    };
    for (const Case& test : cases) {
        GeneratorSession run(MapXML_Schema{.Stage = 101}, Script({}));
        Paint(run.session.board, 60, 9, cell_code::kPlain, "brick_1", 0, test.before);
        run.session.fileName_percent = test.factor;
        ChangeHPBlock_Percent(run.session);
        EXPECT_EQ(run.session.board.Cell(60, 9).label, test.after) << test.factor << " x " << test.before;
        EXPECT_FALSE(run.session.statusFailed);
    }
}

TEST(HitPointTools, FactorRefusesAnythingButAPlainNumberAboveZero) {
    // Several of these, such as nan, 1e3 and 0x1p3, are numbers to strtod, so the tool has to be
    // stricter than that before it touches a label.
    for (const char* typed : {"", "abc", "nan", "inf", "-1", "+1.5", "0", "0.0", "1e3", "0x1p3", "1.2.3", "1,5", "."}) {
        GeneratorSession run(MapXML_Schema{.Stage = 101}, Script({}));
        Paint(run.session.board, 1, 1, cell_code::kPlain, "brick_1", 0, "40");
        run.session.fileName_percent = typed;
        ChangeHPBlock_Percent(run.session);
        EXPECT_EQ(run.session.board.Cell(1, 1).label, "40") << typed;
        EXPECT_TRUE(run.session.statusFailed) << typed;
    }
}

}  // namespace
