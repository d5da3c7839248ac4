#pragma once
// GameSettingPanel: the lobby's settings (sound, notifications, language, cloud save and load, the
// support code, the policy links, the version). It is a child of the lobby, made with it and opened
// by its settings button; it closes at once and reports Yes, or ReturnLobbyScene while still open
// when a support reward changed the player's progress (the lobby then reloads itself).

#include <functional>
#include <string_view>

#include "ui/framework/Panel.h"

namespace engine {
class Object;
}

class GameSettingPanel : public ResultPanel {
public:
    static constexpr std::string_view kName = "Panel_Setting";
    // The panel, made under `lobby` (hidden until opened).
    static GameSettingPanel* Create(engine::Object& lobby);

    bool Open() override;

    // Called when the sound switch changed (the lobby's hint finger follows the effect sound).
    std::function<void()> onSoundChanged;
};
