// A shop purchase from the press to the carats: StoreManager, a store that delivers at once, and
// BillingMgr reporting to the purchase test server.

#include <optional>

#include "services/store/StoreManager.h"
#include "tests/services/purchaseflows/InstantPurchaseService.h"
#include "tests/services/purchaseflows/PurchaseFlowFixture.h"

namespace purchaseflows {
namespace {

using Scheme = PurchaseServerProcess::Scheme;

// A shop listing only: it sets the id, the availability and the price text. What the store hands
// over after payment is built by Delivered instead, which lets a test make the two differ.
StoreProduct Offered(std::string_view name) {
    StoreProduct product;
    product.id = ProductId(name);
    product.availableToPurchase = true;
    product.localizedPriceString = "1,200";
    return product;
}

class StorePurchaseFlowTest : public PurchaseFlowTest {
protected:
    static void SetUpTestSuite() { server = new PurchaseServerProcess(Scheme::Http); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // Empties the shared server's records before each test, so that AcceptedReports counts this
    // test's reports alone.
    StorePurchaseFlowTest() {
        server->Reset();
        Connect(server->BaseUrl());
    }

    // Buys `pressed`; the store delivers `delivered`. The shop's answer, or none if it never came.
    std::optional<bool> Buy(std::string_view pressed, const StoreProduct& delivered) {
        // The service and the manager live only for this call, while billing belongs to the
        // fixture. A report left waiting therefore outlasts the shop that caused it.
        InstantPurchaseService service({{Offered(pressed), delivered}});
        StoreManager store(service, *billing);
        store.Initialize({ProductId(pressed)}, {});
        std::optional<bool> answer;
        // The store delivers at once, so the callback has run by the time Purchase returns. If it
        // never runs, the empty optional equals neither true nor false, and either expectation
        // fails.
        store.Purchase(ProductId(pressed), [&answer](bool bought) { answer = bought; });
        return answer;
    }

    static PurchaseServerProcess* server;
};
PurchaseServerProcess* StorePurchaseFlowTest::server = nullptr;

TEST_F(StorePurchaseFlowTest, ABoughtPackIsReportedAndGiven) {
    const int before = account.m_myqelvo;
    EXPECT_EQ(Buy("carat550", Delivered("carat550", 1)), true);
    EXPECT_EQ(account.m_myqelvo, before + 550);
    EXPECT_EQ(server->AcceptedReports(), 1);
}

TEST_F(StorePurchaseFlowTest, ADeliveryOfAnotherProductFailsThePressButTheDeliveredOneIsReportedAndGiven) {
    const int before = account.m_myqelvo;
    EXPECT_EQ(Buy("carat550", Delivered("carat300", 2)), false);
    // A start is run before the balance is read, so the test does not depend on whether the report
    // went out at delivery or was left for the next start. One accepted report then shows it was
    // not accepted twice.
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 300);
    ASSERT_EQ(server->AcceptedReports(), 1);
    EXPECT_EQ(server->Reports()[0]["productID"], ProductId("carat300"));
}

TEST_F(StorePurchaseFlowTest, APurchaseHandedOverAtStartWithNoShopWaitingIsReportedAndGiven) {
    InstantPurchaseService service({});
    // Has to be in place before Initialize, since no Purchase call follows that could bring it up.
    service.unconsumed.push_back(Delivered("carat1200", 3));  // paid in an earlier run
    const int before = account.m_myqelvo;
    StoreManager store(service, *billing);
    store.Initialize({ProductId("carat1200")}, {});
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 1200);
    EXPECT_EQ(server->AcceptedReports(), 1);
}

TEST_F(StorePurchaseFlowTest, ARefusedReportAnswersTheShopFalseAndTheNextStartGives) {
    server->SetKnobs({{"result", 1}});
    const int before = account.m_myqelvo;
    // False and not empty: the shop hears about the refusal instead of being left without an
    // answer.
    EXPECT_EQ(Buy("carat300", Delivered("carat300", 4)), false);
    EXPECT_EQ(account.m_myqelvo, before);
    server->SetKnobs({{"result", 0}});
    // The StoreManager that took the press is already gone, so the carats arrive without any shop
    // callback.
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 300);
}

}  // namespace
}  // namespace purchaseflows
