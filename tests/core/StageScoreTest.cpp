#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/stages/StageFile.h"
#include "core/stages/StageScore.h"
#include "core/stages/StageSummary.h"
#include "platform/log/Log.h"

namespace {

TEST(StageScoreThresholds, SinglePrecisionTable) {
    struct Case {
        const char* name;
        int stage;
        MapXML_Score_Schema row;  // Stage, Total, Blank, LineCount
        StarThresholds expected;  // a, b
    };
    const Case cases[] = {
        {"worked example, odd stage", 1, {1, 27, 7, 3}, {785, 1190}},
        {"worked example, even stage", 2, {2, 27, 7, 3}, {693, 1050}},
        {"one brick on one line, odd", 3, {3, 9, 8, 1}, {11, 17}},
        {"one brick on one line, even", 4, {4, 9, 8, 1}, {9, 15}},
        {"no bricks", 5, {5, 18, 18, 2}, {0, 0}},
        {"more blanks than cells", 6, {6, 9, 12, 1}, {0, 0}},
        {"no lines", 7, {7, 27, 7, 0}, {0, 0}},
        // per = 5 * 4 * 5 / 3 = 33 (truncated); 33 * 1.7f = 56.1 -> 56; 56 * 0.66f = 36.96 -> 36
        {"per truncated before the factor", 9, {9, 27, 23, 3}, {36, 56}},
        // 270 bricks on 30 lines: per = 12195; 12195 * 1.5f = 18292.5 -> 18292; * 0.66f = 12072.72 -> 12072
        {"a full 30-line stage, even", 40, {40, 270, 0, 30}, {12072, 18292}},
        // A damaged row: base = 5 * 30000 * 30001 = 4500150000 needs more than 32 bits; per = 150005.
        // 150005 * 1.7f = 255008.5 -> 255008; * 0.66f = 168305.28 -> 168305
        {"damaged: base beyond 32 bits, odd", 11, {11, 30000, 0, 30000}, {168305, 255008}},
        // 150005 * 1.5f = 225007.5 -> 225007; * 0.66f = 148504.62 -> 148504
        {"damaged: base beyond 32 bits, even", 12, {12, 30000, 0, 30000}, {148504, 225007}},
        // per = 4500150000 and 5 * n * (n + 1) beyond 64 bits: the second threshold stops at the
        // largest int, and the first is 0.66f of it: 2147483648.0f * 0.66f = 1417339264.
        {"damaged: per beyond an int", 13, {13, 30000, 0, 1}, {1417339264, 2147483647}},
        {"damaged: base beyond 64 bits", 15, {15, 2147483647, -2147483647 - 1, 1}, {1417339264, 2147483647}},
        {"damaged: the first brick count whose base passes 64 bits", 17, {17, 1358187913, 0, 1},
         {1417339264, 2147483647}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageScore::ComputeThresholds(c.stage, c.row), c.expected) << c.name;
    }
}

struct SummaryFiles {
    std::map<std::string, std::string> files;
    TextResourceLoader Loader() const {
        return [this](const std::string& path) -> std::optional<std::string> {
            const auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
    }
};

TEST(StageScore, LookupsBeforeAndAfterInitialize) {
    SummaryFiles summaries;
    summaries.files["map_9/maps"] = "1,27,7,3\r\n3,9,8,1\r\n";
    summaries.files["map_11/maps"] = "2,27,7,3\r\n";
    StageScore score(summaries.Loader());
    logging::Capture capture;

    EXPECT_EQ(score.GetScore(1), "0,0");
    score.Initialize();
    const struct {
        int stage;
        const char* score;
        int lines;
    } rows[] = {
        {1, "785,1190", 3}, {2, "693,1050", 3}, {3, "11,17", 1},
        {600000, "2000,3000", 70},  // special stages, whatever the summaries hold
        {500000, "0,0", 0},         // the boundary itself is an ordinary number without a row
        {4, "0,0", 0},              // a stage without a row
        {0, "0,0", 0},
        {12001, "0,0", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(score.GetScore(row.stage), row.score) << row.stage;
        EXPECT_EQ(score.GetStageLine(row.stage), row.lines) << row.stage;
    }
    EXPECT_TRUE(capture.Contains("no row for 11997 of 12000 stages (the first is 4)"));
    EXPECT_TRUE(capture.Contains("stage 4 has no summary row"));
    EXPECT_TRUE(capture.Contains("stage 12001 has no thresholds"));
}

TEST(StageScore, ReadsEachSummaryOnItsOwnAndKeepsTheFirstRowOfAStage) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::vector<MapXML_Score_Schema> rows;  // in reading order
        const char* score3;
        const char* logged;
    };
    const Case cases[] = {
        {"rows split over both files, any order",
         {{"map_9/maps", "5,9,8,1\n3,27,7,3\n"}, {"map_11/maps", "2,9,8,1"}},
         {{5, 9, 8, 1}, {3, 27, 7, 3}, {2, 9, 8, 1}}, "785,1190", ""},
        {"missing map_9/maps: map_11/maps is still read", {{"map_11/maps", "3,27,7,3\r\n"}}, {{3, 27, 7, 3}},
         "785,1190", "map_9/maps not found"},
        {"missing map_11/maps keeps the rows of map_9/maps", {{"map_9/maps", "3,27,7,3"}}, {{3, 27, 7, 3}}, "785,1190",
         "map_11/maps not found"},
        {"a duplicate keeps the first row", {{"map_9/maps", "3,27,7,3\r\n3,9,8,1\r\n"}, {"map_11/maps", "3,18,17,2\r\n"}},
         {{3, 27, 7, 3}, {3, 9, 8, 1}, {3, 18, 17, 2}}, "785,1190", "stage 3 has a second row"},
    };
    for (const auto& c : cases) {
        SummaryFiles summaries{c.files};
        StageScore score(summaries.Loader());
        logging::Capture capture;
        score.Initialize();
        EXPECT_EQ(score.Rows(), c.rows) << c.name;
        EXPECT_EQ(score.GetScore(3), c.score3) << c.name;
        if (*c.logged) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
        }
    }
}

