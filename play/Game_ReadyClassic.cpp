// Game: the Ready phase of classic mode. Classic mode builds no board yet: its Ready phase hands
// over to aiming at once.

#include "platform/engine/Routine.h"
#include "platform/log/Log.h"
#include "play/Game.h"

engine::Routine Game::ProcessReady_Classic() {
    logging::WriteOnce(logging::Level::Info, "Game.ProcessReady_Classic: classic mode's board is not built yet");
    co_await engine::Wait::NextFrame();
    ChangeState(State::Control);
}
