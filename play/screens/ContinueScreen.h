#pragma once
// ContinueScreen: what the controller asks of the continue offer after a lost stage or classic
// game: play on for carats or a video, or give up. The answer goes to the one-shot callback.

#include "platform/engine/Component.h"
#include "play/screens/ScreenCallback.h"

class ContinueScreen : public engine::Component {
public:
    // `result` is not read; `continue_count` continues were used in this game already.
    virtual void Open(int result, int continue_count, bool continue_ad) = 0;
    virtual void SetCallback(ScreenCallback callback) = 0;
};
