#pragma once
// Volley: the balls of a game in play. The launcher balls and their look, the balls in flight and
// those gathered, the sequencer that lets them leave, the ball size and its collision values, the
// speed-up and the collect. It reaches the game controller through its VolleyContext and uses the
// board and the aim of the same game directly.
//
// One class split by concern over several sources:
//   ball/Volley_Sequencer.cpp  the volley sequencer: the fire types, the release of each ball object,
//                              the waiting ball, the frame step's sequencer and the volley's start
//   ball/Volley_Flight.cpp     the frame step's flight of every ball, the hit marks, a picked-up ball
//   ball/Volley_Launcher.cpp   the ball code in use (ChangeBallSize) and the launcher balls' look
//   ball/Volley_Gathering.cpp  landing, gathering and the Waiting state's routine
//   ball/Volley_SpeedUp.cpp    the speed-up (button and automatic) and the ball collect

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Tween.h"
#include "ball/FireTypes.h"

class Aim;
class Ball;
class Ball_HitE;
class BallFlight;
class BallFlightContext;
class Board;
class Item;
struct BallSizeClass;
class VolleyContext;

// The volley sequencer's state.
enum class GameFireType : int { None = 0, Ready = 1, Fire = 2, End = 3 };

class Volley {
public:
    // The launcher's base height on the board; the launch line lies below it by the size class.
    static constexpr int m_container_y = -538;

    Volley();
    ~Volley();
    Volley(const Volley&) = delete;
    Volley& operator=(const Volley&) = delete;

    // The game around the volley; the controller connects it once, before the scene starts.
    void Connect(VolleyContext& context, Board& board, Aim& aim);
    // The flight of every ball reads the game through `flightContext`.
    void SetFlightContext(BallFlightContext& flightContext);

    // ---- The volley sequencer ----
    void ProcessFire_1();
    void ProcessFire_3();
    bool NewProcessFireBall_1_1();
    void NewProcessFire_2_2(int ballnumtype);
    void CalCulateFireBallCount();
    int GetNextFireBallType();
    int GetNextFireBallType2();
    int SetBallGroup(int ballGroup);
    void ClearBallGroup();
    // The ball groups afresh, and the collect's homing balls report their arrival to this volley.
    void Initialize_Ball();
    void ChangeWaitingBall();
    void ChangeWaitingBall_All();
    void ChangeWaitingBall_Scale();
    // The frame step's sequencer by fire state (Ready: StartVolley, Fire: release, End: ProcessFire_3).
    void StepVolleySequencer();
    void StartVolley();

    // ---- Flight ----
    void BallsMoving(Ball* ball);
    // The frame step's flight: the balls back to the pool after their wait, then one step of every
    // fired ball (two with the automatic speed-up).
    void StepBalls(float dt);
    void StepBallHitMarks(float dt);
    void OnBallTouchItem(Item* item);

    // ---- Ball size and the launcher balls' look ----
    void ChangeBallSize();
    void ChangeDummyImg(int ballCode, int firetype);
    void ChangeRefelctImg(int ballCode, int firetype);
    void ChangeWaitingImg(int ballCode, int firetype);

    // ---- Landing and gathering ----
    void OnBallTouchGround(Ball* ball);
    void OnBallArrivedAtTargetPosition(Ball* ball);
    // The Waiting state's routine.
    engine::Routine ProcessWaiting();
    engine::Routine MoveToFirstFallenBall();

    // ---- Speed-up and the collect ----
    void BallAccelBoost();
    engine::Routine AccelEnd();
    void StepAutomaticSpeedUp(float dt);
    void BallReset();
    engine::Routine BallReseting();

    // ---- Ball size and collision values ----
    float BALL_FIRE_CYCLE = 0.1f;
    float BALL_SPEED = 0.042f;
    float BALL_RADIUS = 0.02265625f;
    int m_defaultballsize = 1;
    float BALL_RADIUS_Check_Part0 = 0.01640625f;
    float BALL_RADIUS_Check_Part1 = 0.01875f;
    float BALL_RADIUS_Check_Part_N0_2 = 0.01640625f;
    float BALL_RADIUS_Check_Part_N0_3 = 0.01640625f;
    float BALL_RADIUS_Check_Part_N0_3_1 = 0.01640625f;
    float BALL_RADIUS_Check_Part_N0_4 = 0.01640625f;
    float BallGroupCheck_Range = 0.006f;
    float BallGroupCheck_Range2 = 0.003f;
    float BallGroupCheck_Range3 = 0.009f;
    engine::Vec3 _Velocity;

    // ---- Balls in flight and the volley sequencer ----
    engine::Ref<Ball> dummyBall, refelctBall, waitingBall, firstFallenBall;
    std::vector<engine::Ref<Ball>> firedBalls, removedBalls, removedBalls2, clonedBalls;
    std::vector<engine::Ref<Item>> touchedItems;
    std::vector<std::shared_ptr<Ball_HitE>> BallHitEMgr, BallHitEMgr_Delete;
    int BallHitEMgr_count = 0;
    GameFireType _GameFireState = GameFireType::None;
    bool firestartball_1 = false;
    bool fireready_1 = false;
    engine::Ref<Ball> fireready_ball_1;
    int firecount = 0;
    int firecount_1 = 0;
    float firecooltime = 0.0f;
    int fireballcount = 0;
    int fireballcount_1 = 0;
    int fireballcounttype = 0;
    bool isballaccelon = false;
    float downballcount = 101.0f;
    engine::Vec3 before_firepos;
    float before_firerot = 0.0f;
    // Balls carried by the ball objects of the volley still to leave, by type.
    FireTypes m_fireball_typeDic;
    // Per ball group, the number given to its last ball (fired balls are group 0).
    std::map<int, int> groupcount;
    int group = 4;
    int fireline1 = 0;

    engine::Ref<engine::Object> acceliconobj_up;
    engine::Ref<ui::Sprite> acceliconobj_up_sprite;
    engine::Ref<ui::TweenAlpha> acceliconobj_up_alpha;
    engine::Ref<engine::Object> acceliconobj;
    engine::Ref<ui::Sprite> acceliconobj_sprite;
    engine::Ref<engine::Animation> acceliconobj_alpha;
    float acceltime = 0.0f;
    bool isaccel = false;
    float acceltime_max = 1.0f;
    bool isaccelboost = false;
    engine::Ref<engine::Object> ballContainer, ballContainer_mgr;

private:
    // Writes a size class's radius, release spacing and contact tolerances into the values in use.
    void UseSizeClass(const BallSizeClass& sizeClass);
    // One pick of the collect: a random ball of `list` flies home (or is counted home at once).
    void SendOneHome(std::vector<engine::Ref<Ball>>& list, bool leftward);

    VolleyContext* context = nullptr;
    Board* board = nullptr;
    Aim* aim = nullptr;
    std::unique_ptr<BallFlight> flight;
};
