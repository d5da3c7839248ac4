// Game: the turn-loop operations whose own parts are not built (the pause menu's answers, the
// bought-ball animation, the stage-end sequences, the item bar's reset, the tutorial's finger):
// each does what a game needs to go on turn after turn, and says once in the log what it leaves
// out. The end of a game is said on screen at once: the clear opens the result screen, the game
// over the continue offer, each once, and each shows its banner.

#include "platform/log/Log.h"
#include "play/Game.h"
#include "play/screens/ClearScreen.h"
#include "play/screens/ContinueScreen.h"
#include "play/screens/GameScreens.h"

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

void Game::ProcessGameClear_New() {
    isgameclear_playing = false;
    NotBuilt("Game.ProcessGameClear_New: the stage-clear sequence is not built yet; the result screen opens at once");
    if (gameClearPanel) return;
    const GameScreens* made = ScreensFor("result screen");
    if (made == nullptr) return;
    gameClearPanel = made->CreateClearScreen(*GetObject());
    isgameClearPanelOn = true;
    gameClearPanel->Open(starcount, 0, true, _gamemode, currentscore, current_stage, 0, 0, 0);
}

void Game::ProcessGameOver_New() {
    isgameover_playing = false;
    NotBuilt("Game.ProcessGameOver_New: the game-over sequence is not built yet; the continue offer opens at once");
    if (gameResultPanel) return;
    const GameScreens* made = ScreensFor("continue offer");
    if (made == nullptr) return;
    gameResultPanel = made->CreateContinueScreen(*GetObject());
    isgameResultPanelOn = true;
    gameResultPanel->Open(0, continue_count, continue_ad);
}

void Game::ProcessGameOver2_New() {
    isgameover2_playing = false;
    NotBuilt("Game.ProcessGameOver2_New: the sequence after a declined continue is not built yet");
}

void Game::ItemReseting(int /*type*/) {
    NotBuilt("Game.ItemReseting: the item bar's reset is not built yet");
}

void Game::Check_Finger_ReturnAni(bool /*changestate*/) {
    NotBuilt("Game.Check_Finger_ReturnAni: the tutorial finger's return is not built yet");
    _fingerobj_return_state = true;
}
