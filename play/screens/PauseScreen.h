#pragma once
// PauseScreen: what the controller asks of the pause menu. Opening it stops the game time; closing
// it resumes the time and hands the menu's answer (Yes to play on, StageReStart, StageHome) to the
// one-shot callback.

#include "core/stages/PlayMode.h"
#include "platform/engine/Component.h"
#include "play/screens/ScreenCallback.h"

class PauseScreen : public engine::Component {
public:
    // Nothing when already open.
    virtual void Open(int stagenum, PlayMode gamemode) = 0;
    // Keeps the one-shot callback; the answer starts as Yes.
    virtual void SetCallback(ScreenCallback callback) = 0;
    // Whether it was open; when it was, resumes the game time and reports the answer once.
    virtual bool Close() = 0;
    // The stage label alone (the number in stage mode, empty in the other modes).
    virtual void PreSetting(int stagenum, PlayMode gamemode) = 0;
    // For the back key, tried in this order before the menu closes: each closes its page or its
    // inner confirmation when it is up, and says whether it did.
    virtual bool HelpClose() = 0;
    virtual bool SmallPopupClose() = 0;
    virtual bool IsOpen() const = 0;
};
