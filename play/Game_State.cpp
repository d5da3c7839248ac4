// Game: the state machine. Every change goes through ChangeState, which first stops the routine of
// the state that ends.

#include "core/Account.h"
#include "play/Game.h"

void Game::ChangeState(State newState) {
    if (stateCoroutine.IsValid()) StopRoutine(stateCoroutine);
    state = newState;
    switch (newState) {
        case State::Ready:
            if (_gamemode == 2) {
                stateCoroutine = StartRoutine(ProcessReady_Classic());
            } else if (Account::Instance()->m_ingame_create9) {
                stateCoroutine = StartRoutine(ProcessReady_11());
            } else {
                stateCoroutine = StartRoutine(ProcessReady_9());
            }
            break;
        case State::Control:
            stateCoroutine = StartRoutine(ProcessControl());
            break;
        case State::Waiting:
            stateCoroutine = StartRoutine(ProcessWaiting());
            break;
        case State::GameOver:
            m_process_gameover_state = 0;
            isgameover_playing = true;
            break;
        case State::GameClear:
            m_process_gameclear_state = 0;
            isgameclear_playing = true;
            break;
        case State::None:
        case State::Ready_Classic:
            break;
    }
}
