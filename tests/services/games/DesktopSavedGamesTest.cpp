// Saved games of the desktop games service: files in a folder that outlive the game, written whole
// or not at all, under names that cannot leave the folder, and a damaged file read as a failure.

#include <algorithm>
#include <fstream>

#include "services/games/desktop/SavedGameFile.h"
#include "tests/services/games/DesktopGamesFixture.h"

namespace {

using games::RequestStatus;

// The name GooglePlayMgr itself uses, so direct calls to the service and calls through the manager
// reach the same file.
constexpr std::string_view kName = GooglePlayMgr::m_saveFileName;

// Sorted because a directory is walked in no set order. A folder that does not exist makes the
// iterator throw, which fails the test that asked.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DesktopGamesTest, ASavedGameWrittenByOneRunIsReadByTheNext) {
    // Characters of several bytes in UTF-8 are included so that any change of encoding on the way
    // to the file and back would show.
    const std::string text = "{\"nickname\":\"별빛 ☆ Ünïcode\",\"level\":120}";
    {
        auto first = MakeSignedInService();
        games::GamesService::Install(first.get());
        GooglePlayMgr::Instance()->SaveToCloud(text);
        Settle();
        EXPECT_TRUE(GooglePlayMgr::Instance()->isSave_success);
        // The manager works through the installed service, so it is taken out before the end of
        // the block destroys it.
        games::GamesService::Install(nullptr);
    }
    const std::filesystem::path folder = data.path / "saved-games";
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"game_save_data_qelvo.savedgame"});

    auto next = MakeSignedInService();
    games::GamesService::Install(next.get());
    GooglePlayMgr& manager = *GooglePlayMgr::Instance();
    // Emptied first, so that the text compared below must come from this load.
    manager.loadedData.clear();
    manager.LoadFromCloud();
    Settle();
    EXPECT_EQ(manager.LastReadOutcome(), CloudReadOutcome::Read);
    EXPECT_EQ(manager.loadedData, text);
    EXPECT_TRUE(account.isGoogleLoad);
}

TEST_F(DesktopGamesTest, TheFolderSettingChoosesWhereSavedGamesGo) {
    // Two levels that do not exist yet, so the service has to create the whole path and not just
    // the last folder.
    const std::filesystem::path synced = data.path / "synced" / "qelvo";
    configuration.Set("gamesService.savedGamesFolder", synced.string());
    auto service = MakeSignedInService();
    EXPECT_EQ(service->SavedGamesFolder(), synced);
    EXPECT_EQ(Open(*service, kName), RequestStatus::Success);
    EXPECT_EQ(Commit(*service, kName, "{}"), RequestStatus::Success);
    EXPECT_TRUE(std::filesystem::exists(synced / "game_save_data_qelvo.savedgame"));
    EXPECT_FALSE(std::filesystem::exists(data.path / "saved-games"));
}

TEST_F(DesktopGamesTest, ANewSavedGameReadsEmptyAndARewriteReplacesTheOld) {
    auto service = MakeSignedInService();
    EXPECT_EQ(Open(*service, kName), RequestStatus::Success);
    // Opened but never committed, the game reads as a success with no bytes. That is a different
    // answer from a failed read.
    EXPECT_EQ(Read(*service, kName), std::make_pair(RequestStatus::Success, games::Bytes{}));
    EXPECT_EQ(Commit(*service, kName, "a longer first text"), RequestStatus::Success);
    // Shorter than the first text (5 bytes after 19), so anything left over from the old content
    // would show at the end of the read.
    EXPECT_EQ(Commit(*service, kName, "short"), RequestStatus::Success);
    const auto [status, bytes] = Read(*service, kName);
    EXPECT_EQ(status, RequestStatus::Success);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "short");
    // The temporary file of each write is gone.
    EXPECT_EQ(FileNames(service->SavedGamesFolder()), std::vector<std::string>{"game_save_data_qelvo.savedgame"});
}

