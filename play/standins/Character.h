#pragma once
// Stand-in until the ball flight lands: the launcher figure and its state routine switch.

#include "platform/engine/Component.h"

class Character : public engine::Component {
public:
    enum class State : int { Ready = 0, Idle = 1, Shoot = 2, Move = 3 };
    State state = State::Ready;
    void ChangeState(State newState) { state = newState; }
};
