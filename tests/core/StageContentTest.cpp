// Checks over the stage files committed under assets/ (the designed stages; the later ones are made
// by the build) and the summaries the build makes over both.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/profile/Account.h"
#include "core/stages/StageFile.h"
#include "core/stages/StageMapCache.h"
#include "core/stages/StageScore.h"
#include "core/stages/StageSummary.h"
#include "core/tables/TextResourceLoader.h"
#include "platform/engine/Assets.h"

namespace {

// Designed stages are looked up under kAssets, the later stages and the summaries under
// kGenerated. A test passes one root to pin down where a file lies, or both to see the full set.
const std::filesystem::path kAssets = QELVO_ASSETS_DIR;
const std::filesystem::path kGenerated = QELVO_GENERATED_ASSETS_DIR;
constexpr int kDesignedStages = 100;

struct StageFileOnDisk {
    std::string folder;  // "map_9" or "map_11"
    std::string id;      // file name: the stage id
};

// Lists the regular files of both board folders under one root. The result is sorted because
// directory iteration has no fixed order. Ids compare as text, so "10" comes before "2", and
// "map_11" before "map_9".
std::vector<StageFileOnDisk> StageFilesUnder(const std::filesystem::path& root) {
    std::vector<StageFileOnDisk> files;
    for (const char* folder : {"map_9", "map_11"}) {
        // With an error code the iterator doesn't throw on a folder that can't be opened: it
        // equals the end iterator, so that folder adds nothing.
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file()) files.push_back({folder, entry.path().filename().string()});
        }
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return std::tie(a.folder, a.id) < std::tie(b.folder, b.id);
    });
    return files;
}

std::vector<StageFileOnDisk> CommittedStageFiles() { return StageFilesUnder(kAssets); }

// Accepts digits alone, so "12" passes while "maps", "ball100_3" and "" don't. Callers rely on
// this before std::stoi.
bool IsStageNumber(const std::string& id) {
    return !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
}

// Relies on cells being listed bottom row first, so the last cell is in the top row. Rows count
// from 0: a last cell at y 7 means 8 rows.
int RowCount(const std::vector<StateIn>& cells) {
    return cells.empty() ? 0 : static_cast<int>(cells.back().brickpos_y) + 1;
}

TEST(StageContent, EveryCommittedStageFileParsesAsWritten) {
    const TextResourceLoader load = FilesUnder({kAssets});
    const auto files = CommittedStageFiles();
    // An empty list would let the loop below pass without checking a single file.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string path = file.folder + "/" + file.id;
        // An unreadable file becomes empty text, which fails both the line-end check and the
        // parse.
        const std::string text = load(path).value_or("");
        SCOPED_TRACE(path);

        // Exact bytes: CR LF line ends only, no byte-order mark.
        EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF"));
        EXPECT_TRUE(text.ends_with("\r\n"));
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            // The test for at > 0 comes first so that a line feed in the very first byte doesn't
            // index before the text.
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "LF without CR at byte " << at;
        }

        const StageFileParse parse = StageFile::Parse(text);
        ASSERT_TRUE(parse.succeeded) << parse.error.lineNumber << ": " << parse.error.reason;
        EXPECT_TRUE(parse.repairs.empty()) << "a breakable brick without hit points";

        // The folder alone decides the board: 9 columns with 7 visible rows, or 11 with 8. Visible
        // rows count from 0, so on a nine-column board row 7 is the first hidden one.
        const int width = file.folder == "map_9" ? 9 : 11;
        const int visibleRows = width == 9 ? 7 : 8;
        const int rows = RowCount(parse.cells);
        // Parse leaves a short row short instead of filling it up. Eight rows of nine need 72
        // cells, and one missing value leaves 71.
        EXPECT_EQ(static_cast<int>(parse.cells.size()), rows * width);
        // Four kind rows with three hit-point rows would parse with a lineCount of 3, so equality
        // here means both blocks have the same number of rows.
        EXPECT_EQ(parse.lineCount, rows);
        bool countsForClear = false;
        for (const auto& cell : parse.cells) {
            // Parse accepts numbers that stand for no known kind, so they have to be caught here.
            EXPECT_TRUE(cell.bricktype == BrickType::None || IsBrickKind(cell.bricktype) || IsItemCode(cell.bricktype))
                << "unknown kind " << ToInt(cell.bricktype);
            // Fixed blocks never move and a hidden one is never revealed.
            if (IsFixedBlock(cell.bricktype)) {
                EXPECT_LT(cell.brickpos_y, visibleRows) << "hidden fixed block";
            }
            if (!IsBreakable(cell.bricktype)) {
                EXPECT_EQ(cell.hp, 0) << "hit points on a kind that carries none";
            }
            countsForClear = countsForClear || CountsForClear(cell.bricktype);
        }
        EXPECT_TRUE(countsForClear) << "nothing to clear";
    }
}

