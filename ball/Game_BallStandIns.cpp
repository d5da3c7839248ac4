// Temporary bodies of the volley and aiming operations of Game, until the ball flight lands: the
// aim waits, a fired ball lands on its first step, and the gathering hands over to Ready. The turn
// loop around them (frame step, state machine) is the real one.

#include <algorithm>

#include "board/Brick.h"
#include "board/GameUnitFactory.h"
#include "board/Item.h"
#include "core/TimeManager.h"
#include "platform/engine/Routine.h"
#include "play/Game.h"
#include "ball/Ball.h"

engine::Routine Game::ProcessControl() {
    while (true) co_await engine::Wait::NextFrame();
}

engine::Routine Game::ProcessWaiting() {
    co_await engine::Wait::Until([this] { return firedBalls.empty(); });
    addscore = 10;
    currentturn_addscore = 0;
    StartRoutine(ChangeBtnPlay2());
    ChangeState(State::Ready);
}

engine::Routine Game::BallReseting() {
    addscore = 10;
    currentturn_addscore = 0;
    StartRoutine(ChangeBtnPlay2());
    ChangeState(State::Ready);
    co_return;
}

engine::Routine Game::AccelEnd() { co_return; }

void Game::ProcessFire_1() {
    RefreshWarning(false, false, false, true);
    CalCulateFireBallCount();
}

void Game::ProcessFire_3() {
    if (!isaccelboost) {
        acceltime = 0.0f;
        isaccel = true;
    }
    StartRoutine(AccelEnd());
    TimeManager::Instance()->AccelEnd();
    _GameFireState = GameFireType::None;
    ChangeState(State::Waiting);
}

bool Game::NewProcessFireBall_1_1() {
    if (fireballcount_1 >= firecount_1 || fireballcounttype == basicBallCount) return false;
    engine::Object* container = ballContainer.Get();
    if (container == nullptr) return false;
    const float rotation = weapon ? weapon->WorldRotation() : 0.0f;
    Ball* ball = GameUnitFactory::Instance()->CreateBall2<Ball>(container->WorldPosition(), rotation, container, false,
                                                               m_defaultballsize, 1);
    const int carried = GetNextFireBallType2();
    // No free ball object: the count still goes on, so the volley ends.
    if (ball != nullptr) {
        ball->Initialize(BallType::Normal, 0.0f, carried, m_defaultballsize, 0, false, false);
        firedBalls.emplace_back(ball);
    }
    fireready_ball_1 = ball;
    firecount += carried;
    fireballcounttype += carried;
    ++fireballcount_1;
    return true;
}

void Game::NewProcessFire_2_2(int ballnumtype) {
    if (ballnumtype != 1) return;
    if (Ball* ball = fireready_ball_1.Get()) {
        ball->speed = BALL_SPEED;
        ball->m_state = BallState::MovingStart;
    }
}

void Game::CalCulateFireBallCount() { m_fireball_typeDic.fill(0); }

int Game::GetNextFireBallType2() {
    // Up to 100 balls one ball per object; above, 100 objects share them as evenly as they can.
    if (basicBallCount <= m_ballmaxcount1) return 1;
    const int each = basicBallCount / m_ballmaxcount1;
    const int extra = basicBallCount % m_ballmaxcount1;
    return fireballcount_1 < m_ballmaxcount1 - extra ? each : each + 1;
}

void Game::ChangeBallSize() {}
void Game::ChangeWaitingBall() {}
void Game::ChangeWaitingBall_All() {}
void Game::ClearBallGroup() {}
void Game::Initialize_Ball() {}
void Game::OnBallTouchItem(Item* /*item*/) { ++playbonusballcount; }

void Game::PlayDamageEffect(Brick* hitbrick, float /*changep_scale*/) {
    if (hitbrick == nullptr) return;
    if (hitbrick->PlayDamageEffect_Ison()) {
        hitbrick->Set_brick_hit();
        hitbrick->Play_brick_hit();
    }
}
