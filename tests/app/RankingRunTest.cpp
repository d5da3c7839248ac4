// The ranking as a player meets it in the real game, against the independent ranking test server
// on loopback (its own clock, answering as datagrams come, with ten players and twenty made-up ones
// in each list): on the title, the Ranking button of a player past stage 10 without a nickname
// offers one; with a nickname it fetches the lists and opens them, world tab first, and the country
// tab shows the player's country. The last frames are written to QELVO_SCREENS_DIR when it is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/SaveData.h"
#include "core/profile/SaveDataUtility.h"
#include "core/time/DateTime.h"
#include "tests/app/QelvoRunner.h"
#include "tests/support/PeerProcess.h"

namespace {

constexpr int kFlag = 12;
constexpr long long kNickTicks = 638000000000000000LL;
// The lobby's ranking button and the rank list's country tab, in screen pixels (y up).
constexpr const char* kRankingButton = "670 1135";  // the lobby's top bar
constexpr const char* kCountryTab = "485 1065";
// The nickname popup's name field and its create button.
constexpr const char* kNicknameInput = "420 700";
constexpr const char* kCreateButton = "360 475";

class RankingRunTest : public QelvoRunTest {
protected:
    void SetUp() override {
        QelvoRunTest::SetUp();
        server = std::make_unique<testsupport::PeerProcess>(
            std::vector<std::string>{QELVO_PYTHON3, "-B", QELVO_RANKING_SERVER, "--port", "0", "--control-port", "0", "--db", ":memory:"},
            "ranking test server");
        settings = folder / "settings.json";
        std::ofstream(settings) << R"({"rankingServer": {"host": "127.0.0.1", "port": )" << server->Ready().at("port").get<int>() << "}}";
    }

    std::string Arguments(int frames) const {
        return Common() + " --settings '" + settings.string() + "' --frames " + Frames(frames);
    }

    // A first run makes the profile; then the player has cleared `cleared` stages under `nickname`.
    void StoreProfile(int cleared, const std::string& nickname) {
        ASSERT_EQ(RunQelvo(Arguments(120)).status, 0);
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        SaveDataUtility::LoadResult kept = SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey));
        ASSERT_EQ(kept.status, SaveDataUtility::LoadStatus::Ok);
        kept.record.level = cleared;
        kept.record.rankingnickname = nickname;
        kept.record.rankflag = kFlag;
        kept.record.RankingNicknameTime = DateTime(kNickTicks).ToTickText();
        ASSERT_TRUE(store->SetBytes(SaveDataUtility::SaveDataKey, SaveDataUtility::Encode(kept.record)));
    }

    // Taps at `at` on the title's frame `frame` (counted from the title's first frame).
    static std::string Tap(int frame, const char* at) {
        return Frames(frame) + " press " + at + "\n" + Frames(frame + 1) + " release\n";
    }

    RunResult RunWithScript(const std::string& script, int frames, const std::string& picture) {
        const std::filesystem::path file = folder / "script.txt";
        std::ofstream(file) << script;
        const std::filesystem::path shot = folder / (picture + ".png");
        RunResult run = RunQelvo(Arguments(frames) + " --script '" + file.string() + "' --screenshot '" + shot.string() + "'");
        if (const char* screens = std::getenv("QELVO_SCREENS_DIR"); screens != nullptr && std::filesystem::exists(shot)) {
            std::filesystem::create_directories(screens);
            std::filesystem::copy_file(shot, std::filesystem::path(screens) / shot.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return run;
    }

    void AddPlayers() {
        server->Command({{"cmd", "set"}, {"knobs", {{"bots", 20}, {"rows", 20}}}});
        const char* names[] = {"Mira", "Jonas", "Sakura", "Leon", "Ava", "Noah", "Yuna", "Elias", "Chloe", "Tariq"};
        for (int index = 0; index < 10; ++index) {
            server->Command({{"cmd", "add_player"}, {"nickname", names[index]}, {"flag", index % 3 == 0 ? kFlag : 1 + index * 17},
                             {"stage", 120 - index * 9}, {"star", 340 - index * 25}});
        }
        server->Command({{"cmd", "add_player"}, {"nickname", "Tester"}, {"nick_time", kNickTicks}, {"flag", kFlag}, {"stage", 31}, {"star", 64}});
    }

    std::unique_ptr<testsupport::PeerProcess> server;
    std::filesystem::path settings;
};

bool Has(const RunResult& run, const std::string& line) { return run.output.find(line) != std::string::npos; }

TEST_F(RankingRunTest, WithoutANicknameTheButtonOffersOneAndTheNewNameOpensTheLists) {
    AddPlayers();
    ASSERT_NO_FATAL_FAILURE(StoreProfile(12, ""));
    const std::string script = Tap(60, kRankingButton) + Tap(100, kNicknameInput) + Frames(104) + " text \"Newbie\"\n" +
                               Tap(120, kCreateButton);
    const RunResult run = RunWithScript(script, 4000, "ranking-run-nickname");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Has(run, "frames; scene Title")) << run.output;
    EXPECT_TRUE(Has(run, "RankingEntry > the nickname popup opens")) << run.output;
    EXPECT_TRUE(Has(run, "UIRankListPanel > opens on the world tab")) << run.output;

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    const SaveDataUtility::LoadResult kept = SaveDataUtility::Decode(store->GetBytes(SaveDataUtility::SaveDataKey));
    ASSERT_EQ(kept.status, SaveDataUtility::LoadStatus::Ok);
    EXPECT_EQ(kept.record.rankingnickname, "Newbie") << "the server's accepted name is the player's";
}

TEST_F(RankingRunTest, TheButtonOpensTheWorldListThenTheCountryTab) {
    AddPlayers();
    ASSERT_NO_FATAL_FAILURE(StoreProfile(31, "Tester"));
    const RunResult world = RunWithScript(Tap(60, kRankingButton), 240, "ranking-run-world");
    ASSERT_EQ(world.status, 0) << world.output;
    EXPECT_TRUE(Has(world, "UIRankListPanel > opens on the world tab: 20 world rows, 20 country rows")) << world.output;
    EXPECT_TRUE(Has(world, "RankingEntry > my ranks: world 16, country 10")) << world.output;

    const RunResult country = RunWithScript(Tap(60, kRankingButton) + Tap(200, kCountryTab), 260, "ranking-run-country");
    ASSERT_EQ(country.status, 0) << country.output;
    EXPECT_TRUE(Has(country, "UIRankListPanel > the country tab: 20 rows")) << country.output;
}

}  // namespace
