/*
 * Builds and runs the shop panel on top of the tree that shop_template makes. OnCreate looks up
 * the tree's parts by path, wires toggles and buttons, and collects one entry for each product in
 * the table; RefreshEntries then fills in prices, sold marks and presses, and runs again on every
 * Open. A purchase goes from OnPress through the store to the entry's handler, then OnAnswer and,
 * when bought, OnBought. waitingForStore is shared between the press, the answer and the
 * WaitForStore routine, and whichever of the last two clears it first also closes the overlay.
 * Parts missing from the tree are left null and skipped where they are used.
 */
#include "ui/ShopPanel.h"

#include <string>
#include <utility>

#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "play/screens/ShopScreen.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/store/StoreManager.h"
#include "ui/MessageBox.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelUtility.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/PopupSound.h"
#include "ui/shop/ShopTemplate.h"

namespace {

using engine::Object;

// The underline's colour under each tab.
constexpr std::array<engine::Color, 3> kTabColours{{{0.79607844f, 0.14117648f, 0.03137255f, 1.0f},
                                                    {0.91764706f, 0.3019608f, 0.03529412f, 1.0f},
                                                    {0.9764706f, 0.54509807f, 0.039215688f, 1.0f}}};
// The chosen tab's icon stands 6 units higher than the other two.
constexpr engine::Vec3 kChosenIcon{0.0f, 12.0f, 0.0f};
constexpr engine::Vec3 kOtherIcon{0.0f, 6.0f, 0.0f};
constexpr int kBuyFailPopup = 1;

// The face the game scene's controller knows the shop by.
class ShopScreenLink : public ShopScreen {
public:
    // The panel is looked up at the moment of the call, so this link may be added to the object
    // before the ShopPanel is, as Create does.
    void Open(int togglevalue) override {
        if (ShopPanel* shop = GetObject()->GetComponent<ShopPanel>()) shop->Open(togglevalue);
    }
    void SetCallback(ScreenCallback onClose) override {
        if (ShopPanel* shop = GetObject()->GetComponent<ShopPanel>()) shop->SetCallback(std::move(onClose));
    }
};

// Without a FirebaseMgr the event is dropped; the check with Exists comes first so that logging
// does not depend on the service being there.
void LogShop(std::string_view event) {
    if (FirebaseMgr::Exists()) FirebaseMgr::Instance()->FireBaseLog_ShopContent(event);
}

void LogPlain(std::string_view event) {
    if (FirebaseMgr::Exists()) FirebaseMgr::Instance()->FirebaseLog(event);
}

// A store that is missing and one that is not initialized yet both give nullptr, so callers need a
// single test.
StoreManager* ReadyStore() {
    StoreManager* store = StoreManager::Instance();
    return store != nullptr && store->IsInitialized() ? store : nullptr;
}

// The store's record of a product it knows and offers, or nullptr.
const StoreProduct* Offered(std::string_view id) {
    StoreManager* store = ReadyStore();
    const StoreProduct* product = store != nullptr ? store->GetProduct(id) : nullptr;
    return product != nullptr && product->availableToPurchase ? product : nullptr;
}

// A setting of zero or less falls back too, so a wait cannot be configured to end at once: with a
// fallback of 60, a setting of 0 gives 60 and a setting of 5 gives 5.
float WaitSeconds(std::string_view setting, float fallback) {
    const float seconds = settings::Current().GetFloat(setting, fallback);
    return seconds > 0.0f ? seconds : fallback;
}

// Gives nullptr both when the path leads nowhere and when the object there lacks the component,
// which is why the members filled from it are tested before use.
template <typename T>
T* ComponentAt(Object& root, std::string_view path) {
    Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

}  // namespace

ShopPanel* ShopPanel::Create(Object& parent) {
    Object* tree = shop_template::Build(&parent);
    tree->AddComponent<ShopScreenLink>();
    return tree->AddComponent<ShopPanel>();
}

ShopScreen* ShopPanel::Screen() { return GetObject()->GetComponent<ShopScreenLink>(); }

void ShopPanel::OnCreate() {
    Panel::OnCreate();
    Object& root = *GetObject();
    myqelvo = ComponentAt<ui::Label>(root, shop_template::kBalancePath);
    const std::array<void (ShopPanel::*)(bool), 3> tabHandlers{&ShopPanel::OnToggleClick, &ShopPanel::OnToggleClick2,
                                                               &ShopPanel::OnToggleClick3};
    // The callbacks below hold this reference instead of a bare pointer, and ask it for the panel
    // each time they run, since they can be called after the shop has gone.
    engine::Ref<ShopPanel> self = this;
    for (std::size_t tab = 0; tab < 3; ++tab) {
        const std::string path(shop_template::kTogglePaths[tab]);
        toggles[tab] = ComponentAt<ui::Toggle>(root, path);
        tabIcons[tab] = root.Find(path + "/icon");
        tabCovers[tab] = root.Find(path + "/icon/cover");
        griditems[tab] = root.Find(shop_template::kContentPaths[tab]);
        if (toggles[tab] != nullptr) {
            // The handler is copied into the lambda because tabHandlers is a local array that ends
            // with OnCreate.
            toggles[tab]->onChange.push_back([self, handler = tabHandlers[tab]](bool value) {
                if (ShopPanel* shop = self.Get()) (shop->*handler)(value);
            });
        }
    }
    m_toggl_line = ComponentAt<ui::Sprite>(root, shop_template::kUnderlinePath);
    if (auto* exit = ComponentAt<ui::Button>(root, shop_template::kExitPath)) {
        exit->onClick.push_back(ui::ClickEntry::Call([self] {
            ShopPanel* shop = self.Get();
            // A press on the cross while the shop is not open is ignored, so the cancel sound does
            // not play without a close.
            if (shop == nullptr || !shop->IsOpened()) return;
            popup_sound::Cancelled();
            shop->Close();
        }));
    }
    if (auto* restore = ComponentAt<ui::Button>(root, shop_template::kRestorePath)) {
        restore->onClick.push_back(ui::ClickEntry::Call([self] {
            if (ShopPanel* shop = self.Get()) shop->RestorePurchases();
        }));
    }
    // The ball tab is built inside the third tab's content and gets this panel as its host,
    // through which it can call ChangeTab_1 and ShowBalance.
    if (griditems[2] != nullptr) ballTab = BallSkinTab::Build(*griditems[2], *this);

    for (const ShopProduct& product : kShopProducts) {
        // Product tabs count from 1 and the path array from 0, so a product of tab 2 is searched
        // for under kListPaths[1].
        const std::string listPath(shop_template::kListPaths[static_cast<std::size_t>(product.tab - 1)]);
        Object* object = root.Find(listPath + "/" + std::string(product.entry));
        if (object == nullptr) {
            logging::Warning("ShopPanel: the shop has no entry {0} for {1}", product.entry, product.id);
            continue;
        }
        Entry entry;
        // The entry points into the product table and does not copy the product, so code, kind and
        // event names are read from the table each time.
        entry.product = &product;
        entry.object = object;
        entry.buy = ComponentAt<ui::Button>(*object, shop_template::kBuyPath);
        entry.buyCollider = ComponentAt<ui::Collider>(*object, shop_template::kBuyPath);
        entry.price = ComponentAt<ui::Label>(*object, shop_template::kPricePath);
        entry.cover = object->Find(shop_template::kCoverPath);
        entry.oneTimeTween = ComponentAt<ui::TweenAlpha>(*object, shop_template::kOneTimePath);
        entry.sale = object->Find(shop_template::kSalePath);
        entries.push_back(std::move(entry));
    }
    RefreshEntries();
}

void ShopPanel::RefreshEntries() {
    for (Entry& entry : entries) RefreshEntry(entry);
}

// The sold marks come from the account and are set before the store is asked, so they are right
// even when the store is not ready or does not offer the product. Price and press need an offered
// product; without one the entry keeps what it had.
void ShopPanel::RefreshEntry(Entry& entry) {
    const Account& account = *Account::Instance();
    if (entry.product->kind == ShopProductKind::RemoveAds) ShowSold(entry, account.m_adfreebuy);
    if (entry.product->kind == ShopProductKind::OneTimePackage) ShowSold(entry, account.m_startpackbuy);
    const StoreProduct* offered = Offered(entry.product->id);
    if (offered == nullptr) return;
    if (entry.price != nullptr) entry.price->SetText(offered->localizedPriceString);
    // A shop made before the store was ready binds its presses now, each once.
    if (entry.handler || entry.buy == nullptr) return;
    engine::Ref<ShopPanel> self = this;
    // The lambdas carry the product code and find the entry again when they run, so they hold no
    // pointer into the entries vector.
    const int code = entry.product->code;
    // A set handler doubles as the mark that this entry is bound. Without that test each opening
    // of the shop would push one more click entry, and one press would run OnPress several times.
    entry.handler = [self, code](bool bought) {
        ShopPanel* shop = self.Get();
        if (shop == nullptr) return;
        for (Entry& answered : shop->entries) {
            if (answered.product->code == code) shop->OnAnswer(answered, bought);
        }
    };
    entry.buy->onClick.push_back(ui::ClickEntry::Call([self, code] {
        if (ShopPanel* shop = self.Get()) shop->OnPress(code);
    }));
}

// Works in both directions: sold disables the buy collider and shows the cover, not sold reverses
// both. The one-time badge, its tween and the sale mark belong to one-time packages, so other
// kinds return before them.
void ShopPanel::ShowSold(Entry& entry, bool sold) {
    if (entry.buyCollider != nullptr) entry.buyCollider->SetEnabled(!sold);
    if (entry.cover != nullptr) entry.cover->SetActive(sold);
    if (entry.product->kind != ShopProductKind::OneTimePackage) return;
    if (Object* once = entry.object->Find(shop_template::kOneTimePath)) once->SetActive(!sold);
    if (entry.oneTimeTween != nullptr) entry.oneTimeTween->SetEnabled(!sold);
    if (entry.sale != nullptr) entry.sale->SetActive(!sold);
}

// The pointer leads into the entries vector, which is filled in OnCreate and does not grow
// afterwards.
const ShopPanel::Entry* ShopPanel::FindEntry(int code) const {
    for (const Entry& entry : entries) {
        if (entry.product->code == code) return &entry;
    }
    return nullptr;
}

// What Panel::Open returns is not looked at, so the sound, the log event and the refresh also
// happen when the shop was open already.
void ShopPanel::Open(int togglevalue) {
    Panel::Open();
    popup_sound::Opened();
    ShowBalance();
    LogPlain("shop_open");
    RefreshEntries();
    if (togglevalue >= 1 && togglevalue <= 3) {
        // The toggles are set without their handlers, so OnToggleClick3 does not run here and the
        // ball tab has to be prepared by the calls below.
        SelectTab(togglevalue, true);
        if (BallSkinTab* tab = ballTab.Get(); togglevalue == 3 && tab != nullptr) {
            tab->Setting_Tab3_Init();
            tab->Setting_Tab3_Default();
        }
    }
    if (BallSkinTab* tab = ballTab.Get()) tab->RememberBallAtOpen();
    open_balluse = Account::Instance()->m_use_millile;
}

// Nothing is reported unless CloseAtOnce really closed the panel, so a second Close gives false
// and no second answer. The result must be set before ReportResult.
bool ShopPanel::Close() {
    if (!CloseAtOnce()) return false;
    if (BallSkinTab* tab = ballTab.Get()) tab->ChangeBallObj();
    result = MessageResult::Yes;
    ReportResult();
    return true;
}

// `tab` must be 1, 2 or 3, because it indexes the underline colours unchecked; Open tests its
// argument for this reason. For tab 2, index 1 is chosen: its content is shown, its cover hidden,
// its icon raised to 12 and the underline takes the second colour. setToggles is false when a
// toggle's own press led here, since that toggle has already changed.
void ShopPanel::SelectTab(int tab, bool setToggles) {
    selectedTab = tab;
    for (int index = 0; index < 3; ++index) {
        const bool chosen = index == tab - 1;
        const auto at = static_cast<std::size_t>(index);
        // Quietly: the toggles' own handlers are for the player's presses.
        if (setToggles && toggles[at] != nullptr) toggles[at]->Set(chosen, false);
        if (griditems[at] != nullptr) griditems[at]->SetActive(chosen);
        if (tabCovers[at] != nullptr) tabCovers[at]->SetActive(!chosen);
        if (tabIcons[at] != nullptr) tabIcons[at]->SetLocalPosition(chosen ? kChosenIcon : kOtherIcon);
    }
    if (m_toggl_line != nullptr) m_toggl_line->SetColor(kTabColours[static_cast<std::size_t>(tab - 1)]);
}

void ShopPanel::OnToggleClick(bool value) {
    // The toggle that turns off calls its handler as well; acting on it would select the tab the
    // player is leaving.
    if (!value) return;
    SelectTab(1, false);
    popup_sound::Confirmed();
}

void ShopPanel::OnToggleClick2(bool value) {
    if (!value) return;
    SelectTab(2, false);
    popup_sound::Confirmed();
}

void ShopPanel::OnToggleClick3(bool value) {
    if (!value) return;
    SelectTab(3, false);
    if (BallSkinTab* tab = ballTab.Get()) {
        // Read before the two resets, so Setting_Tab3 gets the value that was in use when the
        // toggle was pressed.
        const int inUse = Account::Instance()->m_use_millile;
        tab->Setting_Tab3_Init();
        tab->Setting_Tab3_Default();
        tab->Setting_Tab3(inUse, inUse);
    }
    popup_sound::Confirmed();
}

void ShopPanel::ChangeTab_1() { SelectTab(1, true); }

void ShopPanel::ShowBalance() {
    if (myqelvo != nullptr) myqelvo->SetText(std::to_string(Account::Instance()->m_myqelvo));
}

// Everything the answer relies on is set up before store->Purchase: the overlay, the account flag,
// waitingForStore and the routine. Set afterwards, an answer given inside that call would be
// missed and the wait would start with nothing left to end it.
void ShopPanel::OnPress(int code) {
    Account& account = *Account::Instance();
    if (account.m_isloadpanelon) return;
    Entry* entry = nullptr;
    for (Entry& candidate : entries) {
        if (candidate.product->code == code) entry = &candidate;
    }
    StoreManager* store = ReadyStore();
    // An entry without a handler has not been offered by the store yet, so there is nothing to buy
    // or to answer with.
    if (entry == nullptr || !entry->handler || store == nullptr) return;
    const bool package = entry->product->tab == 2;
    if (!package) LogShop(entry->product->clickEvent);
    OpenOverlay();
    if (package) LogShop(entry->product->clickEvent);
    account.m_ad_ShowFullScreenAd_ison = true;
    waitingForStore = true;
    // Each purchase takes a new number, by which an older routine notices that it is no longer the
    // current one.
    StartRoutine(WaitForStore(++purchasesStarted));
    // The answer may come inside this call (a product the store no longer offers).
    store->Purchase(entry->product->id, entry->handler);
}

void ShopPanel::OnAnswer(Entry& entry, bool bought) {
    // False when the wait has already timed out. The overlay and the flag were dealt with then,
    // and only the outcome below is still to be handled.
    if (waitingForStore) {
        waitingForStore = false;
        CloseOverlay();
        Account::Instance()->m_ad_ShowFullScreenAd_ison = false;
    }
    if (!bought) {
        LogShop(std::string(entry.product->eventStem) + "_cancle");
        // The popup is made on the first failure and reused; one that was destroyed in between
        // reads as empty and is made again.
        if (!m_PopupPanel) m_PopupPanel = PanelUtility::CreatePanel<GamePopupPanel>(std::string(GamePopupPanel::kTemplate));
        if (GamePopupPanel* popup = m_PopupPanel.Get()) popup->Open(kBuyFailPopup);
        return;
    }
    OnBought(entry);
}

void ShopPanel::OnBought(Entry& entry) {
    // The store gave the product as the report was accepted; the code goes in before the profile is
    // stored, so that the stored profile lists it.
    Account& account = *Account::Instance();
    const ShopProduct& product = *entry.product;
    LogShop(std::string(product.eventStem) + "_complete");
    // Each purchase adds its code, so a product bought twice stands in the list twice.
    account.purchasingList.push_back(product.code);
    if (product.kind == ShopProductKind::RemoveAds) {
        // ADFree stores the profile itself, so the save stands in the other branch and each
        // purchase saves once here. Both paths save after the code was added above.
        ADFree();
        ShowSold(entry, true);
    } else {
        if (product.kind == ShopProductKind::OneTimePackage) ShowSold(entry, true);
        account.SaveGoogleData();
    }
    ShowBalance();
    if (!m_PopupPurchasePanel) {
        m_PopupPurchasePanel = PanelUtility::CreatePanel<GamePopupPurchasePanel>(std::string(GamePopupPurchasePanel::kTemplate));
    }
    if (GamePopupPurchasePanel* popup = m_PopupPurchasePanel.Get()) {
        popup->Open(GamePopupPurchasePanel::kPurchased, account.GetProductName(product.code));
        popup->SetCallback([](MessageResult) {});
    }
}

// The flag is set before the save so that the stored profile contains it. The banner is taken down
// only when an AdMgr exists.
void ShopPanel::ADFree() {
    Account& account = *Account::Instance();
    account.m_adfreebuy = true;
    account.SaveGoogleData();
    if (AdMgr::Exists()) AdMgr::Instance()->Destroy_banner(false);
}

// The first use creates the overlay and later uses open the same one again. A destroyed overlay
// reads as null and is created anew.
void ShopPanel::OpenOverlay() {
    if (LoadingPanel* overlay = LoadingObj.Get()) {
        overlay->Open();
        return;
    }
    LoadingObj = PanelUtility::CreatePanel<LoadingPanel>(std::string(LoadingPanel::kTemplate));
}

void ShopPanel::CloseOverlay() {
    if (LoadingPanel* overlay = LoadingObj.Get()) overlay->Close();
}

// Ends when the answer clears waitingForStore, when a newer purchase starts, or at the limit. If
// purchase 1 is answered and purchase 2 is pressed before this routine runs again, the flag is
// true once more, but 1 no longer equals purchasesStarted and the old routine stops.
engine::Routine ShopPanel::WaitForStore(int purchase) {
    const float limit = WaitSeconds(kPurchaseWaitSetting, 60.0f);
    float waited = 0.0f;
    while (waitingForStore && purchase == purchasesStarted) {
        co_await engine::Wait::NextFrame();
        // The store's own question over the overlay does not count.
        if (PanelManager::Instance()->Peek() == LoadingObj.Get()) waited += engine::Time::RealDeltaTime();
        if (waited < limit) continue;
        logging::Warning("ShopPanel: the store has not answered the purchase in {0} s; the shop stops waiting", limit);
        // The wait is given up before the message is shown, so an answer that comes later finds
        // the flag false and leaves the overlay and the account flag alone.
        waitingForStore = false;
        Account::Instance()->m_ad_ShowFullScreenAd_ison = false;
        CloseOverlay();
        MessageBox::Show(text::CurrentLocalization().Get("buypending"), MessageBox::ButtonType::Ok, nullptr);
    }
}

void ShopPanel::RestorePurchases() {
    OpenOverlay();
    Account& account = *Account::Instance();
    // Start is written before the store is called, so an End that arrives inside the call is not
    // overwritten.
    account.IOS_ReStorePurchaseState_check = ReStorePurchaseCheckState::Start;
    if (StoreManager* store = StoreManager::Instance()) {
        store->RestorePurchases();
    } else {
        // With no store nobody else would report the end, so it is set here and WaitForRestore
        // goes straight to closing the overlay.
        account.IOS_ReStorePurchaseState_check = ReStorePurchaseCheckState::End;
    }
    LogPlain("ReStorePurchase");
    popup_sound::Confirmed();
    StartRoutine(WaitForRestore());
}

// Unlike the purchase wait, this counts all real time from its start, whatever panel is on top.
// With a limit of 30 it gives up on the first frame at or past 30 seconds. Either way out closes
// the overlay, and a time-out shows no message.
engine::Routine ShopPanel::WaitForRestore() {
    const float limit = WaitSeconds(kRestoreWaitSetting, 30.0f);
    const double start = engine::Time::RealTime();
    while (Account::Instance()->IOS_ReStorePurchaseState_check != ReStorePurchaseCheckState::End) {
        if (engine::Time::RealTime() - start >= limit) {
            logging::Warning("ShopPanel: the restore has not ended in {0} s; the shop stops waiting", limit);
            break;
        }
        co_await engine::Wait::NextFrame();
    }
    CloseOverlay();
}
