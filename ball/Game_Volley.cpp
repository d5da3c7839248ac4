// Game: the volley sequencer's operations. A turn's N balls leave as at most 100 ball objects, one
// after another along the aim, the objects carrying more balls first (FireTypes). The frame step
// runs the sequencer by fire state (Ready: volley start, Fire: release, End: ProcessFire_3); this
// file holds what it calls, the waiting ball's look and the swap of the button bars.

#include <algorithm>

#include "ball/Ball.h"
#include "ball/FireTypes.h"
#include "board/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

using scene_refs::PlayTween;

namespace {

void SetColliders(Game& game, bool enabled) {
    if (ui::Collider* reset = game.ballresetBtn.Get()) reset->SetEnabled(enabled);
    if (ui::Collider* turnBack = game.ballreturnBtn.Get()) turnBack->SetEnabled(enabled);
}

}  // namespace

void Game::CalCulateFireBallCount() { volley.m_fireball_typeDic.Calculate(basicBallCount); }
int Game::GetNextFireBallType() { return volley.m_fireball_typeDic.TakeNext(); }
int Game::GetNextFireBallType2() { return volley.m_fireball_typeDic.PeekNext(); }

int Game::SetBallGroup(int ballGroup) {
    const auto [entry, added] = volley.groupcount.try_emplace(ballGroup, 0);
    if (!added) ++entry->second;
    return entry->second;
}

void Game::ClearBallGroup() {
    volley.groupcount.clear();
    volley.group = 4;
    volley.fireline1 = 0;
}

void Game::Initialize_Ball() {
    ClearBallGroup();
    // A ball home from the collect reports to the gathering of the running game.
    Ball::SetArrivalHandler([](Ball& ball) {
        if (Game* game = Game::instance.Get()) game->OnBallArrivedAtTargetPosition(&ball);
    });
}

void Game::ProcessFire_1() {
    // The sequencer, the fire-type table and the gathering all read the turn's count: it must be one
    // that fires a ball, or nothing would land and the turn would wait for ever.
    const int volleyBalls = FireTypes::VolleyBalls(basicBallCount);
    if (volleyBalls != basicBallCount) {
        logging::Warning("Game.ProcessFire_1 > a volley of {0} balls fires {1}", basicBallCount, volleyBalls);
        basicBallCount = volleyBalls;
    }
    // The wandering-ball check counts the quiet time from here: aiming is not flying.
    aim.lastBrickTouchTime = static_cast<float>(engine::Time::GameTime());
    if (Ball* launcher = volley.dummyBall.Get()) launcher->GetObject()->SetLocalScale(engine::Vec3::Zero());
    StartRoutine(ProcessFire2());
    PlayTween(changeairplane_tweenalpha_R, 1.0f, 0.0f);
    PlayTween(changeairplane_tweenalpha_L, 1.0f, 0.0f);
    RefreshWarning(false, false, false, true);
    if (engine::Object* cover = m_Button_Shop_cover.Get()) cover->SetActive(true);
    CalCulateFireBallCount();
}

bool Game::NewProcessFireBall_1_1() {
    volley.fireready_ball_1.Reset();
    if (volley.fireballcount_1 >= volley.firecount_1 || volley.fireballcounttype == basicBallCount) return false;
    engine::Object* container = volley.ballContainer.Get();
    const float rotation = aim.weapon ? aim.weapon->WorldRotation() : 0.0f;
    Ball* ball = container == nullptr ? nullptr
                                      : GameUnitFactory::Instance()->CreateBall2<Ball>(container->WorldPosition(), rotation,
                                                                                      container, false, 0, 0);
    if (ball == nullptr) {
        // No ball object: the volley ends as if every object had left, rather than waiting for ever.
        logging::Warning("Game.NewProcessFireBall_1_1 > no free ball object; the volley ends with {0} of {1} balls",
                         volley.fireballcounttype, basicBallCount);
        volley.fireballcount_1 = volley.firecount_1;
        volley.fireballcounttype = basicBallCount;
        return false;
    }
    const int carried = GetNextFireBallType();
    ball->Initialize(BallType::Normal, 0.0f, 0, volley.m_defaultballsize, carried, true, false);
    ball->group = 0;
    ball->group_num = SetBallGroup(0);
    volley.fireready_ball_1 = ball;
    volley.firedBalls.emplace_back(ball);
    volley.firecount += carried;
    volley.fireballcounttype += carried;
    ++volley.fireballcount_1;
    return true;
}

void Game::NewProcessFire_2_2(int ballnumtype) {
    if (ballnumtype != 1) return;
    if (Ball* ball = volley.fireready_ball_1.Get()) ball->SetNewSpeed(volley.BALL_SPEED, 0);
}

void Game::ProcessFire_3() {
    if (!volley.isaccelboost) {
        volley.acceltime = 0.0f;
        volley.isaccel = true;
        StartRoutine(AccelEnd());
        TimeManager::Instance()->AccelEnd();
    }
    volley._GameFireState = GameFireType::None;
    ChangeState(State::Waiting);
}

void Game::ChangeWaitingBall() {
    const int carried = GetNextFireBallType2();
    if (Ball::SizeClassOf(volley.m_defaultballsize) != 0 && volley.waitingBall) ChangeWaitingImg(volley.m_defaultballsize, carried);
}

void Game::ChangeWaitingBall_All() {
    volley.m_defaultballsize = Account::Instance()->m_use_millile;
    if (Ball::SizeClassOf(volley.m_defaultballsize) != 0) {
        if (Ball* waiting = volley.waitingBall.Get()) waiting->ChangeScale(volley.m_defaultballsize);
    }
    ChangeWaitingBall();
}

void Game::ChangeWaitingBall_Scale() {
    if (volley.fireballcount_1 >= volley.firecount_1 || volley.fireballcounttype == basicBallCount) {
        if (Ball* waiting = volley.waitingBall.Get()) waiting->GetObject()->SetLocalScale(engine::Vec3::Zero());
    }
}

engine::Routine Game::ProcessFire2() {
    engine::Object* itemBar = btngroup1.Get();
    if (itemBar != nullptr && itemBar->ActiveSelf()) {
        PlayTween(btngroup1_tweenscale, engine::Vec3::One(), engine::Vec3(1.0f, 0.0f, 1.0f));
        PlayTween(btngroup1_tweenalpha, 1.0f, 0.0f);
    }
    co_await engine::Wait::Seconds(0.2f);
    if (engine::Object* bar = btngroup1.Get()) bar->SetActive(false);
    if (engine::Object* bar = btngroup2.Get()) bar->SetActive(true);
    SetColliders(*this, false);
    co_await engine::Wait::Seconds(0.001f);
    PlayTween(btngroup2_tweenscale, engine::Vec3(1.0f, 0.0f, 1.0f), engine::Vec3::One());
    PlayTween(btngroup2_tweenalpha, 0.0f, 1.0f);
    co_await engine::Wait::Seconds(0.205f);
    SetColliders(*this, true);
    co_await engine::Wait::NextFrame();
}
