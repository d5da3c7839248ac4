// Game: the item buttons' labels. A button with units owned shows "X" and the count; with none it
// shows its carat price marker and an empty label, since the next press is paid in carats.

#include <string>

#include "core/profile/Account.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

namespace {

constexpr int kThunderButton = 1;
constexpr int kPlusBallButton = 2;
constexpr int kBothButtons = 7;

void ShowOwned(int owned, const engine::Ref<ui::Label>& label, const engine::Ref<engine::Object>& priceMarker) {
    const bool none = owned <= 0;
    scene_refs::SetActive(priceMarker, none);
    scene_refs::SetText(label, none ? std::string() : scene_refs::TimesText(owned));
}

}  // namespace

void Game::ItemReseting(int type) { ShowItemCounts(type, 0); }

// The moment a unit is spent, before its booster routine takes it: the player sees what is left.
void Game::ItemReseting_temp(int type) { ShowItemCounts(type, 1); }

void Game::ShowItemCounts(int type, int spent) {
    const Account* account = Account::Instance();
    if (type == kPlusBallButton || type == kBothButtons) {
        ShowOwned(account->m_myplusballcount - spent, ballplustext, ballplus_ruby);
    }
    if (type == kThunderButton || type == kBothButtons) {
        ShowOwned(account->m_mythunderballcount - spent, ballthundertext, ballthunder_ruby);
    }
}
