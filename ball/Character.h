#pragma once
// Character: the launcher figure at the launch point, on the board's child "Character". The aiming
// arm "Weapon" and the launcher balls' container "BallContainer_mgr" are its children, so both
// follow it; after every gathering the figure is placed at the next launch point. It keeps a small
// state value that the aim and the gathering set; the aim itself turns the arm, never the figure.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

class Character : public engine::Component {
public:
    enum class State : int { None = 0, Ready = 1, Idle = 2, Shoot = 3, Move = 4 };

    State state = State::None;
    engine::Vec3 targetPosition;

    // Stops the running state routine, stores the state and starts that state's routine (None
    // starts none).
    void ChangeState(State newState);
    State GetState() const { return state; }
    // Places the figure's world position at `target` at once and goes Idle.
    void Move(engine::Vec3 target);

private:
    // Each state's routine holds the state and changes nothing beyond it.
    engine::Routine HoldState();
    engine::RoutineHandle stateRoutine;
};
