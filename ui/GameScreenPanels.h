#pragma once
// GameScreenPanels: the game scene's screens as the panels of this folder. The start-up (and every
// test of the whole game scene) installs one in Game::screens.

#include "play/screens/GameScreens.h"

class GameScreenPanels final : public GameScreens {
public:
    PauseScreen* CreatePauseScreen(engine::Object& panel) const override;
    ClearScreen* CreateClearScreen(engine::Object& parent) const override;
    ContinueScreen* CreateContinueScreen(engine::Object& parent) const override;
    ShopScreen* CreateShopScreen(engine::Object& parent) const override;
};
