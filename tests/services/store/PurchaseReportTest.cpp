/*
 * Checks the billing requests from the posted bytes to their effect on profile, queue and log. A
 * first report is written to the pending queue, posted, and on result 0 turned into goods; the
 * profile is then saved before the queue entry is removed. A refusal or a missing answer stops
 * after the post, so the entry survives for a later resend. Customer service ids and rewards take
 * the same route through the HTTP client but do not touch the queue. Tests script the answers on
 * the fake client first and then read back what was posted and stored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/services/store/StoreFixture.h"

namespace {

class PurchaseReportTest : public StoreTest {};

TEST_F(PurchaseReportTest, EveryRequestIsPostedAsJsonInItsKeyOrder) {
    account.UserID("cs-7");
    for (int i = 0; i < 5; ++i) http.Answer(R"({"result":1})");
    // The first report takes its fields from the store receipt: order GPA.1 ends up as receiptDesc
    // and token-GPA.1 as purchaseToken. The two Again calls send their arguments as given.
    billing.SendCheckBilling_AOS(Delivered("carat300", "GPA.1"), Id("carat300"));
    billing.SendCheckBilling_AOS_Again("p", "q", "t", "d");
    billing.SendCheckBilling_IOS_Again("r", "d");
    billing.CsNameCreate();
    billing.CheckAndGetReward();
    ASSERT_EQ(http.posted.size(), 5u);
    const std::string base = Url;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {base + "purchasePlaystore",
         R"({"packageName":"com.varokgames.qelvo","productID":"com.varokgames.qelvo.iap.carat300","purchaseToken":"token-GPA.1","receiptDesc":"GPA.1"})"},
        {base + "purchasePlaystore", R"({"packageName":"p","productID":"q","purchaseToken":"t","receiptDesc":"d"})"},
        {base + "purchaseAppstore", R"({"packageName":"com.varokgames.qelvo","receiptData":"r","receiptDesc":"d"})"},
        {base + "csNameCreate", R"({"packageName":"com.varokgames.qelvo"})"},
        {base + "csReward", R"({"packageName":"com.varokgames.qelvo","csName":"cs-7"})"},
    };
    // In call order: a first report may take 10 s, a resend 2 s, and the customer service requests
    // 3 s.
    const std::vector<int> timeouts = {10000, 2000, 2000, 3000, 3000};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(http.posted[i].url, expected[i].first);
        EXPECT_EQ(http.posted[i].body, expected[i].second);
        EXPECT_EQ(http.posted[i].contentType, "text/json");
        EXPECT_EQ(http.posted[i].totalTimeoutMs, timeouts[i]);
        EXPECT_EQ(http.posted[i].maxAnswerBytes, 64u * 1024u);
    }
}

TEST_F(PurchaseReportTest, OnlyAnIntegerResultCountsAsAnAnswer) {
    struct Row {
        const char* name;
        std::string body;
        long status;
        net::HttpFailure failure;
        std::optional<int> result;
    };
    // The body decides, not the HTTP status: a 500 carrying result 0 still counts as 0. Text, a
    // fraction or a number too large for an int is treated like no answer, so the purchase is
    // neither accepted nor refused. The oversized body begins with a valid result 0, but its 70000
    // characters of padding exceed the 65536 byte limit, so it is dropped whole.
    const std::vector<Row> rows = {
        {"accepted", R"({"result":0})", 200, net::HttpFailure::None, 0},
        {"refused", R"({"result":1})", 200, net::HttpFailure::None, 1},
        {"error status, result 0", R"({"result":0})", 500, net::HttpFailure::None, 0},
        {"no result", R"({"orderId":"x"})", 200, net::HttpFailure::None, std::nullopt},
        {"text result", R"({"result":"0"})", 200, net::HttpFailure::None, std::nullopt},
        {"fractional result", R"({"result":0.5})", 200, net::HttpFailure::None, std::nullopt},
        {"huge result", R"({"result":99999999999})", 200, net::HttpFailure::None, std::nullopt},
        {"not JSON", "<html>ok</html>", 200, net::HttpFailure::None, std::nullopt},
        {"JSON array", "[0]", 200, net::HttpFailure::None, std::nullopt},
        {"empty body", "", 200, net::HttpFailure::None, std::nullopt},
        {"oversized body", R"({"result":0,"pad":")" + std::string(70000, 'x') + "\"}", 200,
         net::HttpFailure::None, std::nullopt},
        {"time-out", "", 0, net::HttpFailure::TimedOut, std::nullopt},
        {"no connection", "", 0, net::HttpFailure::Connect, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.failure == net::HttpFailure::None) {
            http.Answer(row.body, row.status);
        } else {
            http.Fail(row.failure);
        }
        EXPECT_EQ(billing.SendCheckBilling_AOS_Again("p", "q", "t", "d"), row.result);
    }
}

TEST_F(PurchaseReportTest, AnAcceptedFirstReportGivesSavesAndOnlyThenForgets) {
    // The hook runs while the request is being posted, before the answer is handled, so it sees
    // the queue as a crash at that moment would leave it.
    http.onPost = [](const net::HttpPost&) {
        // Written down before it is sent.
        EXPECT_EQ(PendingPurchaseQueue::Load(), std::vector<Save_Purchase>{Record("carat550", "GPA.2")});
    };
    http.Answer(R"({"result":0})");
    EXPECT_TRUE(billing.SendCheckBilling_AOS(Delivered("carat550", "GPA.2"), Id("carat550")));
    EXPECT_EQ(account.m_myqelvo, 550);
    EXPECT_TRUE(PendingPurchaseQueue::Load().empty());
    // Written down, then the profile, and only then the report forgotten.
    ASSERT_GE(store.byteWrites.size(), 3u);
    // With this order a kill at any point before the last write leaves the record queued, and it
    // can be sent again. Removing it before the profile is saved could lose both the goods and the
    // report.
    EXPECT_EQ(store.byteWrites.front(), "SaveData_Pruchase");
    EXPECT_EQ(store.byteWrites[store.byteWrites.size() - 2], "SaveData");
    EXPECT_EQ(store.byteWrites.back(), "SaveData_Pruchase");
}

TEST_F(PurchaseReportTest, ARefusedOrFailedFirstReportGivesNothingAndWaits) {
    // Three ways to get no acceptance: a nonzero result, an answer without a result, and a
    // time-out. They leave the same trace, one queue entry per purchase in the order of delivery.
    http.Answer(R"({"result":3})");
    http.Answer(R"({})");
    http.Fail(net::HttpFailure::TimedOut);
    EXPECT_FALSE(billing.SendCheckBilling_AOS(Delivered("carat300", "A"), Id("carat300")));
    EXPECT_FALSE(billing.SendCheckBilling_AOS(Delivered("carat550", "B"), Id("carat550")));
    EXPECT_FALSE(billing.SendCheckBilling_AOS(Delivered("removeads", "C"), Id("removeads")));
    EXPECT_EQ(account.m_myqelvo, 0);
    EXPECT_FALSE(account.m_adfreebuy);
    const std::vector<Save_Purchase> waiting = {Record("carat300", "A"), Record("carat550", "B"),
                                                Record("removeads", "C")};
    EXPECT_EQ(PendingPurchaseQueue::Load(), waiting);
    // A reader of the one-record form finds the oldest.
    EXPECT_EQ(SaveDataUtility::Load_Purchase(SaveDataUtility::PurchaseKey), Record("carat300", "A"));
}

TEST_F(PurchaseReportTest, AReceiptForAnotherProductOrUnreadableSendsNothing) {
    // The receipt names carat300 while the caller expects carat550. The check comes before the
    // queue as well as before the post, so a mismatched or unreadable receipt leaves no record
    // behind.
    EXPECT_FALSE(billing.SendCheckBilling_AOS(Delivered("carat300", "A"), Id("carat550")));
    EXPECT_FALSE(billing.SendCheckBilling_AOS({Id("carat300"), true, "", "{\"Payload\":\"not json\"}"}, Id("carat300")));
    EXPECT_TRUE(http.posted.empty());
    EXPECT_TRUE(PendingPurchaseQueue::Load().empty());
}

TEST_F(PurchaseReportTest, TheOldOneRecordFormIsReadAsAQueueOfOne) {
    const Save_Purchase old = Record("carat1200", "OLD");
    SaveDataUtility::Save_Purchase(SaveDataUtility::PurchaseKey, &old);
    // Push finds the single record under the same key and appends behind it, so a purchase pending
    // in the old form is not overwritten.
    ASSERT_TRUE(PendingPurchaseQueue::Push(Record("carat300", "NEW")));
    const std::vector<Save_Purchase> both = {old, Record("carat300", "NEW")};
    EXPECT_EQ(PendingPurchaseQueue::Load(), both);
    ASSERT_TRUE(PendingPurchaseQueue::Remove(old));
    ASSERT_TRUE(PendingPurchaseQueue::Remove(Record("carat300", "NEW")));
    // Removing the last entry leaves no record at all, which the one-record reader reports as
    // nullopt rather than as an empty purchase.
    EXPECT_EQ(SaveDataUtility::Load_Purchase(SaveDataUtility::PurchaseKey), std::nullopt);
}

TEST_F(PurchaseReportTest, NoTokenReceiptOrCustomerServiceIdReachesTheLog) {
    logging::Capture log;
    // The private values share the word "secret", among them the token built from the order, so
    // one search per line covers them.
    account.UserID("secret-cs");
    http.Answer(R"({"result":0,"csName":"secret-new-cs"})");
    http.Answer(R"({"result":5})");
    http.Answer(R"({"result":0,"rewards":[{"type":"carat","value":99999}]})");
    billing.CsNameCreate();
    billing.SendCheckBilling_AOS(Delivered("carat300", "secret-order"), Id("carat300"));
    billing.CheckAndGetReward();
    // An unreadable receipt is the likeliest text to be logged as an error. It needs no scripted
    // answer, because nothing is posted for it.
    billing.SendCheckBilling_AOS({Id("carat300"), true, "", "secret-receipt"}, Id("carat300"));
    ASSERT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(PurchaseReportTest, TheCustomerServiceIdIsTakenOnlyFromAnAcceptedAnswer) {
    http.Answer(R"({"result":1,"csName":"refused"})");
    http.Answer(R"({"csName":"no-result"})");
    http.Answer(R"({"result":0,"csName":7})");
    http.Answer(R"({"result":0,"csName":"cs-42"})");
    // Result 1, a missing result and a numeric csName must leave the id empty; the fourth answer
    // is the first with both result 0 and a text name.
    for (int i = 0; i < 3; ++i) billing.CsNameCreate();
    EXPECT_EQ(account.UserID(), "");
    billing.CsNameCreate();
    EXPECT_EQ(account.UserID(), "cs-42");
    // The id is set on the profile in memory; the call itself writes no record.
    EXPECT_TRUE(store.byteWrites.empty());
}

TEST_F(PurchaseReportTest, OnlyRewardsTheGameCanGiveAreKept) {
    http.Answer(R"({"result":0,"rewards":[{"type":"stage","value":12000},{"type":"carat","value":3},
        {"type":"stage","value":0},{"type":"stage","value":12001},{"type":"stage","value":-5},
        {"type":"stage","value":2147483647},{"type":"carat","value":8},{"type":"carat","value":15},
        {"type":"gem","value":1},{"type":"stage"},{"type":"stage","value":"9"},7,{"type":"stage","value":1}]})");
    const auto rewards = billing.CheckAndGetReward();
    // Stages are kept from 1 to 12000, so 0, 12001 and negative values go. Carats follow a set of
    // amounts rather than a range: 3 and 15 stay while 8 between them is dropped. Unknown types,
    // missing or text values and entries that are not objects are skipped one by one, and the rest
    // keep their order.
    const std::vector<TypeValueObj> kept = {{"stage", 12000}, {"carat", 3}, {"carat", 15}, {"stage", 1}};
    ASSERT_TRUE(rewards);
    EXPECT_EQ(*rewards, kept);

    http.Answer(R"({"result":0,"rewards":[]})");
    http.Answer(R"({"result":0})");
    http.Answer(R"({"result":1,"rewards":[{"type":"carat","value":1}]})");
    http.Answer(R"({"result":0,"rewards":[{"type":"stage","value":0}]})");
    // An empty list, a missing list, a refusal and a list whose entries were dropped look the same
    // to the caller: nullopt, not an empty vector.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(billing.CheckAndGetReward(), std::nullopt);
}

}  // namespace
