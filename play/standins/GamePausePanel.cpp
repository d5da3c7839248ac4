/*
 * Ties the stop and restart of game time to the panel's open flag, so a repeated Open or Close
 * changes nothing, and reports the stored result through a callback that is used once.
 */
#include "play/standins/GamePausePanel.h"

#include <utility>

#include "core/time/TimeManager.h"
#include "play/Game.h"

void GamePausePanel::Open(int stagenum, int gamemode) {
    if (open) return;
    open = true;
    GetObject()->SetActive(true);
    PreSetting(stagenum, gamemode);
    if (Game* game = Game::instance.Get()) game->ChangePanelStopMode();
    TimeManager::Instance()->Pause();
}

void GamePausePanel::SetCallback(Callback callback) {
    onResult = std::move(callback);
    result = MessageBox::ResultType::Yes;
}

bool GamePausePanel::Close() {
    if (!open) return false;
    open = false;
    helpOpen = false;
    smallPopupOpen = false;
    TimeManager::Instance()->Resume();
    // The callback is emptied before the call, so it may set a new one or open the panel again.
    Callback callback = std::move(onResult);
    onResult = nullptr;
    if (callback) callback(result);
    return true;
}

// Stage 12 is shown as 12 in mode 0 and as 0 in other modes.
void GamePausePanel::PreSetting(int stagenum, int gamemode) { shownStage = gamemode == 0 ? stagenum : 0; }

bool GamePausePanel::HelpClose() {
    if (!helpOpen) return false;
    helpOpen = false;
    return true;
}

bool GamePausePanel::SmallPopupClose() {
    if (!smallPopupOpen) return false;
    smallPopupOpen = false;
    return true;
}
