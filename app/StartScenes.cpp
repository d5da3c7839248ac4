#include "app/StartScenes.h"

#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "play/GameScene.h"
#include "services/consent/Admgr_UMP.h"
#include "services/games/GooglePlayMgr.h"
#include "ui/start/StartScene.h"
#include "ui/start/TitleScene.h"

namespace {
constexpr const char* kVersionCheckScene = "VersionCheck";
}

void RegisterStartScenes() {
    StartScene::Register();
    TitleScene::Register();
    GameScene::Register();
}

std::string FirstSceneOfRun() {
    if (engine::Scenes::IsRegistered(kVersionCheckScene)) return kVersionCheckScene;
    logging::Warning("qelvo > no version check scene in this build: the run starts at \"{0}\" with the consent "
                     "step and the silent sign-in",
                     StartScene::kName);
    Admgr_UMP::Instance();
    GooglePlayMgr::Instance()->activePlayGame();
    return std::string(StartScene::kName);
}
