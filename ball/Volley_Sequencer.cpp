// Volley: the sequencer. A turn's N balls leave as at most 100 ball objects, one after another along
// the aim, the objects carrying more balls first (FireTypes). The frame step runs the sequencer by
// fire state (Ready: the volley starts, Fire: the next object is released when the one before has
// travelled far enough, End: ProcessFire_3); the waiting ball shows the load of the next object.

#include <algorithm>

#include "ball/Aim.h"
#include "ball/Ball.h"
#include "ball/flight/BallFlight.h"
#include "ball/FireTypes.h"
#include "ball/Volley.h"
#include "ball/VolleyContext.h"
#include "board/Board.h"
#include "board/pieces/Brick.h"
#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

// The volley whose handler the collect's homing balls report to (one game scene at a time).
const Volley* arrivalOwner = nullptr;

}  // namespace

Volley::Volley() = default;

Volley::~Volley() {
    if (arrivalOwner == this) {
        Ball::SetArrivalHandler({});
        arrivalOwner = nullptr;
    }
}

void Volley::Connect(VolleyContext& volleyContext, Board& gameBoard, Aim& gameAim) {
    context = &volleyContext;
    board = &gameBoard;
    aim = &gameAim;
}

void Volley::SetFlightContext(BallFlightContext& flightContext) { flight = std::make_unique<BallFlight>(flightContext); }

void Volley::CalCulateFireBallCount() { m_fireball_typeDic.Calculate(context->basicBallCount()); }
int Volley::GetNextFireBallType() { return m_fireball_typeDic.TakeNext(); }
int Volley::GetNextFireBallType2() { return m_fireball_typeDic.PeekNext(); }

int Volley::SetBallGroup(int ballGroup) {
    const auto [entry, added] = groupcount.try_emplace(ballGroup, 0);
    if (!added) ++entry->second;
    return entry->second;
}

void Volley::ClearBallGroup() {
    groupcount.clear();
    group = 4;
    fireline1 = 0;
}

void Volley::Initialize_Ball() {
    ClearBallGroup();
    // A ball home from the collect reports to the gathering of this volley.
    Ball::SetArrivalHandler([this](Ball& ball) { OnBallArrivedAtTargetPosition(&ball); });
    arrivalOwner = this;
}

void Volley::ProcessFire_1() {
    // The sequencer, the fire-type table and the gathering all read the turn's count: it must be one
    // that fires a ball, or nothing would land and the turn would wait for ever.
    int& basicBallCount = context->basicBallCount();
    const int volleyBalls = FireTypes::VolleyBalls(basicBallCount);
    if (volleyBalls != basicBallCount) {
        logging::Warning("Game.ProcessFire_1 > a volley of {0} balls fires {1}", basicBallCount, volleyBalls);
        basicBallCount = volleyBalls;
    }
    // The wandering-ball check counts the quiet time from here: aiming is not flying.
    aim->lastBrickTouchTime = static_cast<float>(engine::Time::GameTime());
    if (Ball* launcher = dummyBall.Get()) launcher->GetObject()->SetLocalScale(engine::Vec3::Zero());
    context->OnVolleyStarts();
    CalCulateFireBallCount();
}

bool Volley::NewProcessFireBall_1_1() {
    const int basicBallCount = context->basicBallCount();
    fireready_ball_1.Reset();
    if (fireballcount_1 >= firecount_1 || fireballcounttype == basicBallCount) return false;
    engine::Object* container = ballContainer.Get();
    const float rotation = aim->weapon ? aim->weapon->WorldRotation() : 0.0f;
    Ball* ball = container == nullptr ? nullptr
                                      : GameUnitFactory::Instance()->CreateBall2<Ball>(container->WorldPosition(), rotation,
                                                                                      container, false, 0, 0);
    if (ball == nullptr) {
        // No ball object: the volley ends as if every object had left, rather than waiting for ever.
        logging::Warning("Game.NewProcessFireBall_1_1 > no free ball object; the volley ends with {0} of {1} balls",
                         fireballcounttype, basicBallCount);
        fireballcount_1 = firecount_1;
        fireballcounttype = basicBallCount;
        return false;
    }
    const int carried = GetNextFireBallType();
    ball->Initialize(BallType::Normal, 0.0f, 0, m_defaultballsize, carried, true, false);
    ball->group = 0;
    ball->group_num = SetBallGroup(0);
    fireready_ball_1 = ball;
    firedBalls.emplace_back(ball);
    firecount += carried;
    fireballcounttype += carried;
    ++fireballcount_1;
    return true;
}

