// A delivered purchase reported to the purchase test server over loopback HTTP: what the server
// sees, and what each kind of answer does to the carats and to the report still waiting.

#include <chrono>
#include <string>

#include "tests/services/purchaseflows/PurchaseFlowFixture.h"

namespace purchaseflows {
namespace {

using Scheme = PurchaseServerProcess::Scheme;

// One server process serves the whole suite, while the carats and the waiting report belong to the
// fixture that gtest builds anew for each test. Each delivery in this suite passes a number of its
// own to Delivered (1, 101 to 107, 200, 300, 400, 500), so keep new ones distinct too.
class PurchaseReportFlowTest : public PurchaseFlowTest {
protected:
    static void SetUpTestSuite() { server = new PurchaseServerProcess(Scheme::Http); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // Runs before each test body. The log is emptied first, because the tests compare exact
    // request counts.
    PurchaseReportFlowTest() {
        server->Reset();
        Connect(server->BaseUrl());
    }

    static PurchaseServerProcess* server;
};
PurchaseServerProcess* PurchaseReportFlowTest::server = nullptr;

TEST_F(PurchaseReportFlowTest, AnAcceptedReportGivesTheCaratsOnceAndTheServerSeesTheBodyInOrder) {
    // Balances are compared as differences from this reading, so the tests do not depend on what
    // the account starts with.
    const int before = account.m_myqelvo;
    ASSERT_TRUE(billing->SendCheckBilling_AOS(Delivered("carat300", 1), ProductId("carat300")));
    EXPECT_EQ(account.m_myqelvo, before + 300);

    const nlohmann::json requests = server->Requests("purchasePlaystore");
    // Must stop the test on failure: indexing a const JSON array past its end is undefined
    // behaviour.
    ASSERT_EQ(requests.size(), 1u);
    const nlohmann::json& request = requests[0];
    EXPECT_EQ(request["path"], "/request/purchasePlaystore");
    EXPECT_EQ(request["content_type"], "text/json");
    EXPECT_FALSE(request.contains("problems")) << request.dump();
    // JSON arrays compare element by element in order, so this fails if the body's keys are merely
    // reordered.
    EXPECT_EQ(request["keys"], nlohmann::json({"packageName", "productID", "purchaseToken", "receiptDesc"}));
    EXPECT_EQ(request["fields"]["packageName"], kPackage);
    EXPECT_EQ(request["fields"]["productID"], ProductId("carat300"));
    EXPECT_EQ(server->AcceptedReports(), 1);

    NextStart();  // nothing waits: nothing is sent, nothing given again
    EXPECT_EQ(server->Requests("purchasePlaystore").size(), 1u);
    EXPECT_EQ(account.m_myqelvo, before + 300);
}

// Every answer that is not an acceptance leaves the carats alone and the report waiting; the next
// start sends it again and gives the carats once.
TEST_F(PurchaseReportFlowTest, AnAnswerThatIsNotAnAcceptanceKeepsTheReportForTheNextStart) {
    // Each row names only the knobs it changes. The oversized row asks for 100000 bytes, which is
    // past 64 KiB (65536).
    const struct {
        const char* what;
        nlohmann::json knobs;
    } cases[] = {
        {"refused", {{"result", 1}}},
        {"no result", {{"answer", "no_result"}}},
        {"not JSON", {{"answer", "not_json"}}},
        {"no body", {{"answer", "empty"}}},
        {"over 64 KiB", {{"answer", "oversized"}, {"oversized_bytes", 100000}}},
        {"connection dropped", {{"answer", "drop"}}},
        {"error status and a refusal", {{"status", 500}, {"result", 1}}},
    };
    int serial = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case with an empty log, which the count of two at the end of the round
        // relies on.
        server->Reset();
        server->SetKnobs(c.knobs);
        const int before = account.m_myqelvo;
        // The pre-increment gives the seven cases the numbers 101 to 107, so no case repeats an
        // earlier purchase.
        EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat1200", ++serial), ProductId("carat1200")));
        EXPECT_EQ(account.m_myqelvo, before);
        EXPECT_FALSE(account.m_purchase_again_success);

        // Puts back the three knobs that the cases turn, so that the resend meets an accepting
        // server.
        server->SetKnobs({{"result", 0}, {"answer", "normal"}, {"status", 200}});
        NextStart();
        EXPECT_EQ(account.m_myqelvo, before + 1200);
        EXPECT_TRUE(account.m_purchase_again_success);
        // Cleared by hand, since the next case expects the flag to be false after its own failed
        // report.
        account.m_purchase_again_success = false;
        NextStart();
        EXPECT_EQ(account.m_myqelvo, before + 1200);
        // The failed report and its one resend. A third request would mean that the second start
        // sent an already accepted report again.
        EXPECT_EQ(server->Requests("purchasePlaystore").size(), 2u);
    }
}

// The server's word is its body's result, whatever the HTTP status says.
TEST_F(PurchaseReportFlowTest, AnErrorStatusWithAnAcceptingBodyIsAnAcceptance) {
    server->SetKnobs({{"status", 500}});
    const int before = account.m_myqelvo;
    EXPECT_TRUE(billing->SendCheckBilling_AOS(Delivered("carat550", 200), ProductId("carat550")));
    EXPECT_EQ(account.m_myqelvo, before + 550);
}

TEST_F(PurchaseReportFlowTest, AServerThatDoesNotAnswerInTimeFailsTheReportWithoutWaitingForIt) {
    server->SetKnobs({{"delay", 20}});
    const int before = account.m_myqelvo;
    // A steady clock, so a change of the system time cannot distort the measured wait.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat300", 300), ProductId("carat300")));
    NextStart();  // the resend gives up as well
    const auto waited = std::chrono::steady_clock::now() - started;
    // Covers both attempts together: the send and the resend must each give up early enough to fit
    // into ten seconds.
    EXPECT_LT(waited, std::chrono::seconds(10));  // well before the server would have answered
    EXPECT_EQ(account.m_myqelvo, before);
    // Both attempts reached the server though neither got its answer in time. The acceptance below
    // must still add 300 once, not once for each attempt.
    EXPECT_EQ(server->Requests("purchasePlaystore").size(), 2u);

    server->SetKnobs({{"delay", 0}});
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 300);
}

TEST_F(PurchaseReportFlowTest, NoServerAtAllKeepsTheReport) {
    const int before = account.m_myqelvo;
    // Replaces the address set by the constructor with a loopback port where no server is expected
    // to listen, so the connection itself fails.
    Connect("http://127.0.0.1:1/request/");
    EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat300", 400), ProductId("carat300")));
    // Has to come before the next start, because the resend goes to the server configured at that
    // moment.
    Connect(server->BaseUrl());
    NextStart();
    EXPECT_EQ(account.m_myqelvo, before + 300);
}

TEST_F(PurchaseReportFlowTest, APlainHttpServerAwayFromThisMachineIsNeverAsked) {
    // The address lies in a block reserved for documentation, so no real host is involved. The
    // port is the running server's, which leaves the host as the difference from a working
    // address.
    Connect("http://192.0.2.7:" + std::to_string(server->Port()) + "/request/");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(billing->SendCheckBilling_AOS(Delivered("carat300", 500), ProductId("carat300")));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));  // refused unsent
}

