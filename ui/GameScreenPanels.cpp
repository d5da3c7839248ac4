/*
 * Makes the game scene's four screens from their concrete panels and hands back only the screen
 * interfaces; the pause menu is built on the given node itself, while the others take theirs as a
 * parent.
 */
#include "ui/GameScreenPanels.h"

#include "platform/engine/Object.h"
#include "ui/GameClearPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/GameResultPanel.h"
#include "ui/ShopPanel.h"

PauseScreen* GameScreenPanels::CreatePauseScreen(engine::Object& panel) const {
    return GamePausePanel::Create(panel);
}

ClearScreen* GameScreenPanels::CreateClearScreen(engine::Object& parent) const {
    return GameClearPanel::Create(parent)->Screen();
}

ContinueScreen* GameScreenPanels::CreateContinueScreen(engine::Object& parent) const {
    return GameResultPanel::Create(parent)->Screen();
}

ShopScreen* GameScreenPanels::CreateShopScreen(engine::Object& parent) const {
    return ShopPanel::Create(parent)->Screen();
}
