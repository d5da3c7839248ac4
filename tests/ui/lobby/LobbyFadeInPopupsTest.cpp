// What the lobby's fade-in and its other buttons bring: a purchase that went through on its resend
// at start-up is told once, with the product's name; the more-games button opens the maker's page
// and keeps the app-open ad away on the way back.

#include <string>

#include "platform/ui/Label.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/popups/GamePopupPurchasePanel.h"

namespace {

TEST_F(LobbyTest, AResentPurchaseIsToldOnceWithItsProductsName) {
    Profile().m_purchase_again_success = true;
    Profile().m_purchase_again_success_num = 3;
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    GamePopupPurchasePanel* popup = lobby->m_PopupPurchasePanel.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpened());
    EXPECT_FALSE(Profile().m_purchase_again_success);
    engine::Object* text = popup->GetObject()->Find(GamePopupPurchasePanel::kTextPath);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<ui::Label>()->Text(), Profile().GetProductName(3));
    EXPECT_FALSE(Profile().GetProductName(3).empty());

    // The next visit tells nothing more.
    lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->m_PopupPurchasePanel.Get(), nullptr);
}

TEST_F(LobbyTest, MoreGamesOpensTheMakersPage) {
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(ui::Click("UI Root/Lobby/Bottom/Button_MoreGames"));
    EXPECT_EQ(phone.openedUrls, std::vector<std::string>{configuration.GetString("store.developerUrl")});
    EXPECT_TRUE(Profile().m_ad_ShowFullScreenAd_ison) << "no app-open ad when the player comes back";
    EXPECT_EQ(Events(), std::vector<std::string>{"btn_MoreGames_lobby"});
}

}  // namespace
