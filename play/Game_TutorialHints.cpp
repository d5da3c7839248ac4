// Game: the hint finger and the aiming guide of the first stages.
// (being built: each says so once in the log when the game reaches it)

#include "platform/log/Log.h"
#include "play/Game.h"

namespace {
void NotBuilt(const char* line) { logging::WriteOnce(logging::Level::Info, line); }
}  // namespace

void Game::Check_Finger_ReturnAni(bool /*changestate*/) {
    NotBuilt("Game.Check_Finger_ReturnAni: the tutorial finger is not built yet");
    _fingerobj_return_state = true;
}

void Game::StartTutorialGuide(int /*stagenum*/) {}

void Game::StopTutorialGuide() {}

