/*
 * Registers the run's scenes and names the first one. The consent scene and the settings panel are
 * both given the same calendar, which the caller owns, so the two work on one state.
 */
#include "app/StartScenes.h"

#include "play/GameScene.h"
#include "ui/lobby/LobbyScene.h"
#include "ui/settings/GameSettingPanel.h"
#include "ui/start/ConsentScene.h"
#include "ui/start/GDPRManager.h"
#include "ui/start/StartScene.h"
#include "ui/start/VersionCheckScene.h"

void RegisterStartScenes(GlobalVariables* calendar) {
    VersionCheckScene::Register();
    // The desktop needs no permission to post notifications: no answer comes.
    ConsentScene::Register(GDPRManager::Links{calendar, {}});
    GameSettingPanel::Use(GameSettingPanel::Links{calendar, {}});
    StartScene::Register();
    LobbyScene::Register();
    GameScene::Register();
}

std::string FirstSceneOfRun() { return std::string(VersionCheckScene::kName); }
