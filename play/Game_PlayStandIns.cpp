// Temporary bodies of the turn-loop operations that later work fills in (scene start, score,
// ball count, stage end, boosters, hints): just enough for a game to run its turns.

#include <string>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "play/Game.h"
#include "ball/Ball.h"

void Game::OnPauseResult(MessageBox::ResultType /*result*/) {}

engine::Routine Game::BallBuyAni_AD() { co_return; }

void Game::ProcessGameClear_New() { isgameclear_playing = false; }
void Game::ProcessGameOver_New() { isgameover_playing = false; }
void Game::ProcessGameOver2_New() { isgameover2_playing = false; }

void Game::ItemReseting(int /*type*/) {}
void Game::Check_Finger_ReturnAni(bool /*changestate*/) { _fingerobj_return_state = true; }
