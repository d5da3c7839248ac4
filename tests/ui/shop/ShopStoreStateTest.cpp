// The shop and the store's state: a shop made before the store is ready, products the store does
// not know or offer, and the restore's wait.

#include <string>

#include "platform/ui/Button.h"
#include "services/store/ScriptedPurchaseService.h"
#include "ui/popups/LoadingPanel.h"
#include "tests/ui/shop/ShopFixture.h"

namespace {

// Checks how the shop follows the store's state: not ready, ready, offering only part of the
// products, or slow to end a restore. Prices and click lists show whether a product was connected
// to the store, and m_isloadpanelon shows whether the shop is still waiting. The later tests put
// their own store and manager in place of the fixture's.
TEST_F(ShopTest, AShopMadeBeforeTheStoreIsReadySellsOnceTheStoreIsReady) {
    ShopPanel* shop = MakeShop();
    shop->Open(1);
    EXPECT_EQ(PriceOf(*shop, 1), "-");
    shop->Close();

    StartStore();
    // Opening twice after the store is ready would leave two click handlers if each opening bound
    // the button again, and one tap would then buy twice.
    shop->Open(1);
    shop->Close();
    shop->Open(1);
    EXPECT_EQ(PriceOf(*shop, 1), "$0.99");
    for (const ShopProduct& product : kShopProducts) {
        EXPECT_EQ(shop->FindEntry(product.code)->buy->onClick.size(), 1u) << "bound once: " << product.id;
    }
    const int before = account->m_myqelvo;
    http.Answer(R"({"result":0})");
    ASSERT_TRUE(Buy(*shop, 1, "success"));
    EXPECT_EQ(account->m_myqelvo, before + 300);
    EXPECT_EQ(http.posted.size(), 1u);
}

TEST_F(ShopTest, ProductsTheStoreDoesNotKnowOrOfferKeepTheirTextAndDoNothing) {
    DesktopTestStore partial{R"({"products":[{"id":"com.varokgames.qelvo.iap.carat300","price":"₩1,200"}]})", kPackage};
    StoreManager partialManager{partial, billing};
    // Two ids are registered but the catalogue holds only the first, so code 2 is known to the
    // manager without being on offer.
    partialManager.Initialize({std::string(GlobalDefine::IAP_PRODUCT_IDS[0]), std::string(GlobalDefine::IAP_PRODUCT_IDS[1])}, {});
    world.RunFrames(1);
    ShopPanel* shop = MakeShop();
    shop->Open(1);
    EXPECT_EQ(PriceOf(*shop, 1), "₩1,200");
    for (int code : {2, 3, 7}) {  // registered but not offered; never registered; never registered
        EXPECT_EQ(PriceOf(*shop, code), "-") << code;
        EXPECT_TRUE(shop->FindEntry(code)->buy->onClick.empty()) << code;
    }
}

// A store that restores and never says it has finished.
class SilentRestoreStore : public ScriptedPurchaseService {
public:
    bool CanRestore() const override { return true; }
    // Keeps the callback without calling it, so the test decides when, or whether, the restore
    // ends.
    void RestoreTransactions(std::function<void()> onDone) override { done = std::move(onDone); }
    std::function<void()> done;
};

TEST_F(ShopTest, TheRestoreOverlayClosesWhenTheStoreEndsTheRestoreOrAfterItsTimeOut) {
    SilentRestoreStore restoring;
    StoreManager restoringManager{restoring, billing};
    restoringManager.Initialize({}, {});
    settings::Current().Set(std::string(ShopPanel::kRestoreWaitSetting), 3.0);
    ShopPanel* shop = MakeShop();
    shop->Open(1);

    ASSERT_TRUE(ui::Click(std::string(kShopPath) + std::string(shop_template::kRestorePath)));
    ui::StepSeconds(1.0f);
    EXPECT_TRUE(account->m_isloadpanelon);
    restoring.done();
    ui::StepFrames(2);
    EXPECT_FALSE(account->m_isloadpanelon) << "the store said the restore has ended";

    // The second restore is never ended by the store. At 2.0 seconds it is within the 3.0 second
    // limit; at 3.5 it is past it.
    shop->RestorePurchases();
    ui::StepSeconds(2.0f);
    EXPECT_TRUE(account->m_isloadpanelon);
    ui::StepSeconds(1.5f);
    EXPECT_FALSE(account->m_isloadpanelon) << "the wait has a time-out";
}

}  // namespace