TEST_F(DesktopGamesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    auto service = MakeSignedInService();
    // One character over the longest accepted name: the list further down shows that 100
    // characters still pass.
    const std::string tooLong(101, 'a');
    const char* refused[] = {"../escape", "a/b", "/tmp/escape", "..", "a..b", ".hidden", "", "with space",
                             "back\\slash", "new\nline", tooLong.c_str()};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Open(*service, name), RequestStatus::BadInput);
        EXPECT_EQ(Read(*service, name).first, RequestStatus::BadInput);
        EXPECT_EQ(Commit(*service, name, "x"), RequestStatus::BadInput);
    }
    // Where "../escape" would have landed, one level above the saved games folder.
    EXPECT_FALSE(std::filesystem::exists(data.path / "escape.savedgame"));
    // The folder may be missing or empty, but must hold nothing. Existence is tested first because
    // is_empty throws on a path that is not there.
    EXPECT_FALSE(std::filesystem::exists(service->SavedGamesFolder()) &&
                 !std::filesystem::is_empty(service->SavedGamesFolder()));
    // The accepted side of the same rules: single dots inside a name, a hyphen and a tilde are
    // fine, although ".." and a leading dot are refused.
    for (const std::string& name : {std::string(kName), std::string("A-b.c~1"), std::string(100, 'z')}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Open(*service, name), RequestStatus::Success);
        EXPECT_EQ(Commit(*service, name, "x"), RequestStatus::Success);
    }
}

TEST_F(DesktopGamesTest, SavedGamesNeedASignedInPlayer) {
    auto service = MakeService();
    // The name is a valid one, so the refusal can only come from the missing sign-in.
    EXPECT_EQ(Open(*service, kName), RequestStatus::NotSignedIn);
    EXPECT_EQ(Read(*service, kName).first, RequestStatus::NotSignedIn);
    EXPECT_EQ(Commit(*service, kName, "x"), RequestStatus::NotSignedIn);
}

TEST_F(DesktopGamesTest, ADamagedOrUnreadableSavedGameIsAReadFailureAndStaysAsItIs) {
    // A correct file from which the damaged ones are made, each with a single change, so that each
    // case fails for its own reason.
    const games::Bytes whole = games::SavedGameFile::Encode(games::Bytes{'{', '"', 'a', '"', ':', '1', '}'});
    games::Bytes cut(whole.begin(), whole.end() - 1);
    games::Bytes flipped = whole;
    // Changes one bit and leaves the size as it was, so a check of the length alone would not
    // notice.
    flipped.back() ^= 0x20;
    games::Bytes grown = whole;
    grown.push_back('!');
    games::Bytes huge = whole;
    huge[11] = 0x7F;  // says it holds about 2 GB
    const std::string garbage = "{\"level\": 7}";
    struct Case {
        const char* name;
        games::Bytes file;
    };
    const Case cases[] = {
        {"a plain text, not a saved game", games::Bytes(garbage.begin(), garbage.end())},
        {"cut short", cut},
        {"one byte changed", flipped},
        {"a byte added", grown},
        {"a length beyond any saved game", huge},
        {"an empty file", {}},
    };
    auto service = MakeSignedInService();
    games::GamesService::Install(service.get());
    GooglePlayMgr& manager = *GooglePlayMgr::Instance();
    const std::filesystem::path file = service->SavedGamesFolder() / "game_save_data_qelvo.savedgame";
    // Made by hand because this test writes its files directly, without an Open that would create
    // the folder.
    std::filesystem::create_directories(service->SavedGamesFolder());
    // Sets the flag and the text to values a wrong load would leave or overwrite, then loads
    // through the manager. The load must end (isGoogleLoad true, isProcessing false) but report a
    // read failure and keep the text "before".
    auto expectReadFailed = [&] {
        account.isGoogleLoad = false;
        manager.loadedData = "before";
        manager.LoadFromCloud();
        Settle();
        EXPECT_EQ(manager.LastReadOutcome(), CloudReadOutcome::ReadFailed);
        EXPECT_TRUE(account.isGoogleLoad);
        EXPECT_FALSE(manager.isProcessing);
        EXPECT_FALSE(manager.isProcessing_success);
        EXPECT_EQ(manager.loadedData, "before");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Truncating drops the content of the previous case, and the temporary stream closes at
        // the end of the statement, so the load finds the complete bytes.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        expectReadFailed();
        // A failed read must not delete, shorten or rewrite the player's file.
        EXPECT_EQ(std::filesystem::file_size(file), c.file.size());
    }
    {
        SCOPED_TRACE("a folder where the file should be");
        // The file of the last case still has this path, and a directory cannot be created until
        // it is gone.
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        expectReadFailed();
    }
}

TEST_F(DesktopGamesTest, AFolderThatCannotBeMadeFailsTheOpen) {
    // A plain file used as the parent of the configured folder: no directory can be created
    // beneath it, whatever rights the test runs with.
    const std::filesystem::path blocker = data.path / "a-file";
    std::ofstream(blocker) << "not a folder";
    configuration.Set("gamesService.savedGamesFolder", (blocker / "saved-games").string());
    auto service = MakeSignedInService();
    EXPECT_EQ(Open(*service, kName), RequestStatus::Failed);
    EXPECT_EQ(Commit(*service, kName, "x"), RequestStatus::Failed);
}

}  // namespace
