// When the plus balls, the video plus balls and the thunder refuse a press: outside the aim, with
// the input cover up, while another booster runs, and the plus balls of either kind a second time
// in a turn or during a turn cancel. A refused press starts nothing, asks for no ad and marks no
// price.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/AdMgr.h"
#include "services/ads/FakeAdsSdk.h"
#include "tests/scene/BoosterSceneFixture.h"

namespace {

enum class Button { PlusBalls, Video, Thunder };

const char* NameOf(Button button) {
    switch (button) {
        case Button::PlusBalls: return "plus balls";
        case Button::Video: return "video plus balls";
        case Button::Thunder: return "thunder";
    }
    return "";
}

class BoosterRefusalTest : public BoosterSceneFixture {
protected:
    Game* BeginWithAVideoReady() {
        Game* game = BeginAiming(1, 1, 1000);
        // One ad network for the whole test: the ad manager outlives each game and keeps its ads.
        if (!ads) {
            ads.emplace();
            AdMgr::Instance()->ReLoadRewardAD();
        }
        ads->CompleteAllLoads();
        return game;
    }

    static void Press(Game& game, Button button) {
        switch (button) {
            case Button::PlusBalls: Click(game.ballplusbtn); break;
            case Button::Video: Click(game.ballplusbtn_ad); break;
            case Button::Thunder: Click(game.ballthunderbtn); break;
        }
    }

    // What an accepted press of `button` changes at once.
    static bool Started(const Game& game, Button button) {
        switch (button) {
            case Button::PlusBalls: return game.charges.IsPending(Booster::PlusBalls);
            case Button::Video: return game.isadplayend_start_plusball;
            case Button::Thunder: return game.charges.IsPending(Booster::Thunder);
        }
        return false;
    }

    std::optional<FakeAdsSdk> ads;
};

TEST_F(BoosterRefusalTest, EachBoosterIsAcceptedWhileThePlayerAims) {
    for (Button button : {Button::PlusBalls, Button::Video, Button::Thunder}) {
        SCOPED_TRACE(NameOf(button));
        Game* game = BeginWithAVideoReady();
        ASSERT_NE(game, nullptr);
        Press(*game, button);
        EXPECT_TRUE(Started(*game, button));
    }
}

TEST_F(BoosterRefusalTest, ABoosterPressIsRefusedWhereTheGameForbidsIt) {
    struct Row {
        const char* what;
        std::function<void(Game&)> set;
        std::vector<Button> refused;
        int unitsUsed;  // by the booster the situation ran
    };
    const std::vector<Button> all{Button::PlusBalls, Button::Video, Button::Thunder};
    const std::vector<Button> plusBalls{Button::PlusBalls, Button::Video};
    const std::vector<Row> rows{
        {"Ready", [](Game& game) { game.state = Game::State::Ready; }, all, 0},
        {"Waiting", [](Game& game) { game.state = Game::State::Waiting; }, all, 0},
        {"GameOver", [](Game& game) { game.state = Game::State::GameOver; }, all, 0},
        {"the cover up", [](Game& game) { game.noclickobj->SetActive(true); }, all, 0},
        {"a thunder runs", [](Game& game) { game.BallThunder(); }, all, 1},
        {"bought plus balls run", [](Game& game) { game.BallBuy(); }, all, 1},
        {"plus balls bought this turn",
         [this](Game& game) {
             game.BallBuy();
             ASSERT_TRUE(RunUntilBoosterEnds(game));
         },
         plusBalls, 1},
        {"plus balls by video this turn",
         [this](Game& game) {
             game.BallBuyAni_AD_Install();
             ASSERT_TRUE(RunUntilBoosterEnds(game));
         },
         plusBalls, 0},
        {"a turn cancel runs", [](Game& game) { game.isballreturn = true; }, plusBalls, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Game* game = BeginWithAVideoReady();
        ASSERT_NE(game, nullptr);
        row.set(*game);
        const int balls = game->basicBallCount;
        for (Button button : row.refused) {
            SCOPED_TRACE(NameOf(button));
            const bool before = Started(*game, button);
            Press(*game, button);
            EXPECT_EQ(Started(*game, button), before);
        }
        ASSERT_TRUE(RunUntilBoosterEnds(*game));
        world.RunFrames(30);
        Account* account = Account::Instance();
        EXPECT_FALSE(game->isadplayend_start_plusball) << "no ad was asked for";
        EXPECT_EQ(account->m_myqelvo, 1000);
        EXPECT_EQ(account->m_myplusballcount + account->m_mythunderballcount, 2 - row.unitsUsed);
        if (row.unitsUsed == 0) {
            EXPECT_EQ(game->basicBallCount, balls);
        }
    }
}

}  // namespace
