#include "ui/settings/GameSettingPanel.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

GameSettingPanel* GameSettingPanel::Create(engine::Object& lobby) {
    engine::Object* made = engine::CreateObject(std::string(kName), &lobby);
    made->SetActive(false);
    return made->AddComponent<GameSettingPanel>();
}

bool GameSettingPanel::Open() {
    logging::WriteOnce(logging::Level::Info, "GameSettingPanel.Open: the settings are not built yet");
    result = MessageResult::Yes;
    const bool opened = ResultPanel::Open();
    if (opened) CloseWith(MessageResult::Yes);
    return opened;
}
