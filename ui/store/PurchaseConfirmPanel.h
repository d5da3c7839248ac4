#pragma once
// PurchaseConfirmPanel: the desktop test store's question before a purchase: which product, its
// price, and Buy and Cancel. It answers once; the back key and a scene that goes under it count as
// Cancel.
//
// Tree: Backdrop, Group_Content/Sprite_Background/{Label_Title, Label_Product, Label_Price,
// Label_Note, Button_Buy, Button_Cancel}.

#include <functional>

#include "services/store/PurchaseService.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}

class PurchaseConfirmPanel : public Panel {
public:
    // Above the game's popups, banners and the loading overlay the shop waits behind (as a phone's
    // own purchase sheet is), below the black cover of a scene change.
    static constexpr int kDepth = 97;

    static PurchaseConfirmPanel* Create(engine::Object& root, const StoreProduct& product,
                                        std::function<void(bool buy)> onAnswer);

    void OnClickBuy() { Answer(true); }
    void OnClickCancel() { Answer(false); }
    bool Close() override;

private:
    void Build(const StoreProduct& product);
    void Answer(bool buy);

    std::function<void(bool)> onAnswer;
};
