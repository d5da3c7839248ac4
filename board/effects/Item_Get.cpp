/*
 * Moves a pooled marker through two accelerating flights, one state step per frame. Callers run
 * Initialize first, since the flight calls ignore a marker that is not in use. The first flight
 * works in local space, the second in world space, and both share `_anitime`, which holds the
 * current step length rather than a time. Arrival at the second point leads to Destroy on the next
 * frame.
 */
#include "board/effects/Item_Get.h"

#include "board/BoardContext.h"
#include "board/BoardFamily.h"
#include "board/pools/ObjectPoolManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"

namespace {

constexpr float kBodyScale11 = 0.8108f;
constexpr float kReturnGrowth = 0.003f;
constexpr float kSecondFlightGrowth = 0.001f;

// A straight step of at most `maxStep` toward `target`, reaching it when closer.
engine::Vec3 StepToward(engine::Vec3 current, engine::Vec3 target, float maxStep) {
    const engine::Vec3 delta = target - current;
    const float distance = delta.Length();
    // Returning the target itself prevents overshooting and a division by a zero length.
    if (distance <= maxStep || distance == 0.0f) return target;
    return current + delta / distance * maxStep;
}

// The ball radius of the running game; 0 outside a game scene.
float BallRadius() { return Item_Get::game != nullptr ? Item_Get::game->BallRadius() : 0.0f; }

}  // namespace

void Item_Get::OnCreate() {
    m_sprite = Transform().GetComponent<ui::Sprite>();
    m_TA = Transform().GetComponent<ui::TweenAlpha>();
    m_TS = Transform().GetComponent<ui::TweenScale>();
}

// Undoes what the last use left behind, such as a faded sprite, a shrunken scale and running
// tweens, because the same clone is used again.
void Item_Get::Initialize() {
    ++useSerial;
    inUse = true;
    _state = 0;
    targetPosition = engine::Vec3::Zero();
    targetPosition2 = engine::Vec3::Zero();
    isfirstballdown = false;
    _aniplustime2 = kSecondFlightGrowth;
    checktime = 0.0f;
    if (m_sprite) m_sprite->SetAlpha(1.0f);
    Transform().SetLocalScale(engine::Vec3::One());
    if (m_TA) m_TA->SetEnabled(false);
    if (m_TS) m_TS->SetEnabled(false);
}

void Item_Get::SetBoardScale() {
    const float scale = BoardFamily::InPlay().IsEleven() ? kBodyScale11 : 1.0f;
    Transform().SetLocalScale({scale, scale, scale});
}

void Item_Get::PlayAni(float targetY) {
    if (!inUse) return;
    _state = 1;
    // Growth is added before each move, so the first frame's step is 12.08 and the second's 12.16.
    _anitime = kFirstFlightStart;
    const engine::Vec3 local = Transform().LocalPosition();
    targetPosition = {local.x, targetY, local.z};
    checktime = 0.0f;
    if (m_sprite) m_sprite->SetAlpha(1.0f);
    SetBoardScale();
}

void Item_Get::FirstBallDown(float _targetpos_x, float _targetpos_y) {
    if (!inUse) return;
    targetPosition2 = {_targetpos_x, _targetpos_y, 0.0f};
    // If the marker is still on its first flight, the flag is kept and takes effect once it
    // reaches the line.
    isfirstballdown = true;
    SetBoardScale();
}

void Item_Get::PlayReturn(float _targetpos_x, float _targetpos_y) {
    if (!inUse) return;
    targetPosition2 = {_targetpos_x, _targetpos_y, 0.0f};
    _state = 3;
    _anitime = 0.0f;
    // Return flights speed up three times as fast as flights after a wait: the steps are 0.003,
    // 0.006, 0.009 and so on.
    _aniplustime2 = kReturnGrowth;
}

void Item_Get::Destroy() {
    _state = 0;
    if (!inUse) return;
    // Cleared before the release, so a second Destroy returns early and the clone is not released
    // twice.
    inUse = false;
    ObjectPoolManager::Instance()->ReleaseObject(GetObject());
}

void Item_Get::OnFrame() {
    switch (_state) {
        case 1: StepToLine(); break;
        case 2:
            if (isfirstballdown) _state = 3;
            break;
        case 3: StepToSecondPoint(); break;
        case 4:
            _state = 0;
            Destroy();
            break;
        default: break;
    }
}

void Item_Get::StepToLine() {
    // The step grows every frame, also while game time stands still; the marker moves only with it.
    _anitime += kFirstFlightGrowth;
    if (engine::Time::DeltaTime() <= 0.0f) return;
    engine::Object& self = Transform();
    const engine::Vec3 moved = StepToward(self.LocalPosition(), targetPosition, _anitime);
    if (engine::Distance(moved, targetPosition) <= kArrivalDistance) {
        self.SetLocalPosition(targetPosition);
        _state = 2;
        // The second flight starts from rest, so the step length left from the first must not
        // carry over.
        _anitime = 0.0f;
    } else {
        self.SetLocalPosition(moved);
    }
}

void Item_Get::StepToSecondPoint() {
    // As in the first flight, the step also grows on frames where game time stands still.
    _anitime += _aniplustime2;
    engine::Object& self = Transform();
    if (engine::Time::DeltaTime() > 0.0f) {
        const engine::Vec3 moved = StepToward(self.WorldPosition(), targetPosition2, _anitime);
        if (engine::Distance(moved, targetPosition2) <= kArrivalDistance) {
            self.SetWorldPosition(targetPosition2);
            _anitime = 0.0f;
            _state = 4;
        } else {
            self.SetWorldPosition(moved);
        }
    }
    // Close to the point the marker starts to fade and shrink, once.
    if (!m_TS || !m_TA || m_TS->IsEnabled()) return;
    if (engine::Distance(self.WorldPosition(), targetPosition2) > BallRadius() + kFadeMargin) return;
    checktime = 0.0f;
    m_TA->SetEnabled(true);
    m_TS->SetEnabled(true);
    SetBoardScale();
    // The shrink starts from the board scale just set, 0.8108 on an eleven board and 1 otherwise,
    // so the marker does not jump in size.
    m_TS->from = self.LocalScale();
    m_TA->ResetToBeginning();
    m_TS->ResetToBeginning();
    m_TA->PlayForward();
    m_TS->PlayForward();
}
