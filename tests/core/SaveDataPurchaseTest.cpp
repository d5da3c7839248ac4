/*
 * Checks the purchase report kept in the profile store as bytes. Save_Purchase encodes and stores
 * it, Load_Purchase reads it back without removing it, and Save_Purchase_Clean marks it as gone.
 * Damaged bytes have to read as no report.
 */
#include <gtest/gtest.h>

#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "tests/core/AccountFixture.h"

namespace {

class SaveDataPurchaseTest : public ProfileStoreTest {};

TEST_F(SaveDataPurchaseTest, GoldenBytesAndRoundTrip) {
    ASSERT_TRUE(SaveDataUtility::Save_Purchase(1, "pk", "id", "", "", "GPA.1"));
    // Integers take four bytes, lowest first. A text is its length followed by its bytes with no
    // end mark, so "pk" becomes 2, 0, 0, 0, 'p', 'k' and an empty text is four zeros.
    const ByteCodec::Bytes expected{1, 0, 0, 0,                    // ostype
                                    2, 0, 0, 0, 'p', 'k',          // packageName
                                    2, 0, 0, 0, 'i', 'd',          // productID
                                    0, 0, 0, 0,                    // purchaseToken: empty
                                    0, 0, 0, 0,                    // receiptData: empty
                                    5, 0, 0, 0, 'G', 'P', 'A', '.', '1'};
    EXPECT_EQ(store.GetBytes("SaveData_Pruchase"), expected);

    const std::optional<Save_Purchase> read = SaveDataUtility::Load_Purchase("SaveData_Pruchase");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (Save_Purchase{1, "pk", "id", "", "", "GPA.1"}));
}

TEST_F(SaveDataPurchaseTest, ClearedOnlyWhenAskedAndAnyReceiptFits) {
    const std::string receipt(50'000, 'r');  // far past what one fixed buffer would hold
    ASSERT_TRUE(SaveDataUtility::Save_Purchase(2, "pk", "id", "", receipt, "desc"));
    // Reading does not forget it: that waits for the purchase server's answer.
    EXPECT_EQ(SaveDataUtility::Load_Purchase("SaveData_Pruchase")->receiptData, receipt);
    EXPECT_TRUE(SaveDataUtility::Load_Purchase("SaveData_Pruchase"));

    SaveDataUtility::Save_Purchase_Clean();
    // Cleaning leaves a single 0 byte under the key and does not remove the key; loading treats
    // this like a key that was never stored.
    EXPECT_EQ(store.GetBytes("SaveData_Pruchase"), ByteCodec::Bytes{0});
    EXPECT_FALSE(SaveDataUtility::Load_Purchase("SaveData_Pruchase"));
    EXPECT_FALSE(SaveDataUtility::Load_Purchase("never stored"));
}

TEST_F(SaveDataPurchaseTest, ATruncatedReportReadsAsNone) {
    const ByteCodec::Bytes whole = SaveDataUtility::EncodePurchase({1, "pk", "id", "token", "", "desc"});
    logging::Capture log;
    // The cuts fall inside ostype (2), the length of packageName (5), the length of productID (12,
    // since the first two fields take 10 bytes) and the last text.
    for (std::size_t length : {std::size_t{2}, std::size_t{5}, std::size_t{12}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(SaveDataUtility::DecodePurchase(ByteCodec::View(whole).first(length)));
    }
    EXPECT_TRUE(log.Contains("SaveDataManager.Load_Purchase Exception: "));
    ByteCodec::Bytes hostile = whole;
    // Offset 4 is just past ostype, where the length of packageName stands; a length of -1 must be
    // refused.
    std::size_t countAt = 4;
    ByteCodec::SetInteger(-1, hostile, countAt);
    EXPECT_FALSE(SaveDataUtility::DecodePurchase(hostile));
}

}  // namespace