TEST(StageContent, DesignedStagesSitInTheirFamilyAndGrowFromEightToThirtyLines) {
    // With the committed root alone, a stage made by the build can't stand in for a missing
    // designed one.
    StageMapCache cache(FilesUnder({kAssets}));
    // Collected over all designed stages: a kind has to appear once in the whole set, not in each
    // stage.
    std::set<int> kindsSeen;
    for (int stage = 1; stage <= kDesignedStages; ++stage) {
        const std::string id = std::to_string(stage);
        const bool elevenColumns = stage % 2 == 0;
        SCOPED_TRACE(id);
        // Has to stop the test on failure, because GetMap gives null for an id that wasn't read
        // and is dereferenced below.
        ASSERT_EQ(cache.ReadFile(id, elevenColumns), StageReadOutcome::Read);
        // The cache keys maps by id without the folder, so with two files of one id the first read
        // would decide which board is played.
        EXPECT_FALSE(cache.HasStageFile(id, !elevenColumns)) << "a stage file in the other family's folder";
        const auto& cells = *cache.GetMap(id);
        const int lines = cache.GetMap_LineCount(id);
        EXPECT_GE(lines, 8);
        EXPECT_LE(lines, 30);
        for (const auto& cell : cells) {
            kindsSeen.insert(ToInt(cell.bricktype));
            // The first line move takes row 0 past the deadline: it starts without moving bricks.
            if (cell.brickpos_y == 0.0f && !IsFixedBlock(cell.bricktype)) {
                EXPECT_FALSE(IsBrickKind(cell.bricktype)) << "moving brick on row 0";
            }
        }
    }
    for (int kind = 1; kind <= 25; ++kind) EXPECT_TRUE(kindsSeen.contains(kind)) << "brick kind " << kind;
    for (int kind = 101; kind <= 105; ++kind) EXPECT_TRUE(kindsSeen.contains(kind)) << "item code " << kind;
    // The stages after the designed ones are made by every build, never committed.
    EXPECT_EQ(cache.ReadFile(std::to_string(kDesignedStages + 1), false), StageReadOutcome::NotFound);
    EXPECT_EQ(cache.ReadFile(std::to_string(kDesignedStages + 2), true), StageReadOutcome::NotFound);
}

TEST(StageContent, NoStageFileLiesPastTheLastStage) {
    StageMapCache cache(FilesUnder({kAssets, kGenerated}));
    // Two consecutive numbers are one odd and one even, so both folders are probed.
    for (const int stage : {Account::max_stage + 1, Account::max_stage + 2}) {
        EXPECT_EQ(cache.ReadFile(std::to_string(stage), stage % 2 == 0), StageReadOutcome::NotFound) << stage;
    }
}

TEST(StageContent, HundredBallMapsAreReadFromTheElevenColumnFolder) {
    StageMapCache cache(FilesUnder({kAssets}));
    for (int map = 1; map <= 10; ++map) {
        const std::string id = "ball100_" + std::to_string(map);
        EXPECT_EQ(cache.ReadFile(id, true), StageReadOutcome::Read) << id;
        // The line count of an unread id is 0, so a failed read fails here too, without a null to
        // guard against.
        EXPECT_GE(cache.GetMap_LineCount(id), 8) << id;
    }
}

