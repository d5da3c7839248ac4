// Several purchases whose reports were refused wait together; the next start sends every one,
// gives each product once, and a start after that sends nothing.

#include "tests/services/purchaseflows/PurchaseFlowFixture.h"

namespace purchaseflows {
namespace {

using Scheme = PurchaseServerProcess::Scheme;

TEST_F(PurchaseFlowTest, ThreePendingReportsAreAllSentAgainAtTheNextStart) {
    PurchaseServerProcess server(Scheme::Http);
    Connect(server.BaseUrl());
    server.SetKnobs({{"result", 1}});
    const int before = account.m_myqelvo;
    EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat300", 1), ProductId("carat300")));
    EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat550", 2), ProductId("carat550")));
    EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat1200", 3), ProductId("carat1200")));
    EXPECT_EQ(account.m_myqelvo, before);

    server.Reset();  // accepts from now on; the log starts afresh
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 300 + 550 + 1200);
    EXPECT_TRUE(account.m_purchase_again_success);
    nlohmann::json products = nlohmann::json::array();
    for (const nlohmann::json& request : server.Requests("purchasePlaystore")) {
        products.push_back(request["fields"]["productID"]);
    }
    EXPECT_EQ(products, nlohmann::json({ProductId("carat300"), ProductId("carat550"), ProductId("carat1200")}));

    NextStart();
    EXPECT_EQ(server.Requests("purchasePlaystore").size(), 3u);
    EXPECT_EQ(account.m_myqelvo, before + 300 + 550 + 1200);
}

TEST_F(PurchaseFlowTest, PendingReportsOutliveAStartWithoutTheServer) {
    PurchaseServerProcess server(Scheme::Http);
    Connect(server.BaseUrl());
    server.SetKnobs({{"result", 1}});
    const int before = account.m_myqelvo;
    for (int serial = 1; serial <= 3; ++serial) {
        EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat300", serial), ProductId("carat300")));
    }
    // The server is down at the next start: all three still wait.
    Connect("http://127.0.0.1:1/request/");
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before);

    server.Reset();
    Connect(server.BaseUrl());
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 900);
    EXPECT_EQ(server.AcceptedReports(), 3);
}

}  // namespace
}  // namespace purchaseflows
