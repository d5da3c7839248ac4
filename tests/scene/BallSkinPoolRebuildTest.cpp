// A skin chosen in the shop dresses the balls of the next stage: the shop's close rebuilds the ball
// pool once when the ball in use changed, and the next game scene's launcher wears the new skin.

#include <gtest/gtest.h>

#include <vector>

#include "ball/Ball.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "tests/scene/GameSceneFixture.h"
#include "ui/shop/BallSkinTab.h"

namespace {

class NoShop : public BallSkinTab::Host {
public:
    void ChangeTab_1() override {}
    void ShowBalance() override {}
};

class BallPoolRebuildTest : public GameSceneFixture {
protected:
    // Stage `stagenum` in play.
    Game* Playing(int stagenum) {
        Game* game = Begin(0, stagenum);
        EXPECT_TRUE(RunUntil([game] { return game->state == Game::State::Control; }));
        return game;
    }

    // The balls tab on a page of its own in the game scene, the shop just opened.
    BallSkinTab* OpenShop() {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        BallSkinTab* tab = BallSkinTab::Build(*engine::CreateObject("Grid_Item3", root), shop);
        tab->RememberBallAtOpen();
        return tab;
    }

    // Handles on the fired balls' clones now in the pool.
    static std::vector<engine::Ref<engine::Object>> PoolClones() {
        const auto* pool = ObjectPoolManager_Ball::Instance()->FindPool(GameUnitFactory::BALL_PREFAB_PATH2, "Ball");
        return pool != nullptr ? pool->instances : std::vector<engine::Ref<engine::Object>>{};
    }
    static int Alive(const std::vector<engine::Ref<engine::Object>>& clones) {
        int alive = 0;
        for (const auto& clone : clones) alive += clone.Get() != nullptr ? 1 : 0;
        return alive;
    }

    static void Profile(int carats, int inUse) {
        Account& account = *Account::Instance();
        for (const BallSkin& skin : BallSkin::All()) skin.Owned(account) = skin.code == inUse;
        account.m_myqelvo = carats;
        account.m_use_millile = inUse;
    }

    NoShop shop;
};

TEST_F(BallPoolRebuildTest, ASkinBoughtAndChosenIsWornByTheNextStageAfterOneRebuildAtTheClose) {
    Profile(1000, 2);
    Game* game = Playing(1);
    ASSERT_NE(game, nullptr);
    const auto before = PoolClones();
    ASSERT_EQ(Alive(before), 110);

    BallSkinTab* tab = OpenShop();
    tab->OnBuyNewBall(23);
    tab->OnBuyNewBall(2);
    tab->OnBuyNewBall(23);
    world.RunFrames(1);
    EXPECT_EQ(Alive(before), 110) << "a press rebuilds nothing";

    tab->ChangeBallObj();
    world.RunFrames(1);
    EXPECT_EQ(Alive(before), 0) << "the close dropped the old balls";
    const auto rebuilt = PoolClones();
    EXPECT_EQ(Alive(rebuilt), 110);
    tab->ChangeBallObj();
    world.RunFrames(1);
    EXPECT_EQ(Alive(rebuilt), 110) << "a second close without an opening rebuilds nothing";

    Game* next = Playing(2);
    ASSERT_NE(next, nullptr);
    Ball* launcher = next->volley.dummyBall.Get();
    ASSERT_NE(launcher, nullptr);
    ui::Sprite* look = launcher->m_sprite.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->SpriteName(), "ball_B_1");
    EXPECT_EQ(look->Width(), 32.0f);
    EXPECT_EQ(Alive(rebuilt), 110) << "the next stage plays with the rebuilt pool";
}

TEST_F(BallPoolRebuildTest, ClosingWithTheBallInUseAtTheOpeningRebuildsNothing) {
    Profile(1000, 2);
    ASSERT_NE(Playing(1), nullptr);
    const auto before = PoolClones();

    BallSkinTab* tab = OpenShop();
    tab->OnBuyNewBall(23);
    tab->OnBuyNewBall(2);
    tab->ChangeBallObj();
    world.RunFrames(1);
    EXPECT_EQ(Alive(before), 110);
    EXPECT_EQ(Alive(PoolClones()), 110);
}

}  // namespace
