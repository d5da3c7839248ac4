// Game: the screens it is given, the pause button, the app pause and its return, the pause menu's
// answers and the draw-order switch of the in-game panels.

#include <string>

#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/time/TimeManager.h"
#include "platform/log/Log.h"
#include "play/ButtonSound.h"
#include "play/Game.h"
#include "play/SceneRefs.h"
#include "play/screens/PauseScreen.h"
#include "services/ads/AdMgr.h"

const GameScreens* Game::ScreensFor(std::string_view screen) {
    if (screens == nullptr) {
        logging::WriteOnce(logging::Level::Warning,
                           "Game: no screens are installed; the game plays on without its " + std::string(screen));
    }
    return screens;
}

bool Game::OpenPausePanel(bool withSound) {
    // Once a scene change has begun there is no game left to pause: a menu opened now would be
    // destroyed with the scene and keep the game's time stopped.
    if (sceneReleased) return false;
    PauseScreen* panel = gamePausePanel.Get();
    if (panel == nullptr || panel->IsOpen()) return false;
    ChangePanelStopMode();
    panel->Open(current_stage, _gamemode);
    panel->SetCallback([this](MessageResult result) { OnPauseResult(result); });
    if (withSound) PlayButtonSound();
    return true;
}

void Game::OnClickPause() {
    if (scene_refs::IsShown(noclickobj)) return;
    if (_gamemode != PlayMode::Classic && board.blockcount <= 0) return;
    OpenPausePanel(true);
}

void Game::OnAppPause(bool paused) {
    if (!paused) {
        ResumeFromAppPause();
        return;
    }
    if (Account::Instance()->m_ad_ShowInterstitial_ison || TimeManager::Instance()->IsPaused() || m_ingamestart) return;
    if (isgameClearPanelOn || isgameResultPanelOn || shopopen) return;
    if (_gamemode != PlayMode::Classic && board.blockcount <= 0) return;
    if (OpenPausePanel(false)) pausedByApp = true;
}

// Losing the focus pauses as going to the background does, and getting it back resumes.
void Game::OnAppFocus(bool hasFocus) { OnAppPause(!hasFocus); }

// Back from the background: the menu the app pause opened closes as its resume button does. A
// menu the player opened himself stays open.
void Game::ResumeFromAppPause() {
    if (!pausedByApp) return;
    pausedByApp = false;
    if (PauseScreen* panel = gamePausePanel.Get()) panel->Close();
}

void Game::ChangePanelStopMode() {
    if (ui::Panel* top = m_objtop_panel.Get()) top->SetOverrideSorting(false);
    if (ui::Panel* bottom = m_objbottom_panel.Get()) bottom->SetOverrideSorting(false);
}

void Game::ChangePanelGameMode() {
    if (ui::Panel* top = m_objtop_panel.Get()) top->SetOverrideSorting(true);
    if (ui::Panel* bottom = m_objbottom_panel.Get()) bottom->SetOverrideSorting(true);
}

void Game::OnPauseResult(MessageResult result) {
    // However the menu closed, it is no longer the app pause's to close.
    pausedByApp = false;
    switch (result) {
        case MessageResult::StageHome: StartLeaving(PauseClick_Home(current_stage)); break;
        case MessageResult::StageReStart: StartLeaving(PauseClick_Restart(current_stage)); break;
        case MessageResult::Yes: ResumeAfterPause(); break;
        default: break;
    }
}

void Game::ResumeAfterPause() {
    // The in-game panels draw on top only while the balls fly.
    if (scene_refs::IsShown(m_Button_Shop_cover) && gameClearPanel.Get() == nullptr && !isgameClearPanelOn) {
        ChangePanelGameMode();
    }
    AdMgr* ads = AdMgr::Instance();
    ads->Destroy_Squarebanner(false);
    if (iswide && !Account::Instance()->m_adfreebuy) ads->ShowBannerAd(false);
    if (scene_refs::IsShown(volley.acceliconobj)) {
        scene_refs::SetActive(volley.acceliconobj, true);
        TimeManager::Instance()->AccelStart();
    }
    SoundManager::Instance()->ClearEffect();
}
