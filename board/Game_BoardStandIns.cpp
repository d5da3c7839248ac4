// Temporary bodies of the board operations of Game that the turn loop calls, until the stage
// building and line moves land: the ready phases hand over to aiming at once.

#include "board/Brick.h"
#include "platform/engine/Routine.h"
#include "play/Game.h"

engine::Routine Game::ProcessReady_Classic() {
    co_await engine::Wait::NextFrame();
    ChangeState(State::Control);
}

