// Game: the shop opened from the game, and its close.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::OnClickShop(bool /*btnclick*/) { NotBuilt("Game.OnClickShop: the shop hand-off is not built yet"); }

void Game::OnClickShop2(bool /*btnclick*/) { NotBuilt("Game.OnClickShop2: the shop hand-off is not built yet"); }

void Game::OnClickShop_inner() { NotBuilt("Game.OnClickShop_inner: the shop hand-off is not built yet"); }

