/*
 * Sends the stage files of both asset folders through the reader, the board and the writer, so
 * that anything one of them drops or changes shows as a difference in bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/board/PictureTable.h"
#include "editor/board/StageId.h"
#include "editor/files/StageText.h"

namespace {

// Binary mode keeps the "\r\n" line ends, which a text-mode read on Windows would shorten before
// the comparison.
std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// Every committed stage read, drawn on the board of its family, taken back and written again
// gives its own bytes.
TEST(CommittedStageRoundTrip, EveryStageFileComesBackByteForByte) {
    int files = 0;
    for (const auto& [folder, family] : {std::pair{"map_9", BoardFamily::Nine}, std::pair{"map_11", BoardFamily::Eleven}}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QELVO_ASSETS_DIR) / folder)) {
            const std::string name = entry.path().filename().string();
            const auto id = StageId::Parse(name);
            if (!id) continue;  // the summaries "maps" sit beside the stages
            ASSERT_EQ(id->Family(), family) << folder << "/" << name;
            const std::string bytes = Bytes(entry.path());
            const StageTextRead read = ReadStageText(bytes);
            ASSERT_TRUE(read.ok) << folder << "/" << name << ": " << read.error;

            EditorBoard board;
            board.ClearMap();
            // SnapshotOf takes no family and reads the grid in use, so this must match the family
            // given to DrawRecords and WriteStageText.
            board.SetFamily(family);
            DrawRecords(board, read.records, family);
            EXPECT_EQ(WriteStageText(SnapshotOf(board), family), bytes) << folder << "/" << name;
            ++files;
        }
    }
    // Folders without a stage would otherwise pass with nothing compared.
    EXPECT_GT(files, 0);
}
