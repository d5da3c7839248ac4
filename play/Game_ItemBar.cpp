// Game: the item buttons' labels.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::ItemReseting(int /*type*/) { NotBuilt("Game.ItemReseting: the item bar's labels are not built yet"); }

void Game::ItemReseting_temp(int /*type*/) {}