TEST(StageSummaryParse, RecordsSeparatedByLineFeedsAndBlanks) {
    logging::Capture capture;
    const auto rows = StageSummary::Parse(
        "Stage,Total,Blank,LineCount\r\n"      // a heading of four fields that are no numbers
        "1,27,7,3\r\n"                         // CR LF
        "2,9,8,1 3,18,10,2\n"                  // two records on a line
        "\n"                                   // empty piece
        "count 4,9,8,1  5,9,8,1\t\n"           // a word, a doubled blank, a tab before the line end
        "6,9,8 7,9,8,1,0 8,9,x,1 9,9,8,1\r\n"  // three fields, five fields, a bad field: skipped
        "-2,9,8,1\r\n",
        "map_9/maps");
    const std::vector<MapXML_Score_Schema> expected{{1, 27, 7, 3}, {2, 9, 8, 1}, {3, 18, 10, 2}, {4, 9, 8, 1},
                                                    {5, 9, 8, 1},  {9, 9, 8, 1}, {-2, 9, 8, 1}};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(capture.Contains("map_9/maps: record \"8,9,x,1\" skipped, \"x\" is not a whole number"));
    EXPECT_TRUE(capture.Contains("record \"Stage,Total,Blank,LineCount\" skipped"));
}

TEST(StageSummaryRow, CountsGroupsOfNineKindValuesInFileOrder) {
    struct Case {
        const char* name;
        const char* kindRows;  // top row first; hit points are not read
        MapXML_Score_Schema expected;
    };
    const Case cases[] = {
        {"9 columns, bricks on lines 1, 2 and 5",
         "0,0,0,0,6,0,0,0,0,\r\n0,0,0,0,0,0,0,0,0,\r\n0,0,0,0,0,0,0,0,0,\r\n1,101,0,0,0,0,0,0,0,\r\n"
         "0,0,0,0,0,0,0,0,25,\r\n",
         {4, 27, 24, 3}},
        {"items alone make no line", "101,102,103,104,105,0,0,0,0,\r\n16,0,0,0,0,0,0,0,0,\r\n", {4, 9, 8, 1}},
        // 22 values: groups 0..8 and 9..17 cut across the two lines; the last 4 (a brick among them) add nothing.
        {"11 columns: groups cut across lines",
         "0,0,0,0,0,0,0,0,0,0,1,\r\n1,1,0,0,0,0,0,0,0,0,1,\r\n", {4, 9, 6, 1}},
        {"a group whose brick sits on the second line", "0,0,0,0,0,0,0,0,0,0,0,\r\n0,0,0,0,0,1,0,0,0,0,0,\r\n",
         {4, 9, 8, 1}},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("[data]\r\n") + c.kindRows + "[data]\r\n";
        const StageFileParse parse = StageFile::Parse(text);
        ASSERT_TRUE(parse.succeeded) << c.name;
        EXPECT_EQ(StageSummary::RowOfStage(4, parse.cells), c.expected) << c.name;
    }
    EXPECT_EQ(StageSummary::FormatRow({17, 27, 7, 3}), "17,27,7,3\r\n");
}

}  // namespace
