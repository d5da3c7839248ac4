// Game: the turn-loop operations whose own parts are not built (the pause menu's answers, the
// bought-ball animation, the item bar's reset, the tutorial's finger): each does what a game needs
// to go on turn after turn, and says once in the log what it leaves out.

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {

void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }

}  // namespace

void Game::OnPauseResult(MessageResult /*result*/) {
    NotBuilt("Game.OnPauseResult: the pause menu's restart and home are not built yet; the game plays on");
}

engine::Routine Game::BallBuyAni_AD() {
    NotBuilt("Game.BallBuyAni_AD: the animation of balls bought by video is not built yet");
    co_return;
}

void Game::ItemReseting(int /*type*/) {
    NotBuilt("Game.ItemReseting: the item bar's reset is not built yet");
}

void Game::Check_Finger_ReturnAni(bool /*changestate*/) {
    NotBuilt("Game.Check_Finger_ReturnAni: the tutorial finger's return is not built yet");
    _fingerobj_return_state = true;
}