void Volley::NewProcessFire_2_2(int ballnumtype) {
    if (ballnumtype != 1) return;
    if (Ball* ball = fireready_ball_1.Get()) ball->SetNewSpeed(BALL_SPEED, 0);
}

void Volley::ProcessFire_3() {
    if (!isaccelboost) {
        acceltime = 0.0f;
        isaccel = true;
        context->StartRoutine(AccelEnd());
        TimeManager::Instance()->AccelEnd();
    }
    _GameFireState = GameFireType::None;
    context->OnFiringEnds();
}

void Volley::ChangeWaitingBall() {
    const int carried = GetNextFireBallType2();
    if (Ball::SizeClassOf(m_defaultballsize) != 0 && waitingBall) ChangeWaitingImg(m_defaultballsize, carried);
}

void Volley::ChangeWaitingBall_All() {
    m_defaultballsize = Account::Instance()->m_use_millile;
    if (Ball::SizeClassOf(m_defaultballsize) != 0) {
        if (Ball* waiting = waitingBall.Get()) waiting->ChangeScale(m_defaultballsize);
    }
    ChangeWaitingBall();
}

void Volley::ChangeWaitingBall_Scale() {
    if (fireballcount_1 >= firecount_1 || fireballcounttype == context->basicBallCount()) {
        if (Ball* waiting = waitingBall.Get()) waiting->GetObject()->SetLocalScale(engine::Vec3::Zero());
    }
}

void Volley::StepVolleySequencer() {
    switch (_GameFireState) {
        case GameFireType::End:
            ProcessFire_3();
            break;
        case GameFireType::Fire:
            if (firestartball_1) {
                if (NewProcessFireBall_1_1()) {
                    if (context->isresetclick() || context->isballreturn()) {
                        _GameFireState = GameFireType::End;
                        Ball* made = fireready_ball_1.Get();
                        if (made != nullptr && !(made->GetSpeed() > 0.0f)) {
                            // Back in the pool before it left: it is no longer part of the volley.
                            made->Destroy2();
                            std::erase(firedBalls, fireready_ball_1);
                        }
                    } else {
                        NewProcessFire_2_2(1);
                        ChangeWaitingBall();
                    }
                    fireready_1 = true;
                } else {
                    fireready_1 = false;
                }
                firestartball_1 = false;
            }
            if (fireballcounttype >= context->basicBallCount() && !fireready_1) _GameFireState = GameFireType::End;
            if (context->isresetclick() || context->isballreturn()) {
                fireready_1 = false;
                _GameFireState = GameFireType::End;
            }
            break;
        case GameFireType::Ready:
            StartVolley();
            break;
        case GameFireType::None:
            break;
    }
}

void Volley::StartVolley() {
    context->ChangePanelGameMode();
    ProcessFire_1();
    firecount = 0;
    fireballcount_1 = 0;
    _GameFireState = GameFireType::Fire;
    isballaccelon = false;
    fireballcount = 0;
    fireballcounttype = 0;
    removedBalls.clear();
    removedBalls2.clear();
    firedBalls.clear();
    ClearBallGroup();
    BallHitEMgr.clear();
    BallHitEMgr_count = 0;
    BallHitEMgr_Delete.clear();
    downballcount = 101.0f;
    for (const engine::Ref<engine::Object>& container : {board->brickContainer, board->wallContainer}) {
        engine::Object* parent = container.Get();
        if (parent == nullptr) continue;
        for (int index = 0; index < parent->ChildCount(); ++index) {
            if (Brick* brick = parent->Child(index)->GetComponent<Brick>()) brick->ReleaseObj_Effect();
        }
    }
    if (Ball* landed = firstFallenBall.Get()) landed->Destroy();
    firstFallenBall.Reset();
    const int basicBallCount = context->basicBallCount();
    firecount_1 = std::min(basicBallCount, FireTypes::kMaxObjects);
    ChangeWaitingBall_All();
    NewProcessFireBall_1_1();
    NewProcessFire_2_2(1);
    ChangeWaitingBall();
    firecooltime = 0.0f;
    firestartball_1 = false;
    if (firecount >= context->basicBallCount()) {
        ChangeWaitingBall();
        _GameFireState = GameFireType::End;
    }
}
