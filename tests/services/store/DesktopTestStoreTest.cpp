/*
 * Runs the store manager on top of the desktop test store, from reading a catalogue to crediting a
 * bought product. The catalogue text decides what is on sale, a setting decides how a purchase
 * ends, and a queued HTTP answer stands for the receipt check. The store's results are looked at
 * only after frames have run, so each step is followed by some. The last test leaves the manager
 * out and checks the shipped catalogue directly against the game's product ids.
 */
#include <gtest/gtest.h>

#include "core/profile/GlobalDefine.h"
#include "platform/settings/Settings.h"
#include "services/store/StoreManager.h"
#include "services/store/desktop/DesktopTestStore.h"
#include "tests/services/store/StoreFixture.h"

namespace {

class DesktopTestStoreTest : public StoreTest {
protected:
    DesktopTestStoreTest() {
        manager.Initialize({Id("carat300"), Id("carat550")}, {});
        world.RunFrames(1);
    }
    // The outcome lives in the current settings and not in the store object, so it is put back
    // here, before the base fixture is taken down.
    ~DesktopTestStoreTest() override { settings::Current().Set("store.desktop.outcome", "success"); }

    // Buys carat300 with the store's outcome set to `outcome`.
    void Buy(const char* outcome) {
        // Must be set before the purchase starts, as the store reads how to end it from here. The
        // callback adds one entry to answers, except for a pending purchase, which adds none.
        settings::Current().Set("store.desktop.outcome", outcome);
        manager.Purchase(Id("carat300"), [this](bool bought) { answers.push_back(bought); });
        world.RunFrames(2);
    }

    // Sells only carat300, while the constructor asks for carat550 too. Declared before the
    // manager, which works on it and so has to be destroyed first.
    DesktopTestStore desktop{R"({"products":[{"id":"com.varokgames.qelvo.iap.carat300","price":"₩1,200"}]})", Package};
    StoreManager manager{desktop, billing};
    std::vector<bool> answers;
};

// Three cases: carat300 is asked for and on sale, carat550 is asked for but missing from the
// catalogue and comes back as not purchasable, and bundle_a was never asked for and gives null.
TEST_F(DesktopTestStoreTest, TheCatalogueGivesProductsAndPriceTexts) {
    ASSERT_TRUE(manager.IsInitialized());
    ASSERT_NE(manager.GetProduct(Id("carat300")), nullptr);
    EXPECT_EQ(manager.GetProduct(Id("carat300"))->localizedPriceString, "₩1,200");
    EXPECT_FALSE(manager.GetProduct(Id("carat550"))->availableToPurchase);
    EXPECT_EQ(manager.GetProduct(Id("bundle_a")), nullptr);
}

TEST_F(DesktopTestStoreTest, EachOutcomeEndsThePurchaseAsSet) {
    // One answer is enough for three purchases, because only the successful one is posted for
    // checking. Hence one post and 300 credited once.
    http.Answer(R"({"result":0})");
    Buy("success");
    Buy("cancelled");
    Buy("failed");
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(account.m_myqelvo, 300);
    ASSERT_EQ(http.posted.size(), 1u);
    EXPECT_NE(http.posted[0].body.find(R"("receiptDesc":"DESKTOP.)"), std::string::npos);
}

// A pending purchase calls nobody back and posts nothing, but is remembered under PendingKey. A
// second store and manager play the next start: initialising them delivers the purchase, which is
// checked and credited with 300. With no callback left to tell, m_purchase_again_success reports
// it, and the key is removed so that it is not delivered again.
TEST_F(DesktopTestStoreTest, APendingPurchaseArrivesAtTheNextStartWithNobodyWaiting) {
    Buy("pending");
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(http.posted.empty());

    http.Answer(R"({"result":0})");
    DesktopTestStore nextStart{R"({"products":[{"id":"com.varokgames.qelvo.iap.carat300","price":"$1"}]})", Package};
    StoreManager nextManager{nextStart, billing};
    nextManager.Initialize({Id("carat300")}, {});
    world.RunFrames(1);
    EXPECT_EQ(account.m_myqelvo, 300);
    EXPECT_TRUE(account.m_purchase_again_success);
    EXPECT_FALSE(store.HasKey(DesktopTestStore::PendingKey));
}

}  // namespace

namespace {

// Collects the single products, the packages and the ad removal, and expects each to be found,
// purchasable and priced. An id added to the game but not to the catalogue fails here, with the id
// in the message.
TEST(DesktopCatalogueTest, TheShippedCatalogueSellsEveryProduct) {
    DesktopTestStore shipped{DesktopTestStore::ReadCatalogue(std::string(QELVO_ASSETS_DIR) + "/store/desktop-catalogue.json"),
                             "com.varokgames.qelvo"};
    struct Listener : PurchaseServiceListener {
        void OnInitialized() override {}
        void OnInitializeFailed(std::string_view) override { ADD_FAILURE() << "the catalogue was not read"; }
        void ProcessPurchase(const StoreProduct&) override {}
        void OnPurchaseFailed(const StoreProduct&, std::string_view) override {}
    } listener;
    engine::testing::TestEngine world;
    std::vector<std::string> ids(GlobalDefine::IAP_PRODUCT_IDS.begin(), GlobalDefine::IAP_PRODUCT_IDS.end());
    ids.insert(ids.end(), GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.begin(), GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.end());
    ids.emplace_back(GlobalDefine::IAP_PRODUCT_IDS_RemoveAds);
    shipped.Initialize(ids, listener);
    world.RunFrames(1);
    for (const std::string& id : ids) {
        const StoreProduct* product = shipped.GetProduct(id);
        ASSERT_NE(product, nullptr) << id;
        EXPECT_TRUE(product->availableToPurchase) << id;
        EXPECT_FALSE(product->localizedPriceString.empty()) << id;
    }
}

}  // namespace
