#include "ball/Character.h"

#include "platform/engine/Object.h"

void Character::ChangeState(State newState) {
    if (stateRoutine.IsValid()) StopRoutine(stateRoutine);
    stateRoutine = {};
    state = newState;
    // A figure that is not in the scene yet (or not any more) only keeps the value.
    if (newState != State::None && GetObject()->ActiveInHierarchy()) stateRoutine = StartRoutine(HoldState());
}

void Character::Move(engine::Vec3 target) {
    targetPosition = target;
    GetObject()->SetWorldPosition(target);
    ChangeState(State::Idle);
}

engine::Routine Character::HoldState() {
    while (true) co_await engine::Wait::NextFrame();
}
