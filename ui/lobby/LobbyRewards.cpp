#include "ui/lobby/LobbyRewards.h"

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

LobbyRewards* LobbyRewards::Build(engine::Object& lobby, engine::Object&) {
    return lobby.AddComponent<LobbyRewards>();
}

void LobbyRewards::StartLoading() {
    logging::WriteOnce(logging::Level::Info, "LobbyRewards.StartLoading: the lobby's daily rewards are not built yet");
}

void LobbyRewards::ResetTitleAD() {}
