// The ranking as a player meets it in the real game, against the independent ranking test server
// on loopback (its own clock, answering as datagrams come, with ten players and twenty made-up ones
// in each list): on the title, the Ranking button of a player past stage 10 without a nickname
// offers one; with a nickname it fetches the lists and opens them, world tab first, and the country
// tab shows the player's country. The last frames are written to QELVO_SCREENS_DIR when it is set.

#include "tests/app/RankingServerRun.h"

namespace {

// The lobby's ranking button and the rank list's country tab, in screen pixels (y up).
constexpr const char* kRankingButton = "670 1135";  // the lobby's top bar
constexpr const char* kCountryTab = "485 1065";
// The nickname popup's name field and its create button.
constexpr const char* kNicknameInput = "420 700";
constexpr const char* kCreateButton = "360 475";

using RankingRunTest = RankingServerRun;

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
