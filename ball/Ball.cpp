/*
 * Keeps one ball's state between calls: its setup on leaving the pool, its size and sprite, its
 * collider memory and two guided movements. SetTargetPosition starts the floor slide, which Slide
 * steps until the ball is Waiting. ChangeMovingForceStop followed by SetTargetPosition_new starts
 * the curved flight, which OnFrame steps through StepHoming while _state is 31; on arrival it
 * calls the one handler shared by every ball. Initialize clears what a pooled ball's last use left
 * behind.
 */
#include "ball/Ball.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ball/BallSizeClass.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"

namespace {

Ball::ArrivalHandler& ArrivalHandlerSlot() {
    static Ball::ArrivalHandler handler;
    return handler;
}

// Vector3.MoveTowards: reaches the target exactly when it lies within `maxDistance`.
engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDistance) {
    engine::Vec3 toTarget = target - current;
    float sqrDistance = toTarget.SqrLength();
    // The zero test keeps the division below from dividing by zero, even for a negative
    // maxDistance, which moves away from the target.
    if (sqrDistance == 0.0f || (maxDistance >= 0.0f && sqrDistance <= maxDistance * maxDistance)) return target;
    float distance = std::sqrt(sqrDistance);
    return current + toTarget / distance * maxDistance;
}

engine::Vec3 LerpUnclamped(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

int Ball::SizeClassOf(int ballCode) {
    if (ballCode < 1 || ballCode > 55) return 0;
    int unit = ballCode % 10;
    return unit >= 1 && unit <= 5 ? unit : 0;
}

// The sprite sizes (m_size_1..5) and size codes (m_scale_1..5) are the size classes' own.
int Ball::SpriteSizeOf(int sizeClass) {
    const BallSizeClass* record = BallSizeClass::Of(sizeClass);
    return record != nullptr ? record->spriteSize : 0;
}

float Ball::SizeCodeOf(int sizeClass) {
    const BallSizeClass* record = BallSizeClass::Of(sizeClass);
    return record != nullptr ? record->sizeCode : 0.0f;
}

std::string Ball::SpriteNameOf(int ballCode, int fireType) {
    if (SizeClassOf(ballCode) == 0) return "ball_1";
    // Indexed by the tens digit, 0 to 5; the size class check above keeps the index in range, so
    // 34 picks "ball_C_".
    static constexpr const char* kSkinPrefix[] = {"ball_", "ball_A_", "ball_B_", "ball_C_", "ball_D_", "ball_E_"};
    char digit = '1';
    if (fireType >= 2 && fireType <= 4) {
        digit = static_cast<char>('0' + fireType);
    } else if (fireType >= 5 && fireType <= 50) {
        digit = '5';
    }
    return std::string(kSkinPrefix[ballCode / 10]) + digit;
}

void Ball::OnCreate() { m_sprite = GetObject()->GetComponent<ui::Sprite>(); }

void Ball::OnFrame() {
    // StepHoming raises its speed on each call whatever the frame time, so a paused game has to
    // skip it altogether.
    if (engine::Time::TimeScale() == 0.0f || _state != 31) return;
    if (StepHoming(engine::Time::DeltaTime())) {
        // Calling an empty std::function throws, hence the test. StepHoming has already set _state
        // to 0, so one flight reports once.
        if (ArrivalHandlerSlot()) ArrivalHandlerSlot()(*this);
    }
}

void Ball::SetArrivalHandler(ArrivalHandler handler) { ArrivalHandlerSlot() = std::move(handler); }

void Ball::ApplySpriteSize(int sizeClass) {
    if (ui::Sprite* sprite = m_sprite.Get()) {
        auto size = static_cast<float>(SpriteSizeOf(sizeClass));
        sprite->SetSize(size, size);
    }
}

void Ball::Initialize(BallType type, float newSpeed, int _createnum, int _scale, int plus_attackpoint,
                      bool _isstartball, bool clone) {
    m_state = BallState::MovingStart;
    ballType = type;
    isClone = clone;
    speed = newSpeed;
    createNumber = _createnum;

    int sizeClass = SizeClassOf(_scale);
    // A code without a class leaves the sprite size, local scale and m_changescale as they were;
    // _myscale still takes the code.
    if (sizeClass != 0) {
        if (_isstartball) {
            // ChangeScale_Start later restores full scale and finds the sprite size again from
            // m_changescale.
            GetObject()->SetLocalScale(engine::Vec3::Zero());
        } else {
            ApplySpriteSize(sizeClass);
            GetObject()->SetLocalScale(engine::Vec3::One());
        }
        m_changescale = SizeCodeOf(sizeClass);
    }
    _myscale = _scale;
    _myballcolor = attackPoint = plus_attackpoint;

    checknextball = false;
    if (speed == 0.0f) m_state = BallState::Waiting;

    // Taken from the pool with the launcher's rotation: the up axis is the aim.
    SetDirection(engine::Vec3(GetObject()->Up()));

    ClearColliderData();
    // ClearColliderData leaves these two names alone, so a reused ball needs them cleared here.
    new_lastcollider_name_diff.clear();
    new_lastcollider_name_diff_2.clear();
    // A pooled ball must not carry the overlaps of its last volley into its first step.
    collidingItems.clear();
    group = group_num = 0;
    m_fAccel = savedistance = WaitDeleteTime = 0.0f;
    m_nextmyZpos = 100.0f;
    // Ends a homing flight the ball may have been in; at 31 OnFrame would go on moving it.
    _state = 0;

    GetObject()->SetActive(false);
    GetObject()->SetActive(true);
}

void Ball::SetDirection(engine::Vec3 direction) {
    m_direction = direction;
    // A direction with no x or y has no angle, so the object keeps its rotation while m_direction
    // still changes.
    if (direction.x != 0.0f || direction.y != 0.0f) {
        GetObject()->SetWorldRotation(engine::LookRotationZ(direction.XY()));
    }
}

void Ball::SetNewSpeed(float newspeed, int /*ballframe_move_*/) {
    speed = newspeed;
    m_state = BallState::MovingStart;
    checknextball = true;
}

void Ball::SetTargetPosition(engine::Vec3 target, float nextmyZpos) {
    // A call in any other state is dropped, so a ball already Sliding can't be given a new target
    // here.
    if (m_state != BallState::Moving && m_state != BallState::Waiting) return;
    targetPosition = target;
    m_state = BallState::Sliding;
    m_fAccel = 0.0f;
    m_nextmyZpos = nextmyZpos;
}

// Sets up the curve that StepHoming follows, only for a ball in MovingForceStop. From (0, 0) to
// (1, -1) the control point is (0.7, 0.2), the squared legs are 0.53 and 1.53, and the duration is
// 2.06 * 0.3 + 0.2 = 0.818. The added 0.2 keeps StepHoming's divisor above zero when start and
// target coincide.
void Ball::SetTargetPosition_new(engine::Vec3 target, float nextmyZpos, bool _moveleft) {
    if (m_state != BallState::MovingForceStop) return;
    engine::Vec3 start = GetObject()->WorldPosition();
    _state = 31;
    move_startPosVec = start;
    move_targetPosVec = target;
    // 70 % of the way across, and above the start by 20 % of the drop.
    move_firstDestinationPos = engine::Vec3(start.x + (target.x - start.x) * 0.7f,
                                            start.y + (start.y - target.y) * 0.2f, start.z);
    move_left = _moveleft;
    m_fAccel = 0.0f;
    move_time = 0.0f;
    m_state = BallState::Sliding_Reset;
    move_speed = 0.01f;
    move_speed2 = 0.015f;
    // Squared lengths of the two legs, as the game has always timed it.
    move_duration = ((start - move_firstDestinationPos).SqrLength() +
                     (move_firstDestinationPos - target).SqrLength()) * 0.3f + 0.2f;
    m_nextmyZpos = nextmyZpos;
}

void Ball::ChangeWaitDelete() {
    WaitDeleteTime = 0.0f;
    m_state = BallState::WaitDelete;
}

void Ball::ChangeScale(int _scale) {
    int sizeClass = SizeClassOf(_scale);
    if (sizeClass != 0) {
        ApplySpriteSize(sizeClass);
        GetObject()->SetLocalScale(engine::Vec3::One());
    }
    _myscale = _scale;
}

void Ball::ChangeScale_Start() {
    GetObject()->SetLocalScale(engine::Vec3::One());
    ChangeSprite(SpriteNameOf(_myscale, _myballcolor));
    int sizeClass = 0;
    // Works back from the stored size code to its class. Exact comparison holds because Initialize
    // copied the value from the same table; the default 1.0 matches no class and leaves the size
    // alone.
    for (int candidate = 1; candidate <= 5; ++candidate) {
        if (m_changescale == SizeCodeOf(candidate)) sizeClass = candidate;
    }
    if (sizeClass != 0) ApplySpriteSize(sizeClass);
    OnOff();
}

void Ball::OnOff() {
    if (ui::Sprite* sprite = m_sprite.Get()) {
        sprite->SetEnabled(false);
        sprite->SetEnabled(true);
    }
}

void Ball::ChangeSprite(const std::string& _newname) {
    ui::Sprite* sprite = m_sprite.Get();
    if (sprite == nullptr || _newname.empty() || sprite->SpriteName() == _newname) return;
    sprite->SetSpriteName(_newname);
}

std::string Ball::GetSpriteName() const {
    ui::Sprite* sprite = m_sprite.Get();
    return sprite != nullptr ? sprite->SpriteName() : std::string();
}

void Ball::Destroy() { ObjectPoolManager_Ball::Instance()->ReleaseObject(GetObject()); }

void Ball::Destroy2() {
    m_state = BallState::None;
    Destroy();
}

void Ball::NewSetCollider(int hitcount, std::string_view collidername, float collider_posx, float collider_posy,
                          std::string_view collidername_2, float collider_posx_2, float collider_posy_2,
                          std::string_view collidername_diff, std::string_view collidername_diff_2,
                          std::string_view collidername_3, float collider_posx_3, float collider_posy_3) {
    // Decides how many of the three slots RemembersCollider reads, in order; the two diff names
    // are outside that count.
    new_lastcollider_count = hitcount;
    new_lastcollider_name.assign(collidername);
    new_lastcollider_posx = collider_posx;
    new_lastcollider_posy = collider_posy;
    new_lastcollider_name_2.assign(collidername_2);
    new_lastcollider_posx_2 = collider_posx_2;
    new_lastcollider_posy_2 = collider_posy_2;
    new_lastcollider_name_diff.assign(collidername_diff);
    new_lastcollider_name_diff_2.assign(collidername_diff_2);
    new_lastcollider_name_3.assign(collidername_3);
    new_lastcollider_posx_3 = collider_posx_3;
    new_lastcollider_posy_3 = collider_posy_3;
}

void Ball::ClearColliderData() {
    new_lastcollider_count = 0;
    new_lastcollider_name.clear();
    new_lastcollider_name_2.clear();
    new_lastcollider_name_3.clear();
    new_lastcollider_posx = new_lastcollider_posy = 0.0f;
    new_lastcollider_posx_2 = new_lastcollider_posy_2 = 0.0f;
    new_lastcollider_posx_3 = new_lastcollider_posy_3 = 0.0f;
}

// Positions are compared exactly, so a collider that has moved at all since NewSetCollider is no
// longer recognised.
bool Ball::RemembersCollider(const std::string& name, float x, float y) const {
    if (new_lastcollider_count >= 1 && name == new_lastcollider_name && x == new_lastcollider_posx &&
        y == new_lastcollider_posy) {
        return true;
    }
    if (new_lastcollider_count >= 2 && name == new_lastcollider_name_2 && x == new_lastcollider_posx_2 &&
        y == new_lastcollider_posy_2) {
        return true;
    }
    return new_lastcollider_count >= 3 && name == new_lastcollider_name_3 && x == new_lastcollider_posx_3 &&
           y == new_lastcollider_posy_3;
}

bool Ball::Slide(float frameTime, float gameSpeed) {
    m_fAccel += frameTime * 0.5f;
    if (!(frameTime > 0.0f)) return false;
    // The m_fAccel part is not scaled by time again. At frameTime 0.02 and gameSpeed 1 the first
    // step is 0.02 + 0.01 * 0.3 = 0.023, the second 0.026.
    float step = gameSpeed * frameTime + m_fAccel * 0.3f;
    engine::Object* object = GetObject();
    engine::Vec3 position = MoveTowards(object->WorldPosition(), targetPosition, step);
    object->SetWorldPosition(position);
    if (engine::Distance(position, targetPosition) > kSlideArrivalDistance) return false;
    engine::Vec3 local = object->LocalPosition();
    object->SetLocalPosition(engine::Vec3(local.x, local.y, m_nextmyZpos));
    object->SetLocalRotation(0.0f);
    m_state = BallState::Waiting;
    return true;
}

bool Ball::StepHoming(float frameTime) {
    engine::Object* object = GetObject();
    float t = engine::Clamp01(move_time);
    // A quadratic curve by nested interpolation: at t = 0.5 the point is a quarter start, half
    // control point and quarter target. Clamping t makes a late step land on the target instead of
    // past it.
    engine::Vec3 point = LerpUnclamped(LerpUnclamped(move_startPosVec, move_firstDestinationPos, t),
                                       LerpUnclamped(move_firstDestinationPos, move_targetPosVec, t), t);
    object->SetWorldPosition(point);
    if (move_speed < 1.5f) {
        bool pastControlPoint = move_left ? point.x < move_firstDestinationPos.x : point.x > move_firstDestinationPos.x;
        // The ramp counts calls, not seconds: short of the control point's x, a flight's first
        // call gives move_speed2 = 0.015 + 0.02 = 0.035 and move_speed = 0.01 + 0.035 = 0.045.
        // Past it the speed climbs faster, up to the cap of 1.5.
        move_speed2 += pastControlPoint ? 0.03f : 0.02f;
        move_speed = std::min(move_speed + move_speed2, 1.5f);
    } else {
        move_speed = 1.5f;
    }
    // Advanced after the position is set, so the first call puts the ball at its start, and a
    // move_time that reaches 1 here shows only on the next call.
    move_time += frameTime * move_speed / move_duration;
    if (engine::Distance(object->WorldPosition(), move_targetPosVec) > kHomingArrivalDistance) return false;
    // Stops OnFrame from stepping further; m_state stays as it is, unlike in Slide, which sets
    // Waiting.
    _state = 0;
    engine::Vec3 local = object->LocalPosition();
    object->SetLocalPosition(engine::Vec3(local.x, local.y, m_nextmyZpos));
    object->SetLocalRotation(0.0f);
    return true;
}
