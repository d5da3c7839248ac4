#pragma once
// Volley: the balls of a game in play. The launcher balls, the balls in flight and those gathered,
// the sequencer that lets them leave, the ball size and its collision values, the automatic
// speed-up.

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Animation.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "ball/FireTypes.h"

class Ball;
class Ball_HitE;
class Item;

// The volley sequencer's state.
enum class GameFireType : int { None = 0, Ready = 1, Fire = 2, End = 3 };

class Volley {
public:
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
    float BallGroupCheck_Range_20 = 0.0043f, BallGroupCheck_Range_24 = 0.0051f, BallGroupCheck_Range_28 = 0.006f,
          BallGroupCheck_Range_32 = 0.0068f, BallGroupCheck_Range_36 = 0.0076f;
    float BallGroupCheck_Range2_20 = 0.0021f, BallGroupCheck_Range2_24 = 0.0025f, BallGroupCheck_Range2_28 = 0.003f,
          BallGroupCheck_Range2_32 = 0.0034f, BallGroupCheck_Range2_36 = 0.0038f;
    float BallGroupCheck_Range3_20 = 0.0065f, BallGroupCheck_Range3_24 = 0.0077f, BallGroupCheck_Range3_28 = 0.009f,
          BallGroupCheck_Range3_32 = 0.01f, BallGroupCheck_Range3_36 = 0.011f;
    float BALL_RADIUS_Check_Part_N0_2_20 = 0.021875f, BALL_RADIUS_Check_Part_N0_2_24 = 0.02625f,
          BALL_RADIUS_Check_Part_N0_2_28 = 0.030625f, BALL_RADIUS_Check_Part_N0_2_32 = 0.035f,
          BALL_RADIUS_Check_Part_N0_2_36 = 0.039375f;
    float BALL_RADIUS_Check_Part_N0_3_20 = 0.024375f, BALL_RADIUS_Check_Part_N0_3_24 = 0.02925f,
          BALL_RADIUS_Check_Part_N0_3_28 = 0.034125f, BALL_RADIUS_Check_Part_N0_3_32 = 0.039f,
          BALL_RADIUS_Check_Part_N0_3_36 = 0.043875f;
    float BALL_RADIUS_Check_Part_N0_3_1_20 = 0.0065625f, BALL_RADIUS_Check_Part_N0_3_1_24 = 0.007875f,
          BALL_RADIUS_Check_Part_N0_3_1_28 = 0.0091875f, BALL_RADIUS_Check_Part_N0_3_1_32 = 0.0105f,
          BALL_RADIUS_Check_Part_N0_3_1_36 = 0.0118125f;
    float BALL_RADIUS_Check_Part_N0_4_20 = 0.028125f, BALL_RADIUS_Check_Part_N0_4_24 = 0.03375f,
          BALL_RADIUS_Check_Part_N0_4_28 = 0.039375f, BALL_RADIUS_Check_Part_N0_4_32 = 0.045f,
          BALL_RADIUS_Check_Part_N0_4_36 = 0.050625f;
    float BALL_RADIUS_Check_Part0_20 = 0.01875f, BALL_RADIUS_Check_Part0_24 = 0.021875f,
          BALL_RADIUS_Check_Part0_28 = 0.025f, BALL_RADIUS_Check_Part0_32 = 0.028125f,
          BALL_RADIUS_Check_Part0_36 = 0.03125f;
    float BALL_RADIUS_Check_Part1_20 = 0.0203125f, BALL_RADIUS_Check_Part1_24 = 0.0234375f,
          BALL_RADIUS_Check_Part1_28 = 0.0265625f, BALL_RADIUS_Check_Part1_32 = 0.0296875f,
          BALL_RADIUS_Check_Part1_36 = 0.0328125f;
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
};
