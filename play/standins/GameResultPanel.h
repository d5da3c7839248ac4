#pragma once
// Stand-in until the screens land: the continue offer with the members the game calls. Opened, it
// shows a plain banner that says the game is over.

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "play/standins/MessageBox.h"

class GameResultPanel : public engine::Component {
public:
    static constexpr std::string_view kName = "Panel_GameResult";
    // The offer as a new panel under the scene's UI root.
    static GameResultPanel* Create(engine::Object& uiRoot);

    std::function<void(MessageBox::ResultType)> callback;
    void Open(int result, int continue_count, bool continue_ad);
    int shownContinueCount = 0;
    bool adOffered = false;
};
