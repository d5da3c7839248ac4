// Temporary bodies of the turn-loop operations that later work fills in (scene start, score,
// ball count, stage end, boosters, bar swaps, hints): just enough for a game to run its turns.

#include <string>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "play/Game.h"
#include "ball/Ball.h"

void Game::OnBegin() {
    current_stage = 1;
    level = 0;
    addscore = 10;
    starcount = 0;
    if (engine::Object* center = _anchor_center.Get()) {
        _airplanepanel = center->Find("Panel_airplane");
        _temppanel = center->Find("Panel_temp");
    }
    GameUnitFactory* factory = GameUnitFactory::Instance();
    if (engine::Object* holder = ballContainer_mgr.Get()) {
        dummyBall = factory->CreateBall_Dummy<Ball>(holder->WorldPosition(), 0.0f, holder, false, m_defaultballsize, 1);
        waitingBall = factory->CreateBall_Waiting<Ball>(holder->WorldPosition(), 0.0f, holder, false, m_defaultballsize, 1);
    }
    if (engine::Object* holder = muzzle_refelct.Get()) {
        refelctBall = factory->CreateBall_Refelct<Ball>(holder->WorldPosition(), 0.0f, holder, false, m_defaultballsize, 1);
    }
    isstart = true;
    starttime = 0.0f;
    ChangeState(State::Ready);
}

void Game::OnRovivOcore(Brick* brick) {
    if (brick == nullptr) return;
    currentscore += addscore;
    currentturn_addscore += addscore;
    addscore += 10;
    --blockcount;
}

void Game::OnPauseResult(MessageBox::ResultType /*result*/) {}

engine::Routine Game::ChangeBtnPlay2() { co_return; }
engine::Routine Game::BallBuyAni_AD() { co_return; }

void Game::ProcessGameClear_New() { isgameclear_playing = false; }
void Game::ProcessGameOver_New() { isgameover_playing = false; }
void Game::ProcessGameOver2_New() { isgameover2_playing = false; }

void Game::ChangeBasicBallCount(int countState) {
    if (countState == 1 && basicBallCount < 1) basicBallCount = 1;
    if (countState == 11) {
        m_addlastplusballcount = 1;
        ++m_sum_playbonusballcount;
    }
}

void Game::ItemReseting(int /*type*/) {}
void Game::Check_Finger_ReturnAni(bool /*changestate*/) { _fingerobj_return_state = true; }

void Game::UpdateUI() {
    const std::string count = "X" + std::to_string(basicBallCount);
    if (ballCountText_R) ballCountText_R->SetText(count);
    if (ballCountText_L) ballCountText_L->SetText(count);
}
