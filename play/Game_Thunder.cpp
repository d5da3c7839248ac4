// Game: the thunder.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::BallThunder() { NotBuilt("Game.BallThunder: the thunder is not built yet"); }

engine::Routine Game::FireBomb() { co_return; }

