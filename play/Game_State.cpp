// Game: the state machine. Every change goes through ChangeState, which first stops the routine of
// the state that ends.

#include <utility>

#include "core/profile/Account.h"
#include "play/Game.h"

void Game::ChangeState(State newState) {
    if (stateCoroutine.IsValid()) StopRoutine(stateCoroutine);
    state = newState;
    const unsigned change = ++stateChanges;
    engine::Routine routine;
    switch (newState) {
        case State::Ready:
            if (_gamemode == PlayMode::Classic) {
                routine = ProcessReady_Classic();
            } else if (Account::Instance()->m_ingame_create9) {
                routine = ProcessReady_11();
            } else {
                routine = ProcessReady_9();
            }
            break;
        case State::Control:
            routine = aim.ProcessControl();
            break;
        case State::Waiting:
            routine = volley.ProcessWaiting();
            break;
        case State::GameOver:
            m_process_gameover_state = 0;
            isgameover_playing = true;
            return;
        case State::GameClear:
            m_process_gameclear_state = 0;
            isgameclear_playing = true;
            return;
        case State::None:
        case State::Ready_Classic:
            return;
    }
    // The routine's first step runs at once and may change the state again (the aim on an empty
    // board hands over to Ready): then the later state's routine is the one tracked, and this one
    // is over with the state it served.
    const engine::RoutineHandle started = StartRoutine(std::move(routine));
    if (stateChanges == change) {
        stateCoroutine = started;
    } else {
        StopRoutine(started);
    }
}
