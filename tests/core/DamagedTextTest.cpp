// Texts that are not UTF-8 (a damaged byte in a record, a snapshot, a table) are repaired where they
// enter, and the snapshot writer never throws on a text.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/tables/BinaryTableReader.h"
#include "core/tables/Cryptography.h"
#include "core/tables/CsvReader.h"
#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "platform/text/Utf8.h"
#include "tests/core/AccountFixture.h"

namespace {

// The bytes 0xFF and 0xFE cannot occur in UTF-8. Each is replaced by the replacement character
// U+FFFD, which takes the three bytes EF BF BD, so two bad bytes become six bytes.
constexpr const char* kBadNickname = "bad\xff\xfe";
constexpr const char* kRepairedNickname = "bad\xEF\xBF\xBD\xEF\xBF\xBD";
// 0xC3 opens a two-byte character whose second byte is absent here, so it is replaced by a single
// U+FFFD.
constexpr const char* kBadUserId = "\xc3";
constexpr const char* kRepairedUserId = "\xEF\xBF\xBD";

class DamagedTextTest : public ProfileStoreTest {};

// One save produces both the local record and the cloud snapshot. Both are read back, because each
// has its own encoding and must hold the same repaired texts with the other values unharmed.
TEST_F(DamagedTextTest, AProfileWithBadTextsSavesItsRecordAndSnapshot) {
    Account account;
    account.profileSource = ProfileSource::FirstRun;
    account.RankingNickname = kBadNickname;
    account.m_userid = kBadUserId;
    account.m_myqelvo = 12345;
    logging::Capture capture;
    ASSERT_NO_THROW(account.SaveGoogleData());

    ASSERT_EQ(cloud.SaveCount(), 1);
    const std::optional<SaveData_Cloud> snapshot = SaveData_Cloud::FromJson(cloud.Texts().front());
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->rankingnickname, kRepairedNickname);
    EXPECT_EQ(snapshot->userid, kRepairedUserId);
    EXPECT_EQ(snapshot->qelvoCounts, 12345);

    // The status is asserted first, since the fields of a record that failed to load would say
    // nothing about the repair.
    const SaveDataUtility::LoadResult loaded = SaveDataUtility::Load(SaveDataUtility::SaveDataKey);
    ASSERT_EQ(loaded.status, SaveDataUtility::LoadStatus::Ok);
    EXPECT_EQ(loaded.record.rankingnickname, kRepairedNickname);
    EXPECT_EQ(loaded.record.userid, kRepairedUserId);
    EXPECT_TRUE(capture.Contains("is not UTF-8"));
}

TEST_F(DamagedTextTest, ARecordWithADamagedByteLoadsAndLaterSavesGoOn) {
    SaveData stored;
    stored.rankingnickname = "Mina";
    stored.userid = "user-7";
    stored.qelvoCounts = 500;
    // The nickname lies in the encoded record as plain bytes, so it can be found by searching for
    // them.
    ByteCodec::Bytes bytes = SaveDataUtility::Encode(stored);
    // One byte of the nickname is damaged on the device.
    const auto at = std::search(bytes.begin(), bytes.end(), stored.rankingnickname.begin(), stored.rankingnickname.end());
    ASSERT_NE(at, bytes.end());
    // Overwrites the i of Mina in place, so the stored length still fits and the fields behind it
    // stay aligned. The n that follows cannot continue a character opened by 0xC3, so just that
    // one byte is replaced and na survives.
    at[1] = 0xC3;

    logging::Capture capture;
    const SaveDataUtility::LoadResult loaded = SaveDataUtility::Decode(bytes);
    ASSERT_EQ(loaded.status, SaveDataUtility::LoadStatus::Ok);
    EXPECT_EQ(loaded.record.rankingnickname, "M\xEF\xBF\xBDna");
    EXPECT_EQ(loaded.record.qelvoCounts, 500);
    // The log gives the stored length of 4 bytes, although the repaired text has 6.
    EXPECT_TRUE(capture.Contains("ByteCodec: the text of 4 bytes at byte"));

    Account account;
    // Applying the record is enough to let the account save to the cloud; no profileSource is set
    // by hand.
    account.ApplyRecord(loaded.record, DateTime::FromParts(2024, 5, 6, 7, 8, 9).value());
    ASSERT_NO_THROW(account.SaveGoogleData());
    ASSERT_EQ(cloud.SaveCount(), 1);
    EXPECT_TRUE(SaveData_Cloud::FromJson(cloud.Texts().front()).has_value());
}

