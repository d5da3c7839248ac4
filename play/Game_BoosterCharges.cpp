// Game: the top bar's carat label and the charge of a booster that the player cut short by leaving
// the stage through the pause menu. Each booster marks its price when pressed and pays it when its
// routine takes it (play/BoosterCharges.h); leaving pays only what is still marked.

#include <string>

#include "play/Game.h"
#include "play/SceneRefs.h"

void Game::ShowCarats(int carats) { scene_refs::SetText(m_my_carat, std::to_string(carats)); }

void Game::ItemReseting_Pause() {
    // The caller saves the profile.
    if (charges.PayPending()) ItemReseting(7);
}
