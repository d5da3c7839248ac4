#pragma once
// Item_Get: the picked-up extra ball. A small marker that flies from the picked item to the
// pick-up line, waits there until the first ball of the volley has landed, then flies on to the
// point its caller gives, fades and shrinks on arrival and goes back to its pool one frame later.
//
// States: 0 idle, 1 flying to the pick-up line, 2 waiting at the line, 3 flying to the second
// point, 4 arrived.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace ui {
class Sprite;
class TweenAlpha;
class TweenScale;
}  // namespace ui

class BoardContext;

class Item_Get : public engine::Component {
public:
    // The game in play, which the markers ask for the ball radius; set by the game controller while
    // it runs (none outside a game: the fade starts at kFadeMargin).
    static inline const BoardContext* game = nullptr;

    // Distance at which a flight counts as arrived.
    static constexpr float kArrivalDistance = 0.01f;
    // The fade starts this far (world units) beyond a ball radius from the second point.
    static constexpr float kFadeMargin = 0.032f;
    // Growth of the first flight's step per frame, and its first step (board units).
    static constexpr float kFirstFlightGrowth = 0.08f;
    static constexpr float kFirstFlightStart = 12.0f;

    // Fields, in the order the game's design gives them.
    float _anitime = 0.0f;
    float _aniplustime2 = 0.002f;
    int _state = 0;
    float checktime = 0.0f;
    engine::Ref<ui::Sprite> m_sprite;
    engine::Ref<ui::TweenAlpha> m_TA;
    engine::Ref<ui::TweenScale> m_TS;
    engine::Vec3 targetPosition;
    engine::Vec3 targetPosition2;
    bool isfirstballdown = false;

    // Finds the sprite and the two tweens on the marker's own object.
    void OnCreate() override;
    // By the unit factory after the clone is placed.
    void Initialize();
    // The flight to the pick-up line at local height `targetY`.
    void PlayAni(float targetY);
    // The world point of the second flight; ends the wait at the line.
    void FirstBallDown(float _targetpos_x, float _targetpos_y);
    // Flies at once to that world point, from any state.
    void PlayReturn(float _targetpos_x, float _targetpos_y);
    // Back to the pool. Until the next Initialize the parked marker ignores PlayAni, FirstBallDown
    // and PlayReturn, so a stale list entry cannot set it flying again.
    void Destroy();

    // Counts the uses of this clone (one per Initialize): a holder that kept a marker across frames
    // compares it to tell its own use from a later one of the same clone.
    int UseSerial() const { return useSerial; }
    bool IsInUse() const { return inUse; }

    void OnFrame() override;

private:
    void SetBoardScale();
    void StepToLine();
    void StepToSecondPoint();

    int useSerial = 0;
    bool inUse = false;
};
