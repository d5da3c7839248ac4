#pragma once
// GameScreens: how the controller of the game scene gets its screens. The screens are built above
// the controller (ui/), so the start-up installs a maker of them in Game::screens; without one the
// game plays on without its screens and says so once in the log.

namespace engine {
class Object;
}
class ClearScreen;
class ContinueScreen;
class PauseScreen;
class ShopScreen;

class GameScreens {
public:
    virtual ~GameScreens() = default;
    // The pause menu on the scene's own panel node (it is there, hidden, from the scene's start).
    virtual PauseScreen* CreatePauseScreen(engine::Object& panel) const = 0;
    // The result screen, the continue offer and the shop, each as a new panel under `parent`.
    virtual ClearScreen* CreateClearScreen(engine::Object& parent) const = 0;
    virtual ContinueScreen* CreateContinueScreen(engine::Object& parent) const = 0;
    virtual ShopScreen* CreateShopScreen(engine::Object& parent) const = 0;
};
