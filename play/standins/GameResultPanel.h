#pragma once
// Stand-in until the screens land: the continue offer with the members the game calls.

#include <functional>

#include "platform/engine/Component.h"
#include "play/standins/MessageBox.h"

class GameResultPanel : public engine::Component {
public:
    std::function<void(MessageBox::ResultType)> callback;
    void Open(int /*result*/, int continue_count, bool continue_ad) {
        shownContinueCount = continue_count;
        adOffered = continue_ad;
    }
    int shownContinueCount = 0;
    bool adOffered = false;
};
