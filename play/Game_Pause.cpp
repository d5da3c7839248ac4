// Game: the screens it is given, the pause button, the app pause and the draw-order switch of the
// in-game panels.

#include <string>

#include "core/profile/Account.h"
#include "core/time/TimeManager.h"
#include "platform/log/Log.h"
#include "play/Game.h"
#include "play/screens/PauseScreen.h"
#include "core/sound/SoundManager.h"

const GameScreens* Game::ScreensFor(std::string_view screen) {
    if (screens == nullptr) {
        logging::WriteOnce(logging::Level::Warning,
                           "Game: no screens are installed; the game plays on without its " + std::string(screen));
    }
    return screens;
}

void Game::OpenPausePanel(bool withSound) {
    // After the release for a scene change there is no game left to pause.
    if (sceneReleased) return;
    PauseScreen* panel = gamePausePanel.Get();
    if (panel == nullptr) return;
    ChangePanelStopMode();
    panel->Open(current_stage, _gamemode);
    panel->SetCallback([this](MessageResult result) { OnPauseResult(result); });
    if (withSound) SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal);
}

void Game::OnClickPause() {
    if (noclickobj && noclickobj->ActiveSelf()) return;
    if (_gamemode != PlayMode::Classic && board.blockcount <= 0) return;
    OpenPausePanel(true);
}

void Game::OnAppPause(bool paused) {
    if (!paused) return;
    if (Account::Instance()->m_ad_ShowInterstitial_ison || TimeManager::Instance()->IsPaused() || m_ingamestart) return;
    if (isgameClearPanelOn || isgameResultPanelOn || shopopen) return;
    if (_gamemode != PlayMode::Classic && board.blockcount <= 0) return;
    OpenPausePanel(false);
}

void Game::ChangePanelStopMode() {
    if (ui::Panel* top = m_objtop_panel.Get()) top->SetOverrideSorting(false);
    if (ui::Panel* bottom = m_objbottom_panel.Get()) bottom->SetOverrideSorting(false);
}

void Game::ChangePanelGameMode() {
    if (ui::Panel* top = m_objtop_panel.Get()) top->SetOverrideSorting(true);
    if (ui::Panel* bottom = m_objbottom_panel.Get()) bottom->SetOverrideSorting(true);
}

void Game::OnPauseResult(MessageResult /*result*/) {
    logging::WriteOnce(logging::Level::Info,
                       "Game.OnPauseResult: the pause menu's restart and home are not built yet; the game plays on");
}

engine::Routine Game::PauseClick_Restart(int /*m_stagenum*/) { co_return; }
engine::Routine Game::PauseClick_Home(int /*m_stagenum*/) { co_return; }
