// Temporary bodies of the turn-loop operations that later work fills in (scene start, score,
// ball count, stage end, boosters, hints): just enough for a game to run its turns.

#include <string>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "play/Game.h"
#include "play/standins/GameClearPanel.h"
#include "play/standins/GameResultPanel.h"
#include "ball/Ball.h"

void Game::OnPauseResult(MessageBox::ResultType /*result*/) {}

engine::Routine Game::BallBuyAni_AD() { co_return; }

// Until the stage-end machines land, the end is said on screen at once: the clear opens the result
// screen, the game over the continue offer, each once.
void Game::ProcessGameClear_New() {
    isgameclear_playing = false;
    if (gameClearPanel) return;
    gameClearPanel = GameClearPanel::Create(*GetObject());
    isgameClearPanelOn = true;
    gameClearPanel->Open(starcount, 0, true, _gamemode, currentscore, current_stage, 0, 0, 0);
}
void Game::ProcessGameOver_New() {
    isgameover_playing = false;
    if (gameResultPanel) return;
    gameResultPanel = GameResultPanel::Create(*GetObject());
    isgameResultPanelOn = true;
    gameResultPanel->Open(0, continue_count, continue_ad);
}
void Game::ProcessGameOver2_New() { isgameover2_playing = false; }

void Game::ItemReseting(int /*type*/) {}
void Game::Check_Finger_ReturnAni(bool /*changestate*/) { _fingerobj_return_state = true; }
