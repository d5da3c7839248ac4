/*
 * Checks the stage text format and the two layers that deliver it. A loader turns a resource path
 * into text, StageFile::Parse turns that text into cells or an error with its line, and
 * StageMapCache joins the two and keeps the first map read for an id. The cache tests run on files
 * held in memory, so they can count loads and change a file between reads. The loader test uses
 * real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include "core/stages/StageFile.h"
#include "core/stages/StageMapCache.h"
#include "platform/log/Log.h"

namespace {

// "x,y:kind/hp" for every cell in list order.
std::string Describe(const std::vector<StateIn>& cells) {
    std::string text;
    for (const auto& cell : cells) {
        if (!text.empty()) text += " ";
        // Coordinates are cast to int because std::to_string would print a float with six
        // decimals.
        text += std::to_string(static_cast<int>(cell.brickpos_x)) + "," + std::to_string(static_cast<int>(cell.brickpos_y)) +
                ":" + std::to_string(ToInt(cell.bricktype)) + "/" + std::to_string(cell.hp);
    }
    return text;
}

TEST(StageFileParse, AcceptedFilesAndRefusals) {
    struct Case {
        const char* name;
        std::string text;
        bool succeeded;
        std::string cells;   // when accepted
        int lineCount;       // when accepted
        int repairs;         // bricks given 1 hit point
        int errorLine;       // when refused
        const char* reason;  // fragment, when refused
    };
    // Text lists the top row first, cells the bottom row first. In the first case the last kind
    // row "16,1,Spread" pairs with the last hit-point row "0,5,0" and gives "0,0:16/0 1,0:1/5
    // 2,0:105/0". Blocks of unequal height are also matched from the bottom: with 4 kind rows and
    // 3 hit-point rows, the top row has no values and its brick gets 1.
    const Case cases[] = {
        {"three rows mixing names and numbers",
         "[data]\r\nNormal,0,Triangle_LT,\r\n 2 ,101,1,\r\n16,1,Spread,\r\n[data]\r\n9,0,8,\r\n7,0,6,\r\n0,5,0,\r\n",
         true, "0,0:16/0 1,0:1/5 2,0:105/0 0,1:2/7 1,1:101/0 2,1:1/6 0,2:1/9 1,2:0/0 2,2:4/8", 3, 0, 0, ""},
        {"blank lines do not shift rows",
         "\r\n[data]\r\n\r\n1,1,\r\n   \r\n1,0,\r\n[data]\r\n\r\n4,3,\r\n2,0,\r\n\r\n", true,
         "0,0:1/2 1,0:0/0 0,1:1/4 1,1:1/3", 2, 0, 0, ""},
        {"trailing and doubled commas", "[data]\r\n1,,0,,1,\r\n[data]\r\n3,0,,4\r\n", true, "0,0:1/3 1,0:0/0 2,0:1/4",
         1, 0, 0, ""},
        {"lines ending in LF alone", "[data]\n1,1,\n[data]\n5,6,\n", true, "0,0:1/5 1,0:1/6", 1, 0, 0, ""},
        {"the first line is skipped whatever it holds", "stage 7\r\n1,\r\n[data]\r\n2,\r\n", true, "0,0:1/2", 1, 0, 0,
         ""},
        {"short kind row and odd line count: 4 kind rows, 3 hit-point rows", "[data]\r\n1,\r\n1,1,\r\n1,\r\n1,0,1,\r\n[data]\r\n2,\r\n3,\r\n4,0,5,\r\n",
         true, "0,0:1/4 1,0:0/0 2,0:1/5 0,1:1/3 0,2:1/2 1,2:1/1 0,3:1/1", 3, 2, 0, ""},
        {"breakable bricks without hit points get 1; items, indestructible and unknown kinds keep 0",
         "[data]\r\n1,24,101,17,57,10,\r\n[data]\r\n0,-3,0,0,0,\r\n", true, "0,0:1/1 1,0:24/1 2,0:101/0 3,0:17/0 4,0:57/0 5,0:10/1",
         1, 3, 0, ""},
        {"no separator", "[data]\r\n1,1,\r\n5,5,\r\n", false, "", 0, 0, 3, "no \"[data]\""},
        {"no kind rows", "[data]\r\n[data]\r\n5,\r\n", false, "", 0, 0, 2, "no kind rows"},
        {"empty text", "", false, "", 0, 0, 1, "no \"[data]\""},
        {"bad kind text", "[data]\r\n1,Norma1,\r\n[data]\r\n1,1,\r\n", false, "", 0, 0, 2, "\"Norma1\""},
        {"kind name in the wrong case", "[data]\r\nnormal,\r\n[data]\r\n1,\r\n", false, "", 0, 0, 2, "\"normal\""},
        {"bad hit-point text", "[data]\r\n1,1,\r\n[data]\r\n1,2.5,\r\n", false, "", 0, 0, 4, "\"2.5\""},
        {"hit-point row longer than its kind row", "[data]\r\n1,1,\r\n1,\r\n[data]\r\n3,3,\r\n3,3,\r\n", false, "", 0, 0,
         6, "more values"},
        {"more hit-point rows than kind rows", "[data]\r\n1,\r\n[data]\r\n3,\r\n3,\r\n", false, "", 0, 0, 4,
         "more values"},
    };
    for (const auto& c : cases) {
        const StageFileParse parse = StageFile::Parse(c.text);
        // Stops at a wrong outcome, since the branch below reads the fields that belong to the
        // expected one.
        ASSERT_EQ(parse.succeeded, c.succeeded) << c.name;
        if (c.succeeded) {
            EXPECT_EQ(Describe(parse.cells), c.cells) << c.name;
            EXPECT_EQ(parse.lineCount, c.lineCount) << c.name;
            EXPECT_EQ(static_cast<int>(parse.repairs.size()), c.repairs) << c.name;
        } else {
            // A refusal hands out no cells, even when the bad value is in the last line and the
            // rows before it were fine.
            EXPECT_TRUE(parse.cells.empty()) << c.name;
            EXPECT_EQ(parse.error.lineNumber, c.errorLine) << c.name;
            EXPECT_NE(parse.error.reason.find(c.reason), std::string::npos) << c.name << ": " << parse.error.reason;
        }
    }
}

TEST(StageFileParse, CellsCarryTheirRowAsLineHeightAndDefaults) {
    const StageFileParse parse = StageFile::Parse("[data]\r\n1,\r\n0,\r\n[data]\r\n4,\r\n0,\r\n");
    ASSERT_TRUE(parse.succeeded);
    // The last cell belongs to the first kind row: the brick at column 0, row 1, above the empty
    // cell of row 0.
    const StateIn& top = parse.cells.back();
    EXPECT_EQ(top.brickpos, engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(top.brickglobalpos_y, 1.0f);
    EXPECT_EQ(top.bricksprite_num, 1);
    EXPECT_EQ(top.multi_x, 1);
    EXPECT_EQ(top.multi_y, 1);
    EXPECT_EQ(top.currentline, 0);
    EXPECT_FALSE(top.reverse_onoff);
    EXPECT_FALSE(top.belongwall);
    EXPECT_EQ(top.brickdata.Get(), nullptr);
    EXPECT_EQ(top.itemdata.Get(), nullptr);
}

// A loader over an in-memory folder that counts its loads.
struct FakeAssets {
    std::map<std::string, std::string> files;
    int loads = 0;
    // The lambda holds a pointer to this object, so the object must outlive the loader and stay in
    // place. In return, a change to files is seen by the next load.
    TextResourceLoader Loader() {
        return [this](const std::string& path) -> std::optional<std::string> {
            // Counted before the lookup, so a load that finds nothing counts as well.
            ++loads;
            const auto found = files.find(path);
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
    }
};

TEST(StageMapCache, FirstSuccessfulReadWinsForTheRun) {
    FakeAssets assets;
    assets.files["map_9/7"] = "[data]\r\n1,1,\r\n[data]\r\n3,4,\r\n";
    // Differs from the map_9 file in shape and hit points, so reading the wrong folder would show
    // in the cells and the line count.
    assets.files["map_11/7"] = "[data]\r\n1,\r\n1,\r\n[data]\r\n9,\r\n9,\r\n";
    StageMapCache cache(assets.Loader());

    EXPECT_EQ(cache.ReadFile("7", false), StageReadOutcome::Read);
    // Later reads, also with the other family selected or a changed file, keep the first map.
    assets.files["map_9/7"] = "[data]\r\n5,\r\n[data]\r\n1,\r\n";
    EXPECT_EQ(cache.ReadFile("7", true), StageReadOutcome::AlreadyRead);
    EXPECT_EQ(cache.ReadFile("7", false), StageReadOutcome::AlreadyRead);
    // Neither repeated read went back to the loader.
    EXPECT_EQ(assets.loads, 1);

    ASSERT_NE(cache.GetMap("7"), nullptr);
    EXPECT_EQ(Describe(*cache.GetMap("7")), "0,0:1/3 1,0:1/4");
    EXPECT_EQ(cache.GetMap_LineCount("7"), 1);
    EXPECT_EQ(cache.GetMap("07"), nullptr);  // exact text of the id
}

TEST(StageMapCache, MissingAndRefusedFilesLeaveNothingAndAreTriedAgain) {
    FakeAssets assets;
    assets.files["map_11/ball100_3"] = "[data]\r\n1,X,\r\n[data]\r\n1,1,\r\n";
    StageMapCache cache(assets.Loader());
    // Has to exist before the reads whose messages it is asked for.
    logging::Capture capture;

    EXPECT_EQ(cache.ReadFile("41", false), StageReadOutcome::NotFound);
    EXPECT_TRUE(capture.Contains("map_9/41 not found"));
    EXPECT_FALSE(cache.HasStageFile("41", false));

    EXPECT_EQ(cache.ReadFile("ball100_3", true), StageReadOutcome::Refused);
    EXPECT_TRUE(capture.Contains("map_11/ball100_3 refused at line 2"));
    // A missing file and a refused one look the same to later lookups: no map and zero lines.
    for (const char* id : {"41", "ball100_3"}) {
        EXPECT_EQ(cache.GetMap(id), nullptr) << id;
        EXPECT_EQ(cache.GetMap_LineCount(id), 0) << id;
    }

    // Both files are put right under the same cache. The reads below succeed because a failed read
    // isn't remembered, unlike a successful one.
    assets.files["map_9/41"] = "[data]\r\n1,\r\n[data]\r\n0,\r\n";
    assets.files["map_11/ball100_3"] = "[data]\r\n1,8,\r\n[data]\r\n1,1,\r\n";
    EXPECT_TRUE(cache.HasStageFile("41", false));
    EXPECT_EQ(cache.ReadFile("41", false), StageReadOutcome::Read);
    // Zero hit points on a brick are repaired and logged rather than refused, so the outcome above
    // is still Read.
    EXPECT_TRUE(capture.Contains("map_9/41: brick at column 0, row 0 has 0 hit points; it gets 1"));
    EXPECT_EQ(cache.ReadFile("ball100_3", true), StageReadOutcome::Read);
    EXPECT_EQ(Describe(*cache.GetMap("41")), "0,0:1/1");
    EXPECT_EQ(cache.GetMap_LineCount("ball100_3"), 1);
}

TEST(TextResourceLoader, ReadsFilesByResourcePathFirstRootFirstAndStaysInside) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto top = std::filesystem::temp_directory_path() / ("qelvo_text_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(top / "generated" / "map_9");
    std::filesystem::create_directories(top / "committed" / "map_9");
    auto write = [](const std::filesystem::path& file, const std::string& text) {
        // Binary mode writes the line ends unchanged, and the temporary stream closes at the end
        // of the statement, so the file is complete before it is loaded.
        std::ofstream(file, std::ios::binary) << text;
    };
    // The same path exists under both roots with different text, which shows which root answers.
    write(top / "generated" / "map_9" / "maps", "made");
    write(top / "committed" / "map_9" / "maps", "old");
    write(top / "committed" / "map_9" / "1", "[data]\r\n");
    // Lies beside the two roots and does exist, so the empty results below come from the path
    // being refused, not from a missing file.
    write(top / "secret", "no");

    const TextResourceLoader load = FilesUnder({top / "generated", top / "committed"});
    EXPECT_EQ(load("map_9/maps"), "made");
    // Absent from the first root, so the second one is tried.
    EXPECT_EQ(load("map_9/1"), "[data]\r\n");
    EXPECT_EQ(load("map_9/1.txt"), std::nullopt);
    EXPECT_EQ(load("map_9"), std::nullopt);  // a folder is no text
    EXPECT_EQ(load("../secret"), std::nullopt);
    EXPECT_EQ(load("map_9/../../secret"), std::nullopt);
    // Joining a root with an absolute path drops the root, so such a path needs refusing just like
    // one with "..".
    EXPECT_EQ(load((top / "secret").string()), std::nullopt);
    // The checks above are EXPECTs, so a failed one still reaches this clean-up.
    std::filesystem::remove_all(top);
}

}  // namespace
