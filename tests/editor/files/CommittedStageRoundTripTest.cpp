#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/board/PictureTable.h"
#include "editor/board/StageId.h"
#include "editor/files/StageText.h"

namespace {

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The one change the editor makes to a stage: a drawn NormalHp2 is a plain brick with a green
// label and comes back as Normal, which the game plays alike.
std::string WithNormalHp2AsNormal(const std::string& text) {
    std::string result;
    int separators = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 2;
        if (line == "[data]") ++separators;
        std::string out;
        if (separators == 1 && line != "[data]") {
            std::size_t valueStart = 0;
            for (std::size_t comma; (comma = line.find(',', valueStart)) != std::string::npos; valueStart = comma + 1) {
                const std::string value = line.substr(valueStart, comma - valueStart);
                out += (value == "24" ? "1" : value) + ",";
            }
        } else {
            out = line;
        }
        result += out + "\r\n";
    }
    return result;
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
            board.SetFamily(family);
            DrawRecords(board, read.records, family);
            EXPECT_EQ(WriteStageText(SnapshotOf(board), family), WithNormalHp2AsNormal(bytes)) << folder << "/" << name;
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}