TEST_F(PurchaseReportFlowTest, CustomerServiceNameAndOnlyTheValidRewards) {
    // Two of the five rewards are valid. The others fail on a value at the top of the int range, a
    // negative value and an unknown type.
    server->SetKnobs({{"cs_name", "cs-4242"},
                      {"rewards", {{{"type", "carat"}, {"value", 3}},
                                   {{"type", "stage"}, {"value", 40}},
                                   {{"type", "stage"}, {"value", 2147483647}},
                                   {{"type", "stage"}, {"value", -1}},
                                   {{"type", "gems"}, {"value", 5}}}}});
    // Comes before the reward request, whose body carries a csName.
    billing->CsNameCreate();
    EXPECT_EQ(account.m_userid, "cs-4242");
    const auto rewards = billing->CheckAndGetReward();
    ASSERT_TRUE(rewards.has_value());
    // The valid rewards keep the server's order: carat 3, then stage 40.
    ASSERT_EQ(rewards->size(), 2u);
    EXPECT_EQ((*rewards)[0].type, "carat");
    EXPECT_EQ((*rewards)[0].value, 3);
    EXPECT_EQ((*rewards)[1].type, "stage");
    EXPECT_EQ((*rewards)[1].value, 40);
    const nlohmann::json asked = server->Requests("csReward");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["keys"], nlohmann::json({"packageName", "csName"}));

    // The answer still offers another name, so a client that overlooked the missing result would
    // end up with cs-other.
    server->SetKnobs({{"endpoints", {{"csNameCreate", {{"answer", "no_result"}, {"cs_name", "cs-other"}}}}}});
    billing->CsNameCreate();
    EXPECT_EQ(account.m_userid, "cs-4242");  // an answer without a result changes nothing
}

}  // namespace
}  // namespace purchaseflows
