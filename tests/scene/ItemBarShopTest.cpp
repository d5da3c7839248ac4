// The item bar's labels and the shop opened over the game: when the shop may open, that one shop
// serves the whole scene, and what its close gives back to the game.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "play/screens/ShopScreen.h"
#include "services/ads/AdMgr.h"
#include "tests/scene/AimSceneFixture.h"

namespace {

class FakeShop final : public ShopScreen {
public:
    void Open(int togglevalue) override { openedTabs.push_back(togglevalue); }
    void SetCallback(ScreenCallback next) override { callback = std::move(next); }
    // The player leaves the shop: its one answer, once.
    void Close(MessageResult result) {
        ScreenCallback answer = std::move(callback);
        callback = nullptr;
        if (answer) answer(result);
    }
    std::vector<int> openedTabs;
    ScreenCallback callback;
};

class FakeShopScreens final : public GameScreens {
public:
    PauseScreen* CreatePauseScreen(engine::Object& panel) const override { return real.CreatePauseScreen(panel); }
    ClearScreen* CreateClearScreen(engine::Object& parent) const override { return real.CreateClearScreen(parent); }
    ContinueScreen* CreateContinueScreen(engine::Object& parent) const override {
        return real.CreateContinueScreen(parent);
    }
    ShopScreen* CreateShopScreen(engine::Object& parent) const override {
        ++shopsMade;
        return engine::CreateObject("Panel_Shop", &parent)->AddComponent<FakeShop>();
    }
    mutable int shopsMade = 0;

private:
    GameScreenPanels real;
};

class ItemBarShopTest : public AimSceneFixture {
protected:
    ItemBarShopTest() { Game::screens = &fakeScreens; }

    static FakeShop* ShopOf(Game& game) { return dynamic_cast<FakeShop*>(game.ShopPanel.Get()); }

    // Moves the board's lowest piece so that its world height is the last line's plus `above`.
    static void MoveLowestToLastLine(Game& game, float above) {
        engine::Object* lowest = game.board.GetBlockChildFirst2(false);
        ASSERT_NE(lowest, nullptr);
        engine::Vec3 at = lowest->WorldPosition();
        at.y = game.board.m_LastLine->WorldPosition().y + above;
        lowest->SetWorldPosition(at);
    }

    // Takes every piece off the board (into a node of no container), the brick count left as it was.
    static void EmptyTheBoard(Game& game) {
        engine::Object* aside = engine::CreateObject("Aside", game.GetObject());
        for (engine::Object* container : {game.board.brickContainer.Get(), game.board.itemContainer.Get(),
                                          game.board.wallContainer.Get()}) {
            while (container != nullptr && container->ChildCount() > 0) container->Child(0)->SetParent(aside);
        }
    }

    FakeShopScreens fakeScreens;
};

TEST_F(ItemBarShopTest, TheButtonsShowTheOwnedCountOrThePriceMarker) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    Account* account = Account::Instance();
    struct Row {
        int owned;
        const char* label;      // ItemReseting
        const char* tempLabel;  // ItemReseting_temp: one unit already spent
    };
    for (const Row& row : {Row{0, "", ""}, Row{1, "X1", ""}, Row{5, "X5", "X4"}}) {
        account->m_myplusballcount = row.owned;
        account->m_mythunderballcount = row.owned;
        game->ItemReseting(7);
        for (auto [label, marker] : {std::pair{game->ballplustext.Get(), game->ballplus_ruby.Get()},
                                     std::pair{game->ballthundertext.Get(), game->ballthunder_ruby.Get()}}) {
            EXPECT_EQ(label->Text(), row.label) << row.owned;
            EXPECT_EQ(marker->ActiveSelf(), std::string(row.label).empty()) << row.owned;
        }
        game->ItemReseting_temp(7);
        for (auto [label, marker] : {std::pair{game->ballplustext.Get(), game->ballplus_ruby.Get()},
                                     std::pair{game->ballthundertext.Get(), game->ballthunder_ruby.Get()}}) {
            EXPECT_EQ(label->Text(), row.tempLabel) << row.owned << " temp";
            EXPECT_EQ(marker->ActiveSelf(), std::string(row.tempLabel).empty()) << row.owned << " temp";
        }
    }
    // Each type refreshes its own button only.
    account->m_myplusballcount = 3;
    account->m_mythunderballcount = 2;
    game->ItemReseting(2);
    EXPECT_EQ(game->ballplustext->Text(), "X3");
    EXPECT_EQ(game->ballthundertext->Text(), "X4");
    game->ItemReseting(1);
    EXPECT_EQ(game->ballthundertext->Text(), "X2");
    game->ItemReseting(5);
    EXPECT_EQ(game->ballplustext->Text(), "X3");
}

