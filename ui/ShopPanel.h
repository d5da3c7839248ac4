#pragma once
// ShopPanel: the shop. Its tabs, products and purchases are not built: it keeps the tab it was
// opened on, and the first opening says so in the log.

#include <string_view>
#include <utility>

#include "play/screens/ShopScreen.h"

class ShopPanel : public ShopScreen {
public:
    static constexpr std::string_view kName = "Panel_Shop";
    // The shop as a new panel under `parent`.
    static ShopPanel* Create(engine::Object& parent);

    void Open(int togglevalue) override;
    void SetCallback(ScreenCallback callback) override { this->callback = std::move(callback); }

    ScreenCallback callback;
    int openTab = 0;
};
