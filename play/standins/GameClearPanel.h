#pragma once
// Stand-in until the screens land: the result screen with the members the game calls. Opened, it
// shows a plain banner that says whether the stage was cleared.

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "play/standins/MessageBox.h"

class GameClearPanel : public engine::Component {
public:
    static constexpr std::string_view kName = "Panel_GameClear";
    // The screen as a new panel under the scene's UI root.
    static GameClearPanel* Create(engine::Object& uiRoot);

    std::function<void(MessageBox::ResultType)> callback;

    void Open(int clearstar, int addstar, bool isclear, int gamemode, int clearscore, int current_stage,
              int beforecount, int addstart_before, int pluscarat);
    // The back key: closes the shop over the screen (true), else true while one of its popups is up.
    bool IsShopClose();
    // The back key acts as Home once the opening sequence has reached its last step.
    bool ClearClose();
    void CheckAchievement() {}
    void UpdateMyRankUI() {}

    bool shopOpen = false;
    bool popupOpen = false;
    bool sequenceAtLastStep = false;
    bool isOpen = false;
};