// The fields are set directly on the snapshot and skip the repair done on reading, so ToJson has
// to replace the bad bytes itself.
TEST(DamagedText, TheSnapshotWriterReplacesWhatSlipsThrough) {
    SaveData_Cloud snapshot;
    snapshot.rankingnickname = kBadNickname;
    snapshot.userid = kBadUserId;
    std::string text;
    ASSERT_NO_THROW(text = snapshot.ToJson());
    EXPECT_TRUE(text::IsValidUtf8(text));
    // The search text has no space after the colon, so it also depends on the compact form of the
    // JSON.
    EXPECT_NE(text.find(std::string("\"rankingnickname\":\"") + kRepairedNickname + "\""), std::string::npos);
}

// The bad bytes sit inside JSON strings. They must not cost the whole snapshot: the level before
// them and the user id after them are still read.
TEST(DamagedText, ASnapshotWithABadByteInATextReadsWithThatCharacterReplaced) {
    logging::Capture capture;
    const std::optional<SaveData_Cloud> snapshot =
        SaveData_Cloud::FromJson(std::string(R"({"level":7,"rankingnickname":")") + kBadNickname + R"(","userid":")" +
                                 kBadUserId + R"("})");
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->level, 7);
    EXPECT_EQ(snapshot->rankingnickname, kRepairedNickname);
    EXPECT_EQ(snapshot->userid, kRepairedUserId);
}

TEST(DamagedText, PurchaseRecordsAndTableTextsAreRepaired) {
    logging::Capture capture;
    ::Save_Purchase purchase{1, "com.example", "carat_10", std::string("tok") + kBadUserId, "{}", "desc"};
    // The description is stored behind the damaged token, so reading it correctly shows that the
    // repair did not shift the reader.
    const std::optional<::Save_Purchase> read = SaveDataUtility::DecodePurchase(SaveDataUtility::EncodePurchase(purchase));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->purchaseToken, std::string("tok") + kRepairedUserId);
    EXPECT_EQ(read->receiptDesc, "desc");

    // The 9 bytes are a length of 5 with its text and a length of 2 with ok. The literal is split
    // after \x05 because b, a and d are hex digits and would be read as part of the escape.
    BinaryTableReader table(std::string_view("\x05" "bad\xff\xfe" "\x02ok", 9));
    EXPECT_EQ(table.ReadString(), kRepairedNickname);
    EXPECT_EQ(table.ReadString(), "ok");
    // A repaired text does not count as a read failure, so the table goes on to its next field.
    EXPECT_FALSE(table.Failed());
    // The position is that of the text itself, just behind its one-byte length.
    EXPECT_TRUE(capture.Contains("BinaryTableReader: the text of 5 bytes at byte 1 is not UTF-8"));
}

TEST(DamagedText, ADecipheredCsvThatIsNotUtf8IsRepaired) {
    const Cryptography cryptography("Fixture-Key-For-Damaged-Text-0001");
    // The damage is put in before enciphering, so it comes to light once the reader has deciphered
    // the text with the same key.
    const std::string enciphered = *cryptography.EncryptAES256(std::string("Index,Name\n1,") + kBadNickname + "\n");
    const CsvReader reader([enciphered](const std::string&) { return std::optional<std::string>(enciphered); },
                           cryptography);
    logging::Capture capture;
    // The reader is asked for Names.csv but looks up and logs the resource as DataBase/Names. The
    // rest of the text, line breaks included, comes back unchanged.
    EXPECT_EQ(reader.Read("Names.csv"), std::string("Index,Name\n1,") + kRepairedNickname + "\n");
    EXPECT_TRUE(capture.Contains("CsvReader.Read: DataBase/Names is not all UTF-8"));
}

}  // namespace
