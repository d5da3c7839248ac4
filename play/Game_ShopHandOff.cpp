// Game: the shop opened from the game, and its close. The shop is made on its first opening and
// reused for the rest of the scene; it is refused while play is under way, so that nothing it sells
// can change a volley or a booster in the middle.

#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "play/screens/GameScreens.h"
#include "play/screens/ShopScreen.h"

namespace {

constexpr int kCaratTab = 1;
constexpr int kBallTab = 3;

}  // namespace

void Game::OnClickShop(bool btnclick) {
    if (btnclick) PlayButtonSound();
    OpenShopOverGame(kBallTab, true);
}

void Game::OnClickShop2(bool btnclick) {
    if (btnclick) PlayButtonSound();
    OpenShopOverGame(kCaratTab, true);
}

// A booster's short balance: the carats tab, whatever stands on the board.
void Game::OnClickShop_inner() { OpenShopOverGame(kCaratTab, false); }

bool Game::ShopRefused(bool bottomCheck) {
    if (scene_refs::IsShown(noclickobj) || volley._GameFireState != GameFireType::None || state == State::Waiting) {
        return true;
    }
    if (_gamemode == PlayMode::Stage && board.blockcount == 0) return true;
    if (!bottomCheck) return false;
    const engine::Object* lowest = board.GetBlockChildFirst2(false);
    const engine::Object* lastLine = board.m_LastLine.Get();
    // Something at the last line ends the game at the next Ready: no shopping in between.
    return lowest == nullptr || lastLine == nullptr || lastLine->WorldPosition().y >= lowest->WorldPosition().y;
}

void Game::OpenShopOverGame(int tab, bool bottomCheck) {
    if (ShopRefused(bottomCheck)) return;
    if (!ShopPanel) {
        if (const GameScreens* made = ScreensFor("the shop")) ShopPanel = made->CreateShopScreen(*GetObject());
    }
    ShopScreen* shop = ShopPanel.Get();
    // Without a shop nothing would close it again: the game stays as it is.
    if (shop == nullptr) return;
    ChangePanelStopMode();
    shop->Open(tab);
    ShowTopBannerUnlessWide();
    shopopen = true;
    shop->SetCallback([this](MessageResult result) { OnShopClosed(result); });
}

void Game::OnShopClosed(MessageResult result) {
    HideTopBannerUnlessWide();
    if (scene_refs::IsShown(m_Button_Shop_cover) && !gameClearPanel && !isgameClearPanelOn) ChangePanelGameMode();
    if (result != MessageResult::Yes) return;
    shopopen = false;
    ItemReseting(7);
    // A ball skin may have been bought: the balls are split and sized for it again.
    CalCulateFireBallCount();
    ChangeBallSize();
}
