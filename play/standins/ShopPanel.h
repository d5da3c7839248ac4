#pragma once
// Stand-in until the screens land: the in-game shop with the members the game calls.

#include <functional>

#include "platform/engine/Component.h"
#include "play/standins/MessageBox.h"

class ShopPanel : public engine::Component {
public:
    std::function<void(MessageBox::ResultType)> callback;
    void Open(int togglevalue) { openTab = togglevalue; }
    int openTab = 0;
};
