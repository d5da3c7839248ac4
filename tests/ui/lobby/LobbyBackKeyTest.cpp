// The back key in the lobby: it opens the exit question with the square banner in place of the top
// one, and a second press closes it and brings the top banner back. Nothing opens while a loading
// overlay is up, while a lobby popup is flagged open, or when the press closed a popup.

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/popups/GameExitPanel.h"

namespace {

bool ExitShown(const TitlePanel& lobby) {
    const GameExitPanel* exit = lobby.gameExitPanel.Get();
    return exit != nullptr && exit->IsOpened();
}

TEST_F(LobbyTest, TheBackKeyOpensAndClosesTheExitQuestionSwappingTheBanners) {
    TitlePanel* lobby = OpenedLobby();
    ASSERT_NE(lobby, nullptr);
    AdMgr& ads = *AdMgr::Instance();
    EXPECT_TRUE(ads.m_banner_ison);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the exit question made" : "the exit question opened again");
        analytics.calls.clear();
        ui::PressBack();
        EXPECT_TRUE(ExitShown(*lobby));
        EXPECT_TRUE(ads.m_Squarebanner_ison);
        EXPECT_FALSE(ads.m_banner_ison);
        EXPECT_EQ(Events(), std::vector<std::string>{"GameExit_Open"});

        ui::PressBack();
        EXPECT_FALSE(ExitShown(*lobby));
        EXPECT_FALSE(ads.m_Squarebanner_ison);
        EXPECT_TRUE(ads.m_banner_ison);
        world.RunFrames(2);
    }
}

TEST_F(LobbyTest, TheBackKeyOpensNothingOverALoadingOverlayOrALobbyPopup) {
    struct Row {
        const char* name;
        std::function<void(TitlePanel&)> raise;
    };
    const std::vector<Row> rows{
        {"a loading overlay", [](TitlePanel&) { Account::Instance()->m_isloadpanelon = true; }},
        {"the continue popup's flag", [](TitlePanel& lobby) { lobby.lobbycontinue = true; }},
        {"the missions' flag", [](TitlePanel& lobby) { lobby.achievementpanelon = true; }},
        // The press closes the shop; the same press does not open the exit question as well.
        {"the shop", [](TitlePanel&) { EXPECT_TRUE(ui::Click(LobbyScene::kShopButtonPath)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TitlePanel* lobby = OpenedLobby();
        ASSERT_NE(lobby, nullptr);
        row.raise(*lobby);
        world.RunFrames(2);
        ui::PressBack();
        EXPECT_FALSE(ExitShown(*lobby));
        EXPECT_TRUE(AdMgr::Instance()->m_banner_ison);
        Account::Instance()->m_isloadpanelon = false;
        lobby->lobbycontinue = false;
        lobby->achievementpanelon = false;
        EXPECT_FALSE(lobby->shopopen) << "the back key closed the shop";

        // Once nothing is up, the next press asks.
        world.RunFrames(1);
        ui::PressBack();
        EXPECT_TRUE(ExitShown(*lobby));
        ui::PressBack();
    }
}

}  // namespace