TEST(StageContent, GeneratedSummariesHoldAMatchingRowForEveryStageWithThresholdsAboveZero) {
    const TextResourceLoader load = FilesUnder({kGenerated});
    ASSERT_TRUE(load("map_9/maps").has_value()) << "build the target qelvo_stage_summaries first";
    ASSERT_TRUE(load("map_11/maps").has_value());

    // The first root holding a path wins, so the summaries just built take precedence over any
    // under the committed root.
    StageScore score(FilesUnder({kGenerated, kAssets}));
    // Must come before the lookups: until then GetScore answers "0,0".
    score.Initialize();
    std::map<int, MapXML_Score_Schema> rowOfStage;
    for (const auto& row : score.Rows()) {
        EXPECT_TRUE(rowOfStage.emplace(row.Stage, row).second) << "stage " << row.Stage << " has two rows";
    }

    // The committed stages and the ones the build made; the summaries' own files and the
    // hundred-ball maps have no row.
    const TextResourceLoader stageText = FilesUnder({kAssets, kGenerated});
    // A set, so a stage number found under both roots counts once in the size comparison at the
    // end.
    std::set<int> stagesWithFiles;
    for (const auto& root : {kAssets, kGenerated}) {
        for (const auto& file : StageFilesUnder(root)) {
            if (IsStageNumber(file.id)) stagesWithFiles.insert(std::stoi(file.id));
        }
    }
    for (const int stage : stagesWithFiles) {
        SCOPED_TRACE(stage);
        // Must stop the test: operator[] below would insert a default row for a missing stage.
        ASSERT_TRUE(rowOfStage.contains(stage));
        const std::string folder = stage % 2 == 0 ? "map_11" : "map_9";
        const StageFileParse parse = StageFile::Parse(stageText(folder + "/" + std::to_string(stage)).value_or(""));
        // Recomputes the row from the stage text, so a summary left over from an earlier state of
        // the file shows up as a mismatch.
        EXPECT_EQ(rowOfStage[stage], StageSummary::RowOfStage(stage, parse.cells));

        const std::string thresholds = score.GetScore(stage);
        const auto comma = thresholds.find(',');
        // Thresholds are text such as "785,1190": the first must be above 0 and the second above
        // the first. Without a comma the substr calls below would both take the whole text.
        ASSERT_NE(comma, std::string::npos);
        EXPECT_GT(std::stoi(thresholds.substr(0, comma)), 0) << thresholds;
        EXPECT_GT(std::stoi(thresholds.substr(comma + 1)), std::stoi(thresholds.substr(0, comma))) << thresholds;
        EXPECT_EQ(score.GetStageLine(stage), rowOfStage[stage].LineCount);
    }
    // Each stage with a file has a row by now, so equal sizes also rule out rows for stages
    // without a file.
    EXPECT_EQ(static_cast<int>(rowOfStage.size()), static_cast<int>(stagesWithFiles.size()));
}

}  // namespace

// The profile reads the packed stage files through the engine's assets, by its board family flag.
TEST(StageContent, ProfileReadsEachStageOnceFromItsFamilyFolder) {
    const auto previousRoots = engine::Assets::Roots();
    // Account is given no loader here; it reads through these shared roots, so they must be set
    // before the first ReadFile.
    engine::Assets::SetRoots({QELVO_ASSETS_DIR});
    Account account;

    // The flag runs against its name: false reads from map_9, where stage 1 lies, and true from
    // map_11, where the hundred-ball maps lie.
    account.m_ingame_create9 = false;
    EXPECT_EQ(account.ReadFile("1"), StageReadOutcome::Read);
    account.m_ingame_create9 = true;
    EXPECT_EQ(account.ReadFile("ball100_1"), StageReadOutcome::Read);
    // The flag now selects map_11, which has no stage 1, so this answer shows that the id is
    // looked up before the folder.
    EXPECT_EQ(account.ReadFile("1"), StageReadOutcome::AlreadyRead);
    EXPECT_EQ(account.ReadFile("99999"), StageReadOutcome::NotFound);

    ASSERT_NE(account.GetMap("1"), nullptr);
    EXPECT_GE(account.GetMap_LineCount("1"), 8);
    EXPECT_EQ(account.GetMap("1")->front().brickpos_y, 0);  // bottom row first
    EXPECT_NE(account.GetMap("ball100_1"), nullptr);
    EXPECT_EQ(account.GetMap("99999"), nullptr);
    EXPECT_EQ(account.GetMap_LineCount("99999"), 0);
    engine::Assets::SetRoots(previousRoots);
}
