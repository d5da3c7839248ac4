// The purchase report over HTTPS: the game trusts the test server's own CA and checks the
// certificate, so a server it cannot verify never hears a report, and the report waits.

#include <chrono>
#include <string>
#include <thread>

#include "tests/services/purchaseflows/PurchaseFlowFixture.h"

namespace purchaseflows {
namespace {

using Scheme = PurchaseServerProcess::Scheme;

class PurchaseTlsFlowTest : public PurchaseFlowTest {
protected:
    static void SetUpTestSuite() { server = new PurchaseServerProcess(Scheme::Https); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    PurchaseTlsFlowTest() { server->Reset(); }

    nlohmann::json HandshakeFailures() {
        return server->Command({{"cmd", "log"}, {"where", {{"event", "tls_failed"}}}})["entries"];
    }
    // The server logs a refused handshake on its connection's thread, which may finish after the
    // client has given up: wait for it, for a bounded time.
    bool AHandshakeFailed() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (HandshakeFailures().empty()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    static PurchaseServerProcess* server;
};
PurchaseServerProcess* PurchaseTlsFlowTest::server = nullptr;

TEST_F(PurchaseTlsFlowTest, TheTestCaVerifiesTheServerByAddressAndByName) {
    const std::string port = std::to_string(server->Port());
    int serial = 0;
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        Connect("https://" + host + ":" + port + "/request/", server->CaFile());
        const int before = account.m_myqelvo;
        EXPECT_TRUE(billing->SendCheckBilling_AOS(Delivered("carat300", ++serial), ProductId("carat300")));
        EXPECT_EQ(account.m_myqelvo, before + 300);
    }
    EXPECT_EQ(server->AcceptedReports(), 2);
    EXPECT_TRUE(HandshakeFailures().empty());
}

TEST_F(PurchaseTlsFlowTest, ACertificateFromAnUnknownCaIsRefusedAndTheReportWaits) {
    for (const bool systemAuthorities : {false, true}) {
        SCOPED_TRACE(systemAuthorities ? "the system's authorities" : "another CA");
        server->Reset();
        Connect(server->BaseUrl(), systemAuthorities ? "" : server->StrangerCaFile());
        const int before = account.m_myqelvo;
        EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat550", systemAuthorities ? 11 : 10),
                                                   ProductId("carat550")));
        EXPECT_EQ(account.m_myqelvo, before);
        EXPECT_TRUE(server->Requests("purchasePlaystore").empty());  // nothing crossed the wire
        EXPECT_TRUE(AHandshakeFailed());

        Connect(server->BaseUrl(), server->CaFile());
        NextStart();
        EXPECT_EQ(account.m_myqelvo, before + 550);
        EXPECT_EQ(server->AcceptedReports(), 1);
    }
}

}  // namespace
}  // namespace purchaseflows
