// Game: the line destroy.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::Item_LineDestroy() { NotBuilt("Game.Item_LineDestroy: the line destroy is not built yet"); }

engine::Routine Game::LineDestroyAni() { co_return; }

engine::Routine Game::LastLineDestroyAni_AD(int /*first_lastline*/, int /*lastlinenum*/) { co_return; }

