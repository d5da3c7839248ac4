// The stage batch: the same table gives the same bytes, every stage the build made passes the
// game's checks with its bottom lines free of moving bricks, the fixed blocks of the table's rows
// appear, and the checks name each fault they refuse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/stages/StageFile.h"
#include "editor/batch/StageBatch.h"

namespace {

SampleTable CommittedTable() {
    SampleTable table;
    EXPECT_TRUE(table.LoadFile(std::string(QELVO_ASSETS_DIR) + "/maptoolxml/map_9.xml"));
    return table;
}

// Stages across the whole run, both boards.
std::vector<int> SampledStages() {
    std::vector<int> stages;
    for (int stage = 101; stage <= 12000; stage += 37) stages.push_back(stage);
    stages.push_back(12000);
    return stages;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string joined;
    for (const std::string& problem : problems) joined += problem + "; ";
    return joined;
}

TEST(StageBatchTest, EveryStageTheBuildMadeIsMadeAgainToTheByteAndPassesTheChecks) {
    // The build's run and this one: the same table gives the same bytes for all 11,900 stages.
    StageBatch batch(CommittedTable());
    const std::filesystem::path folder(QELVO_GENERATED_ASSETS_DIR);
    int checked = 0;
    for (int stage = 101; stage <= 12000; ++stage) {
        const bool nine = stage % 2 == 1;
        const std::filesystem::path file = folder / (nine ? "map_9" : "map_11") / std::to_string(stage);
        const std::string built = ReadFile(file);
        const std::vector<std::string> problems = StageBatch::Check(built, nine ? BoardFamily::Nine : BoardFamily::Eleven);
        EXPECT_TRUE(problems.empty()) << file << ": " << Joined(problems);
        const MadeStage again = batch.Make(stage);
        EXPECT_FALSE(built.empty()) << file;
        EXPECT_EQ(again.text, built) << file;
        ++checked;
    }
    EXPECT_EQ(checked, 11900);
}

TEST(StageBatchTest, TheTablesFixedBlocksAppear) {
    // Rows from a middling difficulty on ask for fixed blocks; the generator puts them on the three
    // bottom lines, which the batch keeps (it clears only the moving bricks there).
    StageBatch batch(CommittedTable());
    int withFixedBlocks = 0;
    for (const int stage : SampledStages()) {
        const StageFileParse parse = StageFile::Parse(batch.Make(stage).text);
        ASSERT_TRUE(parse.succeeded) << stage;
        for (const StateIn& cell : parse.cells) {
            if (IsFixedBlock(cell.bricktype)) {
                ++withFixedBlocks;
                break;
            }
        }
    }
    EXPECT_GT(withFixedBlocks, static_cast<int>(SampledStages().size()) / 2);
}

// A 9-column stage text of eight lines, top line first, every other cell empty.
std::string NineColumnText(const std::vector<std::string>& kindLines, const std::vector<std::string>& hpLines) {
    std::string text = "[data]\r\n";
    for (const std::string& line : kindLines) text += line + "\r\n";
    text += "[data]\r\n";
    for (const std::string& line : hpLines) text += line + "\r\n";
    return text;
}

TEST(StageBatchTest, TheChecksNameWhatTheyRefuse) {
    const std::string empty = "0,0,0,0,0,0,0,0,0,";
    const std::string oneBrick = "1,0,0,0,0,0,0,0,0,";
    const std::string fixedBlock = "11,0,0,0,0,0,0,0,0,";
    const std::string hp = "20,0,0,0,0,0,0,0,0,";
    // Lines top first: index 7 is the bottom line.
    const auto lines = [&](int brickLine, const std::string& kind) {
        std::vector<std::string> kinds(8, empty), hps(8, empty);
        kinds[7 - (brickLine - 1)] = kind;
        hps[7 - (brickLine - 1)] = hp;
        return NineColumnText(kinds, hps);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* problem;  // nullptr: none
    };
    std::vector<std::string> tenLines(10, empty), tenHps(10, empty);
    tenLines[0] = fixedBlock;
    tenHps[0] = hp;
    const Case cases[] = {
        {"a brick above the free lines", lines(4, oneBrick), nullptr},
        {"a brick on the third line", lines(3, oneBrick), "a moving brick on the free bottom lines, at column 1, line 3"},
        {"a fixed block on the bottom line with a brick above", NineColumnText({empty, empty, empty, oneBrick, empty, empty, empty, fixedBlock},
                                                                              {empty, empty, empty, hp, empty, empty, empty, hp}),
         nullptr},
        {"a fixed block above the lines shown", NineColumnText(tenLines, tenHps), "a fixed block above the lines shown at the start, at column 1, line 10"},
        {"no brick at all", NineColumnText(std::vector<std::string>(8, empty), std::vector<std::string>(8, empty)), "no brick to clear"},
        {"too few lines", NineColumnText({oneBrick}, {hp}), "1 lines, fewer than the 8 the board shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = StageBatch::Check(c.text, BoardFamily::Nine);
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << Joined(problems);
        } else {
            EXPECT_NE(Joined(problems).find(c.problem), std::string::npos) << Joined(problems);
        }
    }
}

}  // namespace
