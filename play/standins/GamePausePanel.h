#pragma once
// Stand-in until the screens land: the pause panel of the game scene with the members the game calls.
// Open stops the game time and Close resumes it and hands the result to the one-shot callback.

#include <functional>

#include "platform/engine/Component.h"
#include "play/standins/MessageBox.h"

class GamePausePanel : public engine::Component {
public:
    using Callback = std::function<void(MessageBox::ResultType)>;

    void Open(int stagenum, int gamemode);
    // Keeps the one-shot callback; the result starts as Yes.
    void SetCallback(Callback callback);
    // Whether it was open; when it was, resumes the game time and calls the callback once.
    bool Close();
    void PreSetting(int stagenum, int gamemode);
    // Close the help pages or the inner confirmation when up; whether they did.
    bool HelpClose();
    bool SmallPopupClose();
    bool IsOpen() const { return open; }

    // What the panel's own buttons would set (tests drive them directly).
    bool helpOpen = false;
    bool smallPopupOpen = false;
    MessageBox::ResultType result = MessageBox::ResultType::Yes;
    int shownStage = 0;

private:
    Callback onResult;
    bool open = false;
};
