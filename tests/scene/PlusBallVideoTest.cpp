// The plus balls by video: no ad to show, an ad closed before its reward, and one watched to its
// reward, which doubles the turn's balls without charging anything and counts the use mission.

#include <gtest/gtest.h>

#include <optional>

#include "services/ads/AdMgr.h"
#include "services/ads/FakeAdsSdk.h"
#include "tests/scene/BoosterSceneFixture.h"

namespace {

class PlusBallVideoTest : public BoosterSceneFixture {
protected:
    Game* BeginWithAVideo(bool watchedToEnd) {
        Game* game = BeginAiming(stage, 1, 500);
        // The ad manager outlives the game: after a shown ad its other slot is loading already.
        if (!ads) {
            ads.emplace();
            AdMgr::Instance()->ReLoadRewardAD();
        }
        ads->CompleteAllLoads();
        ads->SetWatchedToEnd(watchedToEnd);
        return game;
    }

    int stage = 1;
    std::optional<FakeAdsSdk> ads;
};

TEST_F(PlusBallVideoTest, WithNoAdToShowOnlyTheRequestIsForgotten) {
    Game* game = BeginAiming(1, 1, 500);
    ASSERT_NE(game, nullptr);
    const int balls = game->basicBallCount;
    Click(game->ballplusbtn_ad);
    EXPECT_FALSE(game->isadplayend_start_plusball);
    world.RunFrames(120);
    EXPECT_FALSE(game->isitem);
    EXPECT_FALSE(game->isballplus);
    EXPECT_EQ(game->basicBallCount, balls);
}

TEST_F(PlusBallVideoTest, AnAdClosedBeforeItsRewardGivesNothingAndIsForgotten) {
    Game* game = BeginWithAVideo(false);
    ASSERT_NE(game, nullptr);
    const int balls = game->basicBallCount;
    Click(game->ballplusbtn_ad);
    EXPECT_TRUE(game->isadplayend_start_plusball);

    ads->DeliverEvents();
    world.RunFrames(3);
    EXPECT_FALSE(game->m_viewvideo_end_startad);
    EXPECT_FALSE(game->isadplayend_start_plusball);
    EXPECT_TRUE(game->ballplus_ani_cover->ActiveSelf());
    EXPECT_FALSE(game->ballplus_ani_ad->ActiveSelf());
    world.RunFrames(120);
    EXPECT_FALSE(game->isitem);
    EXPECT_FALSE(game->isballplus);
    EXPECT_EQ(game->basicBallCount, balls);

    // A bought booster cut short afterwards is charged by the leave as usual.
    Click(game->ballplusbtn);
    ASSERT_TRUE(game->isitem);
    game->ItemReseting_Pause();
    EXPECT_EQ(Account::Instance()->m_myplusballcount, 0);
}

TEST_F(PlusBallVideoTest, AnAdWatchedToItsRewardDoublesTheBallsForFree) {
    for (int board : {1, 2}) {
        SCOPED_TRACE("stage " + std::to_string(board));
        stage = board;
        Game* game = BeginWithAVideo(true);
        ASSERT_NE(game, nullptr);
        Account* account = Account::Instance();
        game->basicBallCount = 7;
        game->before_ballcount = 7;
        const int missions = account->Achievement_UseItem_Count;
        const int views = account->useBallADCounter;

        Click(game->ballplusbtn_ad);
        ads->DeliverEvents();
        ASSERT_TRUE(RunUntil([game] { return game->isitem; }, 30));
        EXPECT_FALSE(account->m_videoview_game_startball);
        ASSERT_TRUE(RunUntilBoosterEnds(*game));

        EXPECT_EQ(game->basicBallCount, 14);
        EXPECT_EQ(game->ballCountText_L->Text(), "X14");
        EXPECT_TRUE(game->isballplus);
        EXPECT_FALSE(game->isadplayend_start_plusball);
        EXPECT_EQ(account->m_myqelvo, 500);
        EXPECT_EQ(account->m_myplusballcount, 1);
        EXPECT_FALSE(game->charges.IsPending(Booster::PlusBalls));
        EXPECT_EQ(account->useBallADCounter, views + 1);
        EXPECT_EQ(account->Achievement_UseItem_Count, missions + 1);
    }
}

}  // namespace
