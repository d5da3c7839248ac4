#include "ui/GamePausePanel.h"

#include <utility>

#include "core/time/TimeManager.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "play/Game.h"

void GamePausePanel::Open(int stagenum, PlayMode gamemode) {
    if (open) return;
    logging::WriteOnce(logging::Level::Info,
                       "GamePausePanel.Open: the pause menu is not drawn yet; the back key closes it");
    open = true;
    GetObject()->SetActive(true);
    PreSetting(stagenum, gamemode);
    if (Game* game = Game::instance.Get()) game->ChangePanelStopMode();
    TimeManager::Instance()->Pause();
}

void GamePausePanel::SetCallback(ScreenCallback callback) {
    onResult = std::move(callback);
    result = MessageResult::Yes;
}

bool GamePausePanel::Close() {
    if (!open) return false;
    open = false;
    helpOpen = false;
    smallPopupOpen = false;
    TimeManager::Instance()->Resume();
    ScreenCallback callback = std::move(onResult);
    onResult = nullptr;
    if (callback) callback(result);
    return true;
}

void GamePausePanel::PreSetting(int stagenum, PlayMode gamemode) {
    shownStage = gamemode == PlayMode::Stage ? stagenum : 0;
}

bool GamePausePanel::HelpClose() {
    logging::WriteOnce(logging::Level::Info, "GamePausePanel.HelpClose: the help pages are not built yet");
    if (!helpOpen) return false;
    helpOpen = false;
    return true;
}

bool GamePausePanel::SmallPopupClose() {
    logging::WriteOnce(logging::Level::Info,
                       "GamePausePanel.SmallPopupClose: the restart and home confirmations are not built yet");
    if (!smallPopupOpen) return false;
    smallPopupOpen = false;
    return true;
}
