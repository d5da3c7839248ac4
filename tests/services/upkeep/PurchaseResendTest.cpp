/*
 * Checks what upkeep does at a start with a purchase report left over from an earlier run.
 * LoadData_purchase reads the pending record, sends it through the installed server in the form
 * its store needs, and on answer 0 gives the product, saves the profile and removes the record, in
 * that order. Without an acceptance, or when the profile cannot be saved, the record stays for the
 * next start. The fixture installs a scripted server that keeps what it was sent; tests change its
 * answer or uninstall it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/profile/SaveDataUtility.h"
#include "tests/services/upkeep/UpkeepFixture.h"

namespace {

constexpr std::string_view Prefix = "com.varokgames.qelvo.iap.";

class PurchaseResendTest : public UpkeepTest {
protected:
    PurchaseResendTest() { PurchaseReportResend::Install(&server); }

    // Each pending purchase is a purchase of its own, with its own store token.
    Save_Purchase Pending(int ostype, std::string_view product) {
        ++purchasesMade;
        // Fields in order: store, package, product, token, receipt data, description. Both receipt
        // fields are filled whatever the store, so a test can tell which of them were sent.
        const Save_Purchase record{ostype,
                                   "com.varokgames.qelvo",
                                   std::string(Prefix) + std::string(product),
                                   "token-" + std::to_string(purchasesMade),
                                   "receipt-1",
                                   "desc-1"};
        SaveDataUtility::Save_Purchase(SaveDataUtility::PurchaseKey, &record);
        return record;
    }
    int purchasesMade = 0;
    std::optional<Save_Purchase> StoredRecord() const {
        return SaveDataUtility::Load_Purchase(SaveDataUtility::PurchaseKey);
    }
    // The again flag and number count too, as they would announce a grant that did not happen.
    void ExpectNothingGiven() const {
        EXPECT_EQ(account.m_myqelvo, 0);
        EXPECT_FALSE(account.m_adfreebuy);
        EXPECT_EQ(account.m_purchase_again_success_num, 0);
        EXPECT_FALSE(account.m_purchase_again_success);
    }

    ScriptedPurchaseReportResend server;
};

TEST_F(PurchaseResendTest, AnAcceptedReportGivesTheProductFromEitherStore) {
    struct Row {
        const char* product;
        int code;
        int carats;
        int thunderBalls;
        bool adFree;
    };
    // The code identifies the product and is not its row position: bundle_a is 9 and no row has 8.
    // Bundles bring carats and thunder balls together, 5000 and 15 for bundle_a, while removeads
    // brings neither.
    const Row rows[] = {
        {"carat300", 1, 300, 0, false},     {"carat550", 2, 550, 0, false},
        {"carat1200", 3, 1200, 0, false},   {"carat3900", 4, 3900, 0, false},
        {"carat7000", 5, 7000, 0, false},   {"carat17000", 6, 17000, 0, false},
        {"removeads", 7, 0, 0, true},       {"bundle_a", 9, 5000, 15, false},
        {"bundle_b", 10, 12000, 35, false}, {"bundlelimit", 11, 1100, 5, false},
    };
    for (const int ostype : {1, 2}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.product) + " from store " + std::to_string(ostype));
            Account profile;
            profile.profileSource = ProfileSource::FirstRun;
            server.sent.clear();
            const Save_Purchase record = Pending(ostype, row.product);

            upkeep.LoadData_purchase();

            EXPECT_EQ(profile.m_myqelvo, row.carats);
            EXPECT_EQ(profile.m_mythunderballcount, row.thunderBalls);
            EXPECT_EQ(profile.m_adfreebuy, row.adFree);
            EXPECT_EQ(profile.m_purchase_again_success_num, row.code);
            EXPECT_TRUE(profile.m_purchase_again_success);
            EXPECT_FALSE(StoredRecord().has_value());
            ASSERT_EQ(server.sent.size(), 1u);
            EXPECT_EQ(server.sent[0].ostype, ostype);
            // Store 1 is asked with package, product, token and description; store 2 with the
            // receipt data and description alone. The order matters, as the fields are compared by
            // position.
            const std::vector<std::string> expectedFields =
                ostype == 1 ? std::vector<std::string>{record.packageName, record.productID,
                                                       record.purchaseToken, record.receiptDesc}
                            : std::vector<std::string>{record.receiptData, record.receiptDesc};
            EXPECT_EQ(server.sent[0].fields, expectedFields);
            // The grant is in the stored profile, not only in memory.
            EXPECT_EQ(SaveDataUtility::Load(SaveDataUtility::SaveDataKey).record.qelvoCounts, row.carats);
        }
    }
}

TEST_F(PurchaseResendTest, ARefusedOrUnansweredReportGivesNothingAndStaysForTheNextStart) {
    struct Row {
        const char* name;
        std::optional<int> answer;
        bool serverInstalled;
    };
    // The last row would be accepted if asked, so it shows that a missing server counts as no
    // answer, not as an acceptance.
    const Row rows[] = {{"refused", 1, true}, {"no answer", std::nullopt, true}, {"no server", 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.answer = row.answer;
        PurchaseReportResend::Install(row.serverInstalled ? &server : nullptr);
        // A new token per row, so the record found afterwards is this row's and not one left by
        // the row before.
        const Save_Purchase record = Pending(1, "carat300");
        upkeep.LoadData_purchase();
        ExpectNothingGiven();
        EXPECT_EQ(StoredRecord(), record);
    }
}

TEST_F(PurchaseResendTest, AnUnknownStoreSendsNothing) {
    // Store 3 has no request form. The record is kept, although the installed server would have
    // accepted a report.
    const Save_Purchase record = Pending(3, "carat300");
    upkeep.LoadData_purchase();
    EXPECT_TRUE(server.sent.empty());
    ExpectNothingGiven();
    EXPECT_EQ(StoredRecord(), record);
}

TEST_F(PurchaseResendTest, AnAcceptedReportForAProductTheGameDoesNotSellGivesNothing) {
    Pending(1, "carat999");
    upkeep.LoadData_purchase();
    ExpectNothingGiven();
    // Acceptance ends the report even when there is nothing to give; a kept record would be sent
    // again at each start.
    EXPECT_FALSE(StoredRecord().has_value());
}

TEST_F(PurchaseResendTest, NoPendingReportSendsNothing) {
    upkeep.LoadData_purchase();
    // Covers a record that was cleaned as well as one that was never written.
    SaveDataUtility::Save_Purchase_Clean();
    upkeep.LoadData_purchase();
    EXPECT_TRUE(server.sent.empty());
    ExpectNothingGiven();
}

// A kill between the grant and the record's removal must not cost the purchase: the profile that
// holds the grant is stored before the record goes.
TEST_F(PurchaseResendTest, TheProfileIsStoredBeforeTheRecordIsRemoved) {
    Pending(1, "removeads");
    // Pending has just written the purchase key itself; clearing the list leaves the removal as
    // the one write counted below.
    store.byteWrites.clear();
    upkeep.LoadData_purchase();
    // Searching from the back finds the last profile save. Since the purchase key is the very last
    // write, that save must come before it.
    const auto lastProfileWrite =
        std::find(store.byteWrites.rbegin(), store.byteWrites.rend(), SaveDataUtility::SaveDataKey);
    ASSERT_NE(lastProfileWrite, store.byteWrites.rend());
    ASSERT_FALSE(store.byteWrites.empty());
    EXPECT_EQ(store.byteWrites.back(), SaveDataUtility::PurchaseKey);
    EXPECT_EQ(store.WritesOf(SaveDataUtility::PurchaseKey), 1);
    EXPECT_TRUE(SaveDataUtility::Load(SaveDataUtility::SaveDataKey).record.adfreebuy);
}

TEST_F(PurchaseResendTest, AProfileThatCannotBeStoredKeepsTheRecord) {
    const Save_Purchase record = Pending(1, "carat300");
    // The store refuses the profile alone. The carats are then in memory but not on disk, and the
    // kept record is what lets the next start give them again.
    store.refusedKey = SaveDataUtility::SaveDataKey;
    upkeep.LoadData_purchase();
    EXPECT_EQ(account.m_myqelvo, 300);
    EXPECT_EQ(StoredRecord(), record);
}

TEST_F(PurchaseResendTest, TheCustomerServiceIdIsAskedOfTheInstalledServer) {
    upkeep.start_CsNameCreate();
    EXPECT_EQ(server.csNameRequests, 1);
    PurchaseReportResend::Install(nullptr);
    // With no server installed the request is dropped quietly, so the count stays at 1.
    upkeep.start_CsNameCreate();
    EXPECT_EQ(server.csNameRequests, 1);
}

}  // namespace
