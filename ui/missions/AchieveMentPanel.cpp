#include "ui/missions/AchieveMentPanel.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

AchieveMentPanel* AchieveMentPanel::Create(engine::Object& parent) {
    engine::Object* made = engine::CreateObject(std::string(kName), &parent);
    made->SetActive(false);
    return made->AddComponent<AchieveMentPanel>();
}

void AchieveMentPanel::Open(int) {
    logging::WriteOnce(logging::Level::Info, "AchieveMentPanel.Open: the missions panel is not built yet");
    result = MessageResult::Yes;
    if (Open()) CloseWith(MessageResult::Yes);
}