TEST_F(ItemBarShopTest, TheShopOpensOnlyWhenNothingIsUnderWay) {
    struct Row {
        const char* what;
        std::function<void(Game&)> setUp;
        bool buttonOpens;   // OnClickShop and OnClickShop2
        bool boosterOpens;  // OnClickShop_inner (a booster's short balance)
    };
    const std::vector<Row> rows = {
        {"aiming", [](Game&) {}, true, true},
        {"the no-click cover up", [](Game& game) { game.noclickobj->SetActive(true); }, false, false},
        {"a volley under way", [](Game& game) { game.volley._GameFireState = GameFireType::Fire; }, false, false},
        {"the balls gathering", [](Game& game) { game.state = Game::State::Waiting; }, false, false},
        {"no brick left", [](Game& game) { game.board.blockcount = 0; }, false, false},
        {"a piece on the last line", [](Game& game) { MoveLowestToLastLine(game, 0.0f); }, false, true},
        {"a piece below the last line", [](Game& game) { MoveLowestToLastLine(game, -0.05f); }, false, true},
        {"a piece just above the last line", [](Game& game) { MoveLowestToLastLine(game, 0.05f); }, true, true},
        {"nothing on the board", [](Game& game) { EmptyTheBoard(game); }, false, true},
    };
    for (const Row& row : rows) {
        Game* game = BeginAiming();
        ASSERT_NE(game, nullptr) << row.what;
        row.setUp(*game);
        // The shop button (balls tab), a carats button, a booster short of carats (carats tab).
        const std::function<void(Game&)> openings[] = {[](Game& g) { g.OnClickShop(true); },
                                                       [](Game& g) { g.OnClickShop2(false); },
                                                       [](Game& g) { g.OnClickShop_inner(); }};
        for (int opening = 0; opening < 3; ++opening) {
            openings[opening](*game);
            const bool opens = opening == 2 ? row.boosterOpens : row.buttonOpens;
            EXPECT_EQ(game->shopopen, opens) << row.what << ", opening " << opening;
            FakeShop* shop = ShopOf(*game);
            const std::size_t tabs = shop != nullptr ? shop->openedTabs.size() : 0;
            EXPECT_EQ(tabs > 0 && shop->callback != nullptr, opens) << row.what << ", opening " << opening;
            if (!opens || shop == nullptr) continue;
            EXPECT_EQ(shop->openedTabs.back(), opening == 0 ? 3 : 1) << row.what;
            EXPECT_FALSE(game->m_objtop_panel->OverridesSorting()) << row.what << ": the bars under the shop";
            shop->Close(MessageResult::Yes);
            shop->openedTabs.clear();
        }
    }
}

TEST_F(ItemBarShopTest, OneShopServesTheSceneAndItsCloseRefreshesTheGame) {
    Game* game = BeginAiming();
    ASSERT_NE(game, nullptr);
    Account* account = Account::Instance();
    AdMgr* ads = AdMgr::Instance();
    game->iswide = false;
    ads->m_banner_ison = false;

    game->OnClickShop(true);
    FakeShop* shop = ShopOf(*game);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(game->shopopen);
    EXPECT_TRUE(ads->m_banner_ison);

    // Bought in the shop: plus balls, no thunder left, a larger ball.
    account->m_myplusballcount = 7;
    account->m_mythunderballcount = 0;
    const int sizeBefore = game->volley.m_defaultballsize;
    account->m_use_millile = sizeBefore == 3 ? 4 : 3;
    shop->Close(MessageResult::Yes);
    EXPECT_FALSE(game->shopopen);
    EXPECT_FALSE(ads->m_banner_ison);
    EXPECT_EQ(game->ballplustext->Text(), "X7");
    EXPECT_TRUE(game->ballthunder_ruby->ActiveSelf());
    EXPECT_EQ(game->volley.m_defaultballsize, account->m_use_millile);
    // Aiming: the bars stay as a popup left them until the balls fly.
    EXPECT_FALSE(game->m_objtop_panel->OverridesSorting());

    // The second opening uses the same shop; on a tall screen the banner is left alone.
    game->iswide = true;
    game->OnClickShop2(true);
    EXPECT_EQ(fakeScreens.shopsMade, 1);
    EXPECT_EQ(ShopOf(*game), shop);
    EXPECT_EQ(shop->openedTabs, (std::vector<int>{3, 1}));
    EXPECT_FALSE(ads->m_banner_ison);
    ads->m_banner_ison = true;
    // Closed while the shop button's cover is up, as while balls fly: the bars go back over the game.
    game->m_Button_Shop_cover->SetActive(true);
    shop->Close(MessageResult::Yes);
    EXPECT_TRUE(ads->m_banner_ison);
    EXPECT_FALSE(game->shopopen);
    EXPECT_TRUE(game->m_objtop_panel->OverridesSorting());
}

}  // namespace
