// A run of the game on the desktop services: a stage start reaches the analytics file, and the
// saved game the games service keeps is read back at the next start of a device without a profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "services/games/desktop/SavedGameFolder.h"
#include "tests/app/QelvoRunner.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ServicesRunTest : public QelvoRunTest {};

TEST_F(ServicesRunTest, AStageStartWritesItsAnalyticsEvent) {
    const RunResult run = RunQelvo(Common() + " --stage 3 --frames " + Frames(120));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string events = ReadAll(DataFolder() / "analytics.jsonl");
    EXPECT_NE(events.find(R"("event":"ci_logo")"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("event":"stage_start","params":{"StageID_":"0003"})"), std::string::npos) << events;
}

TEST_F(ServicesRunTest, TheSavedGameIsReadBackAtTheNextStart) {
    // A device without a profile of its own reads the saved game at start.
    const RunResult first = RunQelvo(Common() + " --stage 1 --frames " + Frames(120));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("GooglePlayMgr > cloud load: empty"), std::string::npos) << first.output;

    // The player comes to a new device: only the saved game holds the profile.
    const std::string snapshot = R"({"level":7,"qelvoCounts":12345})";
    const games::SavedGameFolder folder(DataFolder() / "saved-games");
    std::string failure;
    ASSERT_TRUE(folder.Write("game_save_data_qelvo", games::Bytes(snapshot.begin(), snapshot.end()), &failure)) << failure;
    std::filesystem::remove(DataFolder() / "prefs.sqlite");

    const RunResult next = RunQelvo(Common() + " --frames " + Frames(60));
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_NE(next.output.find("GooglePlayMgr > cloud load: read"), std::string::npos) << next.output;
    EXPECT_NE(next.output.find("TitlePanel > stage 8 is next (0 stars, 12345 carats)"), std::string::npos) << next.output;
}

}  // namespace
