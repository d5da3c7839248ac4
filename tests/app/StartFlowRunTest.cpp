// The real game started the way a player starts it: through the start scenes. A fresh data folder
// lands in stage 1; the next start on the same folder lands on the title with the profile as it was
// stored; and a ranking server that does not answer does not keep the game from starting.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "core/profile/SaveData.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "tests/app/QelvoRunner.h"

namespace {

class StartFlowRunTest : public QelvoRunTest {
protected:
    SaveData StoredRecord() const {
        auto store = OpenStore();
        if (store == nullptr) return {};
        const SaveDataUtility::LoadResult kept = SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey));
        EXPECT_EQ(kept.status, SaveDataUtility::LoadStatus::Ok);
        return kept.record;
    }
    void Store(const SaveData& record) const {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->SetBytes(SaveDataUtility::SaveDataKey, SaveDataUtility::Encode(record)));
    }
};

bool Reaches(const std::string& output, const std::string& closing) {
    return std::regex_search(output, std::regex(closing));
}

TEST_F(StartFlowRunTest, AFreshStartPlaysStageOneAndTheNextStartLandsOnTheTitle) {
    const RunResult first = RunQelvo(Common() + " --frames " + Frames(120));
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(Reaches(first.output, R"(frames; stage 1, state (Ready|Control), score 0)")) << first.output;
    SaveData record = StoredRecord();
    EXPECT_FALSE(record.firstAttendance) << "the first start is behind the player";

    // Progress made meanwhile; the next start shows it on the title and keeps it as it is.
    record.level = 5;
    record.qelvoCounts = 777;
    record.starcounts = 12;
    Store(record);
    const RunResult next = RunQelvo(Common() + " --frames " + Frames(60));
    ASSERT_EQ(next.status, 0) << next.output;
    EXPECT_TRUE(Reaches(next.output, R"(frames; scene Title)")) << next.output;
    EXPECT_NE(next.output.find("TitlePanel > stage 6 is next (12 stars, 777 carats)"), std::string::npos) << next.output;
    EXPECT_EQ(StoredRecord(), record);
}

TEST_F(StartFlowRunTest, AKoreanPlayerAcceptsTheTermsOnceBeforeTheFirstStage) {
    const std::string korean = "LC_ALL=ko_KR.UTF-8";
    const RunResult waiting = RunQelvo(Common() + " --frames " + Frames(60), korean);
    ASSERT_EQ(waiting.status, 0) << waiting.output;
    EXPECT_TRUE(Reaches(waiting.output, R"(frames; scene Start)")) << "the popup waits for the player\n" << waiting.output;

    // The two boxes of the popup (screen pixels, y up), once the logo has ended.
    const std::filesystem::path script = folder / "terms.txt";
    std::ofstream(script) << Frames(60) << " press 345 700\n" << Frames(61) << " release\n"
                          << Frames(70) << " press 345 210\n" << Frames(71) << " release\n";
    const RunResult accepted = RunQelvo(Common() + " --frames " + Frames(260) + " --script '" + script.string() + "'", korean);
    ASSERT_EQ(accepted.status, 0) << accepted.output;
    EXPECT_TRUE(Reaches(accepted.output, R"(frames; stage 1, state (Ready|Control), score 0)")) << accepted.output;

    // Accepted once: the next start goes on without asking.
    const RunResult again = RunQelvo(Common() + " --frames " + Frames(60), korean);
    EXPECT_TRUE(Reaches(again.output, R"(frames; scene Title)")) << again.output;
}

// A UDP port on this machine where nothing listens.
int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

TEST_F(StartFlowRunTest, TheGameStartsWithTheRankingServerDown) {
    const std::filesystem::path settings = folder / "settings.json";
    std::ofstream(settings) << R"({"rankingServer": {"host": "127.0.0.1", "port": )" << ClosedPort() << "}}";
    const std::string arguments = Common() + " --settings '" + settings.string() + "'";
    // The version check and any ranking exchange give up in time; the longest waits well within this.
    const std::string frames = Frames(1800);

    const RunResult fresh = RunQelvo(arguments + " --frames " + frames);
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_TRUE(Reaches(fresh.output, R"(frames; stage 1, state \w+, score \d+)")) << fresh.output;

    // A player with a nickname and no rank list yet asks for the list at start, and still starts.
    SaveData record = StoredRecord();
    record.rankingnickname = "Tester";
    Store(record);
    const RunResult named = RunQelvo(arguments + " --frames " + frames);
    ASSERT_EQ(named.status, 0) << named.output;
    EXPECT_TRUE(Reaches(named.output, R"(frames; scene Title)")) << named.output;
}

}  // namespace
