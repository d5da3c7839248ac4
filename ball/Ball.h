#pragma once
// Ball: one ball object of the game scene, a component on a pooled clone of a ball template
// ("Prefab/Unit/NewBall"). Every fired ball of a volley is one, and so are the three launcher balls
// that never fly. A fired ball stands for `attackPoint` balls of the turn (its fire type), so one hit
// deals that many points.
//
// The ball never moves itself in flight: the flight step (BallFlight) moves it one fixed step per
// call and resolves its contacts. The ball keeps the per-ball state of that flight, the memory of the
// colliders of its last bounce, the slide along the floor (stepped by the flight) and the curved
// homing flight of the ball collect (stepped by its own OnFrame).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace ui {
class Sprite;
}
class Item;

// Values are fixed by the game's design.
enum class BallState : int {
    None = 0,
    MovingStart = 1,
    Moving = 2,
    MovingForceStop = 3,
    Sliding = 4,
    Sliding_Reset = 5,
    Waiting = 6,
    WaitDelete = 7,
};

// Every ball is Normal; nothing depends on the value.
enum class BallType : int { None = 0, Normal = 1, Count = 2 };

// One entry of the game's ball hit marks.
class Ball_HitE {
public:
    bool countstart = false;  // the hit mark is timed
    float hittime = 0.0f;     // seconds since the hit
};

class Ball : public engine::Component {
public:
    // A sliding ball arrives within this distance of its target; a homing ball within the second.
    static constexpr float kSlideArrivalDistance = 0.01f;
    static constexpr float kHomingArrivalDistance = 0.0001f;

    // Called when a homing flight of the ball collect arrives (the gathering's arrival logic).
    using ArrivalHandler = std::function<void(Ball&)>;

    // Fields, in the order the game's design gives them.
    float speed = 0.0f;
    int attackPoint = 0;
    engine::Vec3 m_direction;
    BallState m_state = BallState::None;
    engine::Vec3 targetPosition;
    std::vector<engine::Ref<Item>> collidingItems;
    float m_fAccel = 0.0f;
    int group = 0;
    int group_num = 0;
    bool checknextball = false;
    float savedistance = 0.0f;
    int new_lastcollider_count = 0;
    std::string new_lastcollider_name;
    float new_lastcollider_posx = 0.0f, new_lastcollider_posy = 0.0f;
    std::string new_lastcollider_name_2;
    float new_lastcollider_posx_2 = 0.0f, new_lastcollider_posy_2 = 0.0f;
    std::string new_lastcollider_name_3;
    float new_lastcollider_posx_3 = 0.0f, new_lastcollider_posy_3 = 0.0f;
    std::string new_lastcollider_name_diff, new_lastcollider_name_diff_2;
    int _myscale = 0;
    int _myballcolor = 0;
    engine::Ref<ui::Sprite> m_sprite;
    float WaitDeleteTime = 0.0f;
    float m_changescale = 1.0f;
    float m_nextmyZpos = 0.0f;
    int _state = 0;
    engine::Vec3 move_startPosVec, move_firstDestinationPos, move_targetPosVec;
    float move_duration = 0.1f;
    float move_speed = 1.0f, move_speed2 = 1.0f;
    bool move_left = false;
    float move_time = 0.0f;

    // ---- Size classes and sprite names ----
    // The unit digit 1..5 of a valid ball code (1..5, 11..15, ..., 51..55), else 0.
    static int SizeClassOf(int ballCode);
    static int SpriteSizeOf(int sizeClass);
    static float SizeCodeOf(int sizeClass);
    // The sprite of a ball code and a fire type ("ball_C_5" for code 34 carrying 7).
    static std::string SpriteNameOf(int ballCode, int fireType);

    // ---- Hooks ----
    void OnCreate() override;
    void OnFrame() override;

    // ---- Operations ----
    void Initialize(BallType ballType, float speed, int _createnum, int _scale, int plus_attackpoint,
                    bool _isstartball, bool isClone);
    engine::Vec3 Direction() const { return m_direction; }
    // Also turns the object so that its up axis points along the direction.
    void SetDirection(engine::Vec3 direction);
    BallState State() const { return m_state; }
    void SetState(BallState state) { m_state = state; }
    int ballattackpoint() const { return attackPoint; }
    engine::Vec3 GetTarGetPos() const { return targetPosition; }
    float ChangeMyZPos() const { return m_nextmyZpos; }
    void SetChangeMyZPos(float z) { m_nextmyZpos = z; }
    int GetMyScaleType() const { return _myscale; }
    int GetMyBallColor() const { return _myballcolor; }
    BallType GetBallType() const { return ballType; }
    bool IsClone() const { return isClone; }
    int CreateNumber() const { return createNumber; }

    void SetNewSpeed(float newspeed, int ballframe_move_);
    float GetSpeed() const { return speed; }
    void SetTargetPosition(engine::Vec3 target, float nextmyZpos);
    void SetTargetPosition_new(engine::Vec3 target, float nextmyZpos, bool _moveleft);
    void ChangeMovingForceStop() { m_state = BallState::MovingForceStop; }
    void ChangeWaitDelete();
    void ChangeScale(int _scale);
    void ChangeScale_Start();
    void OnOff();
    void ChangeSprite(const std::string& _newname);
    std::string GetSpriteName() const;
    void Destroy();
    void Destroy2();

    // ---- Collider memory ----
    void NewSetCollider(int hitcount, std::string_view collidername, float collider_posx, float collider_posy,
                        std::string_view collidername_2, float collider_posx_2, float collider_posy_2,
                        std::string_view collidername_diff, std::string_view collidername_diff_2,
                        std::string_view collidername_3, float collider_posx_3, float collider_posy_3);
    // Keeps the two last-contact names: the wall correction still reads them.
    void ClearColliderData();
    // An object of this name at exactly (x, y) is one of the valid memory slots.
    bool RemembersCollider(const std::string& name, float x, float y) const;

    // ---- Movement along the floor and home ----
    // One slide step toward the target; true when the ball arrived (it is then Waiting, placed and
    // unturned; the caller runs the arrival logic). `gameSpeed` is the player's speed setting.
    bool Slide(float frameTime, float gameSpeed);
    // One step of the collect's homing flight; true when it arrived this step.
    bool StepHoming(float frameTime);
    // The homing arrival handler of every ball (set by the game controller; none: nothing is told).
    static void SetArrivalHandler(ArrivalHandler handler);

private:
    BallType ballType = BallType::None;
    bool isClone = false;
    int createNumber = 0;
    void ApplySpriteSize(int sizeClass);
};
