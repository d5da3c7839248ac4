// Every product bought through the desktop test store with each outcome the store can give: what
// is granted (once), the purchase list in the stored profile, the report to the purchase server and
// what the player is told.

#include <string>
#include <vector>

#include "core/profile/GlobalDefine.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "tests/ui/shop/ShopFixture.h"

namespace {

// These tests buy products through the fixture's Buy and compare the balances, the purchase list
// and the number of posted reports with copies taken before the tap. The purchase server's reply
// is queued on the fake HTTP client before the buy, because Buy also steps time until the answer
// has arrived. Within one test the profile carries over from purchase to purchase, so gains are
// checked as differences and not as totals. Wallet's member-by-member equality lets a single check
// cover all three balances.
struct Wallet {
    int carats;
    int thunder;
    int plus;
    bool operator==(const Wallet&) const = default;
};

Wallet WalletOf(const Account& account) {
    return {account.m_myqelvo, account.m_mythunderballcount, account.m_myplusballcount};
}

struct Sold {
    int code;
    const char* name;
    Wallet gain;
};

// Expected results by product code: the gain is in Wallet's order, and the name must equal the
// body text of the purchase popup. Code 7 adds nothing to the wallet; its effect is the
// m_adfreebuy flag.
const Sold kProducts[] = {
    {1, "300 Carat", {300, 0, 0}},           {2, "550 Carat", {550, 0, 0}},
    {3, "1200 Carat", {1200, 0, 0}},         {4, "3900 Carat", {3900, 0, 0}},
    {5, "7000 Carat", {7000, 0, 0}},         {6, "17000 Carat", {17000, 0, 0}},
    {7, "Remove Ads", {0, 0, 0}},            {9, "Normal Package", {5000, 15, 15}},
    {10, "Special Package", {12000, 35, 35}}, {11, "One-Time Limited Package", {1100, 5, 5}},
};

Wallet Plus(Wallet a, Wallet b) { return {a.carats + b.carats, a.thunder + b.thunder, a.plus + b.plus}; }

class ShopPurchaseTest : public ShopTest {
protected:
    // The store is started first, so the shop finds its products ready when it is made. The
    // assertion inside StartStore returns only from StartStore, so after a failure the shop is
    // still created.
    ShopPurchaseTest() {
        StartStore();
        shop = MakeShop();
    }
    // Either popup may not exist yet, hence the null checks. Closing both keeps one purchase's
    // message from being read as the next one's.
    void CloseMessages() {
        if (GamePopupPanel* popup = shop->m_PopupPanel.Get()) popup->Close();
        if (GamePopupPurchasePanel* popup = shop->m_PopupPurchasePanel.Get()) popup->Close();
    }
    bool FailShown() const {
        const GamePopupPanel* popup = shop->m_PopupPanel.Get();
        return popup != nullptr && popup->IsOpened();
    }
    // Gives an empty string when the popup is absent or closed, so comparing with "" checks that
    // no purchase was announced.
    std::string PurchaseShown() const {
        const GamePopupPurchasePanel* popup = shop->m_PopupPurchasePanel.Get();
        return popup != nullptr && popup->IsOpened() ? popup->bodytext_text->Text() : "";
    }

