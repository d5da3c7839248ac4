/*
 * Drives a purchase from the manager's Purchase call through a scripted shop and the billing
 * report to the goods on the profile. A delivery is posted to the fake HTTP client; result 0 gives
 * the goods, while a refusal or time-out leaves the report in the pending queue.
 * PendingPurchaseReport::Resend sends queued reports again and needs billing installed as the
 * resend server first. HTTP answers are used up in the order they are queued, so a test queues
 * them before the call that posts.
 */
#include <gtest/gtest.h>

#include "services/store/ScriptedPurchaseService.h"
#include "services/store/StoreManager.h"
#include "services/upkeep/PendingPurchaseReport.h"
#include "tests/services/store/StoreFixture.h"

namespace {

class PurchaseFlowTest : public StoreTest {
protected:
    PurchaseFlowTest() {
        for (const char* name : {"carat300", "carat550", "removeads"}) shop.catalogue.push_back({Id(name), true, "$1", ""});
        // In the catalogue but marked as not purchasable, so the refusal test has a known product
        // as well as an unknown one.
        shop.catalogue.push_back({Id("carat1200"), false, "$3", ""});
        manager.Initialize({Id("carat300"), Id("carat550")}, {});
    }
    std::function<void(bool)> Remember() {
        // Adds one entry per call, so a test sees how often the callback ran as well as what it
        // was told.
        return [this](bool bought) { answers.push_back(bought); };
    }

    ScriptedPurchaseService shop;
    StoreManager manager{shop, billing};
    std::vector<bool> answers;
};

TEST_F(PurchaseFlowTest, AProductThatCannotBeBoughtAnswersFalseAtOnce) {
    EXPECT_EQ(shop.registered.back(), Id("removeads"));
    manager.Purchase(Id("unknown"), Remember());
    manager.Purchase(Id("carat1200"), Remember());
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(shop.started.empty());
}

TEST_F(PurchaseFlowTest, AnAcceptedPurchaseIsGivenBeforeTheShopHears) {
    http.Answer(R"({"result":0})");
    manager.Purchase(Id("carat300"), [this](bool bought) {
        EXPECT_TRUE(bought);
        EXPECT_EQ(account.m_myqelvo, 300);
        EXPECT_TRUE(PendingPurchaseQueue::Load().empty());
    });
    shop.Deliver(Id("carat300"), "A");
    EXPECT_EQ(http.posted.size(), 1u);
    // The flag belongs to goods given outside the answer to a caller; this caller heard true, so
    // it stays false.
    EXPECT_FALSE(account.m_purchase_again_success);
}

TEST_F(PurchaseFlowTest, ACancelledPurchaseAnswersFalseOnce) {
    manager.Purchase(Id("carat300"), Remember());
    shop.Fail(Id("carat300"));
    // The first failure used up the callback, so the second finds nobody to answer.
    shop.Fail(Id("carat300"));
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(PurchaseFlowTest, ADeliveryForAnotherProductIsStillReportedAndGiven) {
    http.Answer(R"({"result":0})");
    manager.Purchase(Id("carat300"), Remember());
    shop.Deliver(Id("carat300"), "A", Id("carat550"));
    // The caller asked for carat300 and hears false, yet the delivered carat550 is still given:
    // 550 carats, and its code 2 as the again number.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(account.m_myqelvo, 550);
    EXPECT_TRUE(account.m_purchase_again_success);
    EXPECT_EQ(account.m_purchase_again_success_num, 2);
}

TEST_F(PurchaseFlowTest, ADeliveryNoShopWaitsForIsRecordedReportedAndGiven) {
    http.Fail(net::HttpFailure::TimedOut);
    shop.Deliver(Id("removeads"), "LATE");
    EXPECT_FALSE(account.m_adfreebuy);
    EXPECT_EQ(PendingPurchaseQueue::Load(), std::vector<Save_Purchase>{Record("removeads", "LATE")});

    // The next start sends it again and gives it.
    PurchaseReportResend::Install(&billing);
    http.Answer(R"({"result":0})");
    PendingPurchaseReport::Resend(account);
    PurchaseReportResend::Install(nullptr);
    EXPECT_TRUE(account.m_adfreebuy);
    EXPECT_TRUE(PendingPurchaseQueue::Load().empty());
}

TEST_F(PurchaseFlowTest, EveryWaitingReportIsSentAgainUntilAccepted) {
    for (const char* order : {"1", "2", "3"}) {
        http.Answer(R"({"result":9})");
        shop.Deliver(Id("carat300"), order);
    }
    ASSERT_EQ(PendingPurchaseQueue::Load().size(), 3u);
    PurchaseReportResend::Install(&billing);
    // The answers meet the queue oldest first: orders 1 and 3 are accepted, 2 is refused. Two
    // times 300 gives 600, and order 2 stays until the next Resend brings the total to 900.
    http.Answer(R"({"result":0})");
    http.Answer(R"({"result":4})");
    http.Answer(R"({"result":0})");
    PendingPurchaseReport::Resend(account);
    EXPECT_EQ(account.m_myqelvo, 600);
    EXPECT_EQ(PendingPurchaseQueue::Load(), std::vector<Save_Purchase>{Record("carat300", "2")});

    http.Answer(R"({"result":0})");
    PendingPurchaseReport::Resend(account);
    PurchaseReportResend::Install(nullptr);
    EXPECT_EQ(account.m_myqelvo, 900);
    EXPECT_TRUE(PendingPurchaseQueue::Load().empty());
}

TEST_F(PurchaseFlowTest, RestoreOutsideAppleStoresEndsAtOnce) {
    manager.RestorePurchases();
    EXPECT_EQ(account.IOS_ReStorePurchaseState, ReStorePurchaseState::Nothing);
    EXPECT_EQ(account.IOS_ReStorePurchaseState_check, ReStorePurchaseCheckState::End);
}

}  // namespace
