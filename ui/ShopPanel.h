#pragma once
// ShopPanel ("Panel_Shop"): the shop, with three tabs: carat packs and the removal of ads, packages,
// and the ball skins (BallSkinTab). It shows the carat balance and each product's price as the store
// writes it, buys through the store (StoreManager) behind the loading overlay, and tells the player
// with the purchase popup or the "buyfail" popup. What was bought is given by the store as its report
// is accepted; the shop writes the product's code into the purchase list and stores the profile.
//
// An entry gets its press handler once, when the store first knows its product, at the shop's making
// or at any later opening. A press while any loading overlay is up is ignored, so one purchase runs
// at a time; a purchase the store does not answer in time (a payment left pending) ends the wait with
// a message, and the store's later answer is still heard. The restore's overlay closes when the store
// says the restore has ended, or after a time-out.
//
// The openers keep the shop, open it on a tab with Open(tab) and then set the one-shot callback; the
// shop reports Yes when it closes (its cross, the back key).

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/framework/Panel.h"
#include "ui/shop/BallSkinTab.h"
#include "ui/shop/ShopProducts.h"

namespace ui {
class Button;
class Collider;
class Label;
class Sprite;
class Toggle;
class Tween;
}  // namespace ui

class GamePopupPanel;
class GamePopupPurchasePanel;
class LoadingPanel;
class ShopScreen;

class ShopPanel : public ResultPanel, public BallSkinTab::Host {
public:
    static constexpr std::string_view kName = "Panel_Shop";
    static constexpr int ball_carat = 300;
    // How long a purchase or a restore may keep the overlay up without the store's answer (real
    // seconds; a purchase counts only while the overlay is on top, not while the store asks).
    static constexpr std::string_view kPurchaseWaitSetting = "shop.purchaseWaitSeconds";
    static constexpr std::string_view kRestoreWaitSetting = "shop.restoreWaitSeconds";

    // The shop as a new, closed panel under `parent`.
    static ShopPanel* Create(engine::Object& parent);
    // The face the game scene's controller opens it through.
    ShopScreen* Screen();

    void OnCreate() override;
    // Opens the shop on tab 1, 2 or 3; another value opens it and keeps the tab. When the shop is
    // open already it refreshes the balance and the prices and switches the tab all the same.
    void Open(int togglevalue);
    using ResultPanel::Open;
    // False when the shop is not open. Reports Yes once.
    bool Close() override;
    void ShopClose() { Close(); }
    void RestorePurchases();

    // The tabs' toggles: each acts only when its toggle turned on.
    void OnToggleClick(bool value);
    void OnToggleClick2(bool value);
    void OnToggleClick3(bool value);

    // BallSkinTab::Host
    void ChangeTab_1() override;
    void ShowBalance() override;

    // The removal of ads: stored, and the banner taken down.
    void ADFree();

    // A product's entry as the shop found it in its tree.
    struct Entry {
        const ShopProduct* product = nullptr;
        engine::Object* object = nullptr;
        ui::Button* buy = nullptr;
        ui::Collider* buyCollider = nullptr;
        ui::Label* price = nullptr;
        engine::Object* cover = nullptr;
        ui::Tween* oneTimeTween = nullptr;
        engine::Object* sale = nullptr;
        std::function<void(bool)> handler;  // made once, when the press is bound
    };
    // The entry of product `code`, or nullptr.
    const Entry* FindEntry(int code) const;
    // The entry's press (what its buy button does).
    void OnPress(int code);
    int SelectedTab() const { return selectedTab; }
    bool IsWaitingForStore() const { return waitingForStore; }

    ui::Label* myqelvo = nullptr;
    std::array<ui::Toggle*, 3> toggles{};
    std::array<engine::Object*, 3> tabIcons{};
    std::array<engine::Object*, 3> tabCovers{};
    ui::Sprite* m_toggl_line = nullptr;
    std::array<engine::Object*, 3> griditems{};
    // A reference that knows when the tab has gone: the shop's close also runs as its scene goes.
    engine::Ref<BallSkinTab> ballTab;
    engine::Ref<LoadingPanel> LoadingObj;
    engine::Ref<GamePopupPanel> m_PopupPanel;
    engine::Ref<GamePopupPurchasePanel> m_PopupPurchasePanel;
    int open_balluse = 1;

private:
    // Prices on every entry the store knows and offers, the sold marks, and the presses still
    // missing bound (each once).
    void RefreshEntries();
    void RefreshEntry(Entry& entry);
    void ShowSold(Entry& entry, bool sold);
    void SelectTab(int tab, bool setToggles);
    void OnAnswer(Entry& entry, bool bought);
    void OnBought(Entry& entry);
    void OpenOverlay();
    void CloseOverlay();
    engine::Routine WaitForStore(int purchase);
    engine::Routine WaitForRestore();

    std::vector<Entry> entries;
    int selectedTab = 1;
    bool waitingForStore = false;
    int purchasesStarted = 0;
};
