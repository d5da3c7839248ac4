// Game: the turn cancel and its short-balance notice.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::BallReturn() { NotBuilt("Game.BallReturn: the turn cancel is not built yet"); }

engine::Routine Game::BallReturning() { co_return; }

engine::Routine Game::BallReturning_WarnNeedRuby(std::string /*message*/) { co_return; }

