// The local stage folder: the same contract as the FTP server, on this machine's disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/server/LocalFolderLevelServer.h"
#include "tests/support/TempPath.h"

namespace {

namespace fs = std::filesystem;

// Drives the local folder server's Store, List, Fetch and Describe against a real directory that
// is made anew for each test. Answers come from the server itself, except where a failed call
// might have left traces, and there the disk is read directly. Fetch gives two separate answers:
// the result says whether the folder could be asked, and the missing flag says whether the stage
// was there.
const std::string kStage = "[data]\r\n0,0,4,\r\n1,101,0,\r\n[data]\r\n0,0,12,\r\n5,0,0,\r\n";
const std::string kNewStage = "[data]\r\n2,2,2,\r\n[data]\r\n7,7,7,\r\n";

class LocalFolderLevelServerTest : public ::testing::Test {
protected:
    // The stages folder lies one level inside the unique path, so a name like "../150.txt" would
    // land in a directory the fixture also owns and removes. The server member is built before
    // this body runs, so it is constructed on a folder that does not exist yet.
    LocalFolderLevelServerTest() : folder(testsupport::UniqueTempPath("qelvo_stage_folder") / "stages") {
        fs::remove_all(folder.parent_path());
        fs::create_directories(folder);
    }
    ~LocalFolderLevelServerTest() override { fs::remove_all(folder.parent_path()); }

    // Binary mode keeps the \r\n line ends as they are, so the text compares byte for byte.
    std::string OnDisk(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Must stay declared before levels, whose initialiser reads it.
    fs::path folder;
    LocalFolderLevelServer levels{folder};
};

TEST_F(LocalFolderLevelServerTest, StoredStagesListAndFetchByteForByte) {
    ASSERT_TRUE(levels.Store("150.txt", kStage).ok);
    ASSERT_TRUE(levels.Store("ball100_10.txt", kNewStage).ok);
    ASSERT_TRUE(levels.Store("150.txt", kNewStage).ok);
    ASSERT_TRUE(levels.Store("Score.txt", "1,27,20,3\r\n").ok);

    const LevelServerListing listing = levels.List();
    ASSERT_TRUE(listing.result.ok) << listing.result.error;
    // Names come in byte order: digits, then capitals, then small letters. The stage stored twice
    // is listed once.
    EXPECT_EQ(listing.names, (std::vector<std::string>{"150.txt", "Score.txt", "ball100_10.txt"}));
    const LevelServerFile file = levels.Fetch("150.txt");
    EXPECT_TRUE(file.result.ok);
    EXPECT_FALSE(file.missing);
    EXPECT_EQ(file.bytes, kNewStage);
    EXPECT_EQ(levels.Describe(), folder.string() + "/");
}

TEST_F(LocalFolderLevelServerTest, AMissingStageIsMissingAndAMissingFolderAFailure) {
    const LevelServerFile file = levels.Fetch("151.txt");
    EXPECT_TRUE(file.result.ok);
    EXPECT_TRUE(file.missing);

    LocalFolderLevelServer nowhere(folder / "not-there");
    EXPECT_FALSE(nowhere.List().result.ok);
    EXPECT_FALSE(nowhere.Fetch("151.txt").result.ok);
    EXPECT_FALSE(nowhere.Store("151.txt", kStage).ok);
    // A failed Store must not create the folder it was pointed at.
    EXPECT_FALSE(fs::exists(folder / "not-there"));
}

TEST_F(LocalFolderLevelServerTest, AStoreThatCannotBeWrittenLeavesTheStageAsItWas) {
    ASSERT_TRUE(levels.Store("150.txt", kStage).ok);
    fs::create_directory(folder / "150.txt.part");  // the temporary file cannot be made

    const LevelServerResult stored = levels.Store("150.txt", kNewStage);
    EXPECT_FALSE(stored.ok);
    EXPECT_NE(stored.error.find("unchanged"), std::string::npos) << stored.error;
    EXPECT_EQ(OnDisk(folder / "150.txt"), kStage);
}

TEST_F(LocalFolderLevelServerTest, NamesThatAreNotStageFilesReachNoPath) {
    for (const std::string name : {"../150.txt", "../../x.txt", "/tmp/150.txt", "MapID.txt", "", "150"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(levels.Store(name, kStage).ok);
        EXPECT_FALSE(levels.Fetch(name).result.ok);
    }
    // This is where "../150.txt" would have ended up.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "150.txt"));
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
