// Game: the plus balls, bought or by video.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::BallBuy() { NotBuilt("Game.BallBuy: the plus balls are not built yet"); }

void Game::BallBuy_AD() { NotBuilt("Game.BallBuy_AD: the plus balls by video are not built yet"); }

void Game::BallBuyAni_AD_Install() { StartRoutine(BallBuyAni_AD()); }

engine::Routine Game::BallBuyAni() { co_return; }

engine::Routine Game::BallBuyAni_AD() {
    NotBuilt("Game.BallBuyAni_AD: the animation of balls bought by video is not built yet");
    co_return;
}

