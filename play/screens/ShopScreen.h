#pragma once
// ShopScreen: what the controller asks of the in-game shop: open on a tab (1 carats, 2 packages,
// 3 balls); the shop reports Yes to the one-shot callback when it closes.

#include "platform/engine/Component.h"
#include "play/screens/ScreenCallback.h"

class ShopScreen : public engine::Component {
public:
    virtual void Open(int togglevalue) = 0;
    virtual void SetCallback(ScreenCallback callback) = 0;
};