    ShopPanel* shop = nullptr;
};

TEST_F(ShopPurchaseTest, EachProductIsGivenOnceOnlyWhenTheStoreDeliversAndTheReportIsAccepted) {
    for (const Sold& product : kProducts) {
        SCOPED_TRACE(product.name);
        // Codes 9, 10 and 11 are the packages on tab 2; codes 1 to 7 are on tab 1. The tab has to
        // be showing for the tap to land on the button.
        shop->Open(product.code >= 9 ? 2 : 1);
        const std::string price = PriceOf(*shop, product.code);
        // A product without a store price shows "-", so the dollar sign also proves that the
        // catalogue's price reached the label.
        EXPECT_EQ(price.front(), '$');
        const Wallet before = WalletOf(*account);
        const std::vector<int> listBefore = account->purchasingList;
        const std::size_t reportsBefore = http.posted.size();

        // The unsuccessful outcomes run before the successful one because products 7 and 11 can no
        // longer be tapped once they are owned.
        for (const char* outcome : {"cancelled", "failed"}) {
            ASSERT_TRUE(Buy(*shop, product.code, outcome)) << outcome;
            EXPECT_FALSE(account->m_isloadpanelon) << outcome;
            EXPECT_FALSE(account->m_ad_ShowFullScreenAd_ison) << outcome;
            EXPECT_TRUE(FailShown()) << outcome;
            EXPECT_EQ(WalletOf(*account), before) << outcome;
            EXPECT_EQ(account->purchasingList, listBefore) << outcome;
            // A purchase the store did not deliver must not be reported to the server at all.
            EXPECT_EQ(http.posted.size(), reportsBefore) << outcome;
            CloseMessages();
        }

        http.Answer(R"({"result":0})");
        ASSERT_TRUE(Buy(*shop, product.code, "success"));
        EXPECT_FALSE(account->m_isloadpanelon);
        EXPECT_EQ(WalletOf(*account), Plus(before, product.gain));
        // The code must be appended at the end with the earlier ones kept in order: after the
        // first two products the list is {1, 2}. A double grant would show as a repeated code.
        std::vector<int> listAfter = listBefore;
        listAfter.push_back(product.code);
        EXPECT_EQ(account->purchasingList, listAfter);
        EXPECT_EQ(StoredPurchaseList(), listAfter) << "the stored profile lists the code";
        EXPECT_EQ(http.posted.size(), reportsBefore + 1);
        EXPECT_EQ(PurchaseShown(), product.name);
        EXPECT_FALSE(FailShown());
        EXPECT_EQ(shop->myqelvo->Text(), std::to_string(account->m_myqelvo));
        CloseMessages();
        shop->Close();
    }
    EXPECT_TRUE(account->m_adfreebuy);
    EXPECT_TRUE(account->m_startpackbuy);
}

// The store delivers here, but the server answers result 1 where the accepted purchases get 0, so
// delivery alone must not change the balance or the list.
TEST_F(ShopPurchaseTest, ARefusedReportIsNotGivenAndTheShopSaysTheBuyFailed) {
    shop->Open(1);
    const int before = account->m_myqelvo;
    http.Answer(R"({"result":1})");
    ASSERT_TRUE(Buy(*shop, 1, "success"));
    EXPECT_EQ(account->m_myqelvo, before);
    EXPECT_TRUE(account->purchasingList.empty());
    EXPECT_TRUE(FailShown());
    EXPECT_EQ(PurchaseShown(), "");
}

TEST_F(ShopPurchaseTest, APendingPaymentEndsTheWaitWithAMessageAndArrivesOnceAtTheNextStart) {
    // Shortens the wait before the purchase starts. Buy uses 0.5 seconds of the 2.0, so the
    // overlay is still up; the further 2.5 bring the total to 3.0, past the limit.
    settings::Current().Set(std::string(ShopPanel::kPurchaseWaitSetting), 2.0);
    shop->Open(1);
    const int before = account->m_myqelvo;
    ASSERT_TRUE(Buy(*shop, 3, "pending"));
    EXPECT_TRUE(account->m_isloadpanelon);
    EXPECT_FALSE(Tap(*shop, 1)) << "one purchase at a time";
    ui::StepSeconds(2.5f);
    EXPECT_FALSE(account->m_isloadpanelon);
    EXPECT_FALSE(account->m_ad_ShowFullScreenAd_ison);
    EXPECT_FALSE(shop->IsWaitingForStore());
    EXPECT_EQ(account->m_myqelvo, before);
    EXPECT_TRUE(http.posted.empty());
    EXPECT_FALSE(FailShown()) << "a pending payment has not failed";

    // The payment clears: the next start's store hands it over and it is given once.
    http.Answer(R"({"result":0})");
    // A second store and manager stand for the next start, while the profile and billing are kept.
    // Product 3 is worth 1200 carats, so exactly that difference shows it was given a single time.
    DesktopTestStore nextStart{Catalogue(), kPackage};
    StoreManager nextManager{nextStart, billing};
    nextManager.Initialize({GlobalDefine::IAP_PRODUCT_IDS.begin(), GlobalDefine::IAP_PRODUCT_IDS.end()}, {});
    world.RunFrames(2);
    EXPECT_EQ(account->m_myqelvo, before + 1200);
    EXPECT_TRUE(account->m_purchase_again_success);
}

TEST_F(ShopPurchaseTest, BoughtOnceProductsShowAsOwnedInThisShopAndInEveryLaterOne) {
    shop->Open(1);
    // Product 7 is on tab 1 and product 11 on tab 2, so the tab changes between the two purchases.
    for (int code : {7, 11}) {
        if (code == 11) shop->Open(2);
        http.Answer(R"({"result":0})");
        ASSERT_TRUE(Buy(*shop, code, "success"));
        CloseMessages();
        EXPECT_TRUE(shop->FindEntry(code)->cover->ActiveSelf()) << code;
        EXPECT_FALSE(Tap(*shop, code)) << code;
    }
    shop->Close();
    // A newly made panel has sold nothing itself, so its covers must come from what was kept
    // outside the first panel.
    ShopPanel* later = MakeShop();
    later->Open(1);
    EXPECT_TRUE(later->FindEntry(7)->cover->ActiveSelf());
    EXPECT_FALSE(Tap(*later, 7));
    later->Open(2);
    EXPECT_TRUE(later->FindEntry(11)->cover->ActiveSelf());
    EXPECT_FALSE(later->FindEntry(11)->sale->ActiveSelf());
    EXPECT_FALSE(Tap(*later, 11));
    // Product 9 was not bought, which shows that the cover belongs to single products and not to
    // the whole tab.
    EXPECT_FALSE(later->FindEntry(9)->cover->ActiveSelf());
}

}  // namespace
