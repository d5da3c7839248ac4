// The shop's tabs, its balance and its close, as the openers and the player use them.

#include <vector>

#include "platform/ui/Sprite.h"
#include "play/screens/ShopScreen.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/shop/ShopFixture.h"

namespace {

// Drives the tabs, balance and closing of the shop through direct calls, taps and the back key,
// and reads the result from the panel's objects. ShownTab builds a number from the visible pages:
// 2 means only the second, 13 means the first and third together, and 0 means none. Comparing it
// with one digit therefore also proves that no other page is showing.
int ShownTab(const ShopPanel& shop) {
    int shown = 0;
    for (int tab = 0; tab < 3; ++tab) {
        if (shop.griditems[static_cast<std::size_t>(tab)]->ActiveSelf()) shown = shown * 10 + tab + 1;
    }
    return shown;
}

TEST_F(ShopTest, OpeningChoosesTheTabAndAnotherValueKeepsIt) {
    ShopPanel* shop = MakeShop();
    const struct {
        int opened;
        int shown;
    } rows[] = {{1, 1}, {2, 2}, {0, 2}, {3, 3}, {7, 3}, {1, 1}};
    for (const auto& row : rows) {
        // Each row changes the balance before opening, for example to 107 for the value 7, so a
        // label that was not refreshed on an already open shop would fail.
        account->m_myqelvo = 100 + row.opened;
        shop->Open(row.opened);  // also on the open shop
        EXPECT_EQ(ShownTab(*shop), row.shown) << row.opened;
        EXPECT_EQ(shop->myqelvo->Text(), std::to_string(100 + row.opened));
        for (int tab = 0; tab < 3; ++tab) {
            const auto at = static_cast<std::size_t>(tab);
            EXPECT_EQ(shop->toggles[at]->Value(), tab + 1 == row.shown) << row.opened;
            EXPECT_EQ(shop->tabCovers[at]->ActiveSelf(), tab + 1 != row.shown) << row.opened;
        }
    }
    EXPECT_TRUE(shop->IsOpened());
}

TEST_F(ShopTest, TappingATabShowsItAndTheBallTabSendsShortCaratsToTheCaratTab) {
    ShopPanel* shop = MakeShop();
    shop->Open(1);
    ASSERT_TRUE(ui::Click(std::string(kShopPath) + std::string(shop_template::kTogglePaths[1])));
    EXPECT_EQ(ShownTab(*shop), 2);
    ASSERT_TRUE(ui::Click(std::string(kShopPath) + std::string(shop_template::kTogglePaths[1])));
    EXPECT_EQ(ShownTab(*shop), 2) << "a tab stays chosen when tapped again";
    ASSERT_TRUE(ui::Click(std::string(kShopPath) + std::string(shop_template::kTogglePaths[2])));
    EXPECT_EQ(ShownTab(*shop), 3);
    // The balls tab calls this through its host interface; here it is called directly, and the
    // toggles must follow the page.
    shop->ChangeTab_1();
    EXPECT_EQ(ShownTab(*shop), 1);
    EXPECT_TRUE(shop->toggles[0]->Value());
    EXPECT_FALSE(shop->toggles[2]->Value());
}

TEST_F(ShopTest, TheShopReportsYesOnceByItsCrossOrTheBackKey) {
    ShopPanel* shop = MakeShop();
    for (bool byBackKey : {false, true}) {
        std::vector<MessageResult> answers;
        shop->Open(1);
        // The callback is set again after each opening and writes to a list local to this pass, so
        // each way of closing is counted separately.
        shop->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
        if (byBackKey) {
            EXPECT_TRUE(BackButtonHandler::HandleBackKey());
        } else {
            ASSERT_TRUE(ui::Click(std::string(kShopPath) + std::string(shop_template::kExitPath)));
        }
        EXPECT_FALSE(shop->IsOpened());
        // Closing an already closed shop returns false and must not add a second answer to the
        // list.
        EXPECT_FALSE(shop->Close());
        EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes}) << byBackKey;
    }
}

TEST_F(ShopTest, TheGameSceneOpensTheShopThroughItsScreen) {
    // The panel is reached only through its ShopScreen here, so opening and the answer to the back
    // key must both pass through that interface.
    ShopScreen* screen = MakeShop()->Screen();
    ASSERT_NE(screen, nullptr);
    std::vector<MessageResult> answers;
    screen->Open(3);
    screen->SetCallback([&answers](MessageResult answer) { answers.push_back(answer); });
    EXPECT_TRUE(BackButtonHandler::HandleBackKey());
    EXPECT_EQ(answers, std::vector<MessageResult>{MessageResult::Yes});
}

}  // namespace
