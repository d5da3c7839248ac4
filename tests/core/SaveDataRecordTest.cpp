/*
 * Pins the byte layout of the saved profile record and the way loading tells good, empty and
 * damaged data apart. One test compares Encode and Decode with hand-written bytes; others fill an
 * Account, turn it into a SaveData with MakeRecord and then store, cut or alter its encoding. Load
 * and Decode answer with a status and a record, and that record keeps the fields read before the
 * data ended. The bytes carry no field tags, so position alone identifies a field, and the offsets
 * worked out here must follow a change to the layout or to what FillDistinct writes.
 */
#include <gtest/gtest.h>

#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "tests/core/AccountFixture.h"

namespace {

// Two digits make one byte, so "f401" gives f4 01. The bound `at + 1 < size` leaves out a last
// unpaired digit and lets an empty string give no bytes; std::stoi throws on a pair that does not
// start with a hex digit.
ByteCodec::Bytes FromHex(std::string_view hex) {
    ByteCodec::Bytes bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

// The count is in bytes and each byte takes two digits, so Zeros(4) is "00000000". Those four
// bytes serve equally as a zero int, a zero float or the count of an empty text or list.
std::string Zeros(int bytes) { return std::string(static_cast<std::size_t>(bytes) * 2, '0'); }

// The loop variable is unsigned so that bytes from 0x80 up give a valid index: 0xC3 splits into 12
// and 3 and becomes "c3". A signed char would shift to a negative index there.
std::string TextHex(std::string_view text) {
    std::string hex;
    const char* digits = "0123456789abcdef";
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The literal bytes catch what a round trip cannot: if Encode and Decode swapped the same two
// fields, they would still agree with each other. Integers are little-endian, so 500, which is
// 0x1f4, appears as f4 01 00 00.
TEST(SaveDataRecordTest, GoldenBytesOfASmallRecord) {
    SaveData record;
    record.isPlaying = true;
    record.level = 3;
    record.qelvoCounts = 500;
    record.mapstars = {{1, 3}};
    record.noti_1_time = "07/04/2023 09:05:03";
    record.userid = "\xC3\xA9";  // one character, two UTF-8 bytes
    record.state_brickpass_possible = true;
    record.Achievement_StageClear_Index = 2;
    record.RankingNicknameTime = "599266080000000000";
    record.purchasingList = {7};
    record.playtime = 1.5f;

    // Text is a four-byte count followed by its bytes: the 19 characters of noti_1_time give 13 00
    // 00 00, and the 18 digits of RankingNicknameTime give 12 00 00 00. A run of zeros covers
    // neighbouring fields left at zero or empty, so a new field has to be added to the right run.
    const std::string expected =
        "01"                                          // 1 isPlaying
        "03000000" +                                  // 2 level
        Zeros(16) +                                   // 3..6 star banks, plus balls, thunder
        "f4010000"                                    // 7 qelvoCounts 500
        "01000000" "01000000" "03000000" +            // 8 mapstars: one entry, stage 1, 3 stars
        Zeros(12) + Zeros(3) + Zeros(4) + Zeros(1) +  // 9..16
        Zeros(4) + Zeros(2) + Zeros(4) + Zeros(1) +   // 17..21
        Zeros(4) + Zeros(2) + Zeros(4) +              // 22..25
        "13000000" + TextHex("07/04/2023 09:05:03") + // 26 noti_1_time
        Zeros(4) + Zeros(4) + Zeros(4) + Zeros(4) +   // 27..30
        Zeros(30) +                                   // 31..60 owned ball skins
        Zeros(12) + Zeros(8) + Zeros(3) + Zeros(24) + // 61..74
        Zeros(12) + Zeros(5) + Zeros(40) +            // 75..92
        Zeros(3) + Zeros(24) +                        // 93..101
        "02000000" "c3a9"                             // 102 userid: the byte count, not the characters
        "01" "00" + Zeros(4) +                        // 103..105
        Zeros(30) +                                   // 106..120 daily missions
        "00" "02000000" + Zeros(4) + "00" +           // 121..124 StageClear at row 2
        Zeros(40) +                                   // 125..140
        Zeros(4) + Zeros(4) +                         // 141, 142
        "12000000" + TextHex("599266080000000000") +  // 143 RankingNicknameTime as ticks
        Zeros(4) + Zeros(20) +                        // 144..149
        "01000000" "07000000" +                       // 150 purchasingList
        Zeros(12) + "00"                              // 151..154
        "0000c03f";                                   // 155 playtime 1.5
    EXPECT_EQ(SaveDataUtility::Encode(record), FromHex(expected));

    // Decoding starts from the literal bytes, not from Encode's output, so a fault in one
    // direction cannot hide one in the other.
    const SaveDataUtility::LoadResult decoded = SaveDataUtility::Decode(FromHex(expected));
    EXPECT_EQ(decoded.status, SaveDataUtility::LoadStatus::Ok);
    EXPECT_EQ(decoded.record, record);
}

class SaveDataStoreTest : public ProfileStoreTest {};

TEST_F(SaveDataStoreTest, EveryFieldComesBack) {
    Account source;
    FillDistinct(source);
    source.profileSource = ProfileSource::Record;
    ASSERT_TRUE(SaveDataUtility::Save(source));
    const SaveDataUtility::LoadResult loaded = SaveDataUtility::Load(SaveDataUtility::SaveDataKey);
    ASSERT_EQ(loaded.status, SaveDataUtility::LoadStatus::Ok);
    // The stored form is compared first, then the Account rebuilt from it, which shows whether a
    // lost value went missing in the bytes or in ApplyRecord.
    EXPECT_EQ(loaded.record, SaveDataUtility::MakeRecord(source));

    Account copy;
    copy.ApplyRecord(loaded.record, DateTime::Calendar(2030, 1, 1));
    ExpectCopied(source, copy, false);
}

TEST_F(SaveDataStoreTest, NothingStoredAndTheClearedRecordReadAsNone) {
    EXPECT_EQ(SaveDataUtility::Load("SaveData").status, SaveDataUtility::LoadStatus::None);
    // Saving a null record writes a single zero byte instead of removing the key. Load must take
    // that byte as None, although as a record it would end right after isPlaying.
    ASSERT_TRUE(SaveDataUtility::Save("SaveData", nullptr));
    EXPECT_EQ(store.GetBytes("SaveData"), ByteCodec::Bytes{0});
    EXPECT_EQ(SaveDataUtility::Load("SaveData").status, SaveDataUtility::LoadStatus::None);
}

TEST_F(SaveDataStoreTest, ADamagedRecordIsReportedAndKept) {
    const ByteCodec::Bytes damaged{1, 3, 0};  // ends inside field 2
    store.SetBytes("SaveData", damaged);
    logging::Capture log;
    const SaveDataUtility::LoadResult loaded = SaveDataUtility::Load("SaveData");
    EXPECT_EQ(loaded.status, SaveDataUtility::LoadStatus::Damaged);
    EXPECT_TRUE(log.Contains("SaveDataManager.Load Exception: "));
    // Decoding stops at the cut but keeps what came before it: the first byte sets isPlaying,
    // while level has only two of its four bytes and stays at its default.
    SaveData expected;
    expected.isPlaying = true;
    EXPECT_EQ(loaded.record, expected);

    // A fresh profile saved afterwards replaces the record, not the kept bytes.
    const Account fresh;
    SaveDataUtility::Save(fresh);
    EXPECT_EQ(store.GetBytes(SaveDataUtility::DamagedKey("SaveData")), damaged);
}

// Byte sizes of the read groups 1..9 of the FillDistinct profile, from the record layout.
int GroupBytes(int group) {
    const int text = 4 + 12;  // "text <n> " with a three-digit n, and a three-byte character
    switch (group) {
        case 1: return text;                                        // userid
        case 2: return 1;                                           // state_brickpass_possible
        case 3: return 1;                                           // gdpr_agree
        case 4: return 4;                                           // lobby_banner_click
        // Five missions of 6 bytes, five of 10, a 16-byte text, a 4-byte flag and 18 tick digits
        // behind their count: 30 + 50 + 16 + 4 + 22 = 122.
        case 5: return 5 * 6 + 5 * 10 + text + 4 + (4 + 18);        // missions, nickname, flag, ticks
        case 6: return 4;                                           // RewardAD_Count
        // Five ints, a list of three purchases behind its count, and three ints: 20 + 16 + 12 =
        // 48.
        case 7: return 5 * 4 + (4 + 3 * 4) + 3 * 4;                 // counters, purchases, ranks
        case 8: return 1;                                           // gdpr_agree_new
        case 9: return 4;                                           // playtime
    }
    return 0;
}

// A record may stop after any complete group. It then reads as Ok, and the groups that are absent
// take their default values.
TEST_F(SaveDataStoreTest, ARecordEndingAtAGroupBoundaryIsWhole) {
    Account source;
    FillDistinct(source);
    const SaveData full = SaveDataUtility::MakeRecord(source);
    const ByteCodec::Bytes bytes = SaveDataUtility::Encode(full);

    std::size_t end = bytes.size();
    for (int missing = 9; missing >= 1; --missing) {
        SCOPED_TRACE(missing);
        // The cut moves back by one more group on each pass, so `missing` is the first absent
        // group. The first pass drops 4 bytes, the second 5 in all, and the last one 201, which
        // leaves nothing from userid on.
        end -= static_cast<std::size_t>(GroupBytes(missing));
        const SaveDataUtility::LoadResult loaded = SaveDataUtility::Decode(ByteCodec::View(bytes).first(end));
        ASSERT_EQ(loaded.status, SaveDataUtility::LoadStatus::Ok);
        const SaveData& read = loaded.record;
        // This field lies ahead of group 1, so it survives even the shortest cut.
        EXPECT_EQ(read.noti_13_time, full.noti_13_time);
        EXPECT_EQ(read.userid, missing <= 1 ? "" : full.userid);
        // Unlike the other flags checked here, this one defaults to true when its group is absent.
        EXPECT_EQ(read.state_brickpass_possible, missing <= 2 ? true : full.state_brickpass_possible);
        EXPECT_EQ(read.gdpr_agree, missing <= 3 ? false : full.gdpr_agree);
        EXPECT_EQ(read.lobby_banner_click, missing <= 4 ? 0 : full.lobby_banner_click);
        EXPECT_EQ(read.Achievement_UseItem_Reward, missing <= 5 ? false : full.Achievement_UseItem_Reward);
        EXPECT_EQ(read.RankingNicknameTime, missing <= 5 ? "1900-01-01 AM 12:00:00" : full.RankingNicknameTime);
        EXPECT_EQ(read.RewardAD_Count, missing <= 6 ? 0 : full.RewardAD_Count);
        EXPECT_EQ(read.purchasingList, missing <= 7 ? std::vector<int>{} : full.purchasingList);
        EXPECT_EQ(read.currentFlag, missing <= 7 ? 0 : full.currentFlag);
        EXPECT_EQ(read.gdpr_agree_new, missing <= 8 ? false : full.gdpr_agree_new);
        // playtime is the last group and is already gone on the first pass, so it is zero on each
        // one.
        EXPECT_EQ(read.playtime, 0.0f);
    }
}

// Replaces the int32 at `offset` of a copy of `bytes`.
ByteCodec::Bytes WithInteger(ByteCodec::Bytes bytes, std::size_t offset, std::int32_t value) {
    ByteCodec::SetInteger(value, bytes, offset);
    return bytes;
}

TEST_F(SaveDataStoreTest, ARecordCutInsideAFieldOrWithImpossibleCountsIsDamaged) {
    Account source;
    FillDistinct(source);
    const ByteCodec::Bytes bytes = SaveDataUtility::Encode(SaveDataUtility::MakeRecord(source));
    const std::size_t starCount = 1 + 6 * 4;  // after isPlaying and six ints
    const std::size_t lastGroupStart = bytes.size() - 4;
    // Steps back over gdpr_agree_new (1), three ints (12) and the purchase list with its count
    // (16), which is 29 bytes before playtime.
    const std::size_t purchaseCount = lastGroupStart - 1 - 12 - (4 + 3 * 4);
    const std::size_t useridCount =
        lastGroupStart - 1 - GroupBytes(7) - GroupBytes(6) - GroupBytes(5) - GroupBytes(4) - GroupBytes(3) -
        GroupBytes(2) - GroupBytes(1);

    struct Case {
        const char* name;
        ByteCodec::Bytes bytes;
    };
    // Cuts here fall inside a field, so being one byte off a group boundary is enough for Damaged.
    // At starCount + 10 the count of 3 is whole but only 6 bytes of the first 8-byte entry are
    // left; at useridCount + 6 just 2 of the 12 text bytes remain. The altered counts keep the
    // full length, so only checking the count itself can reject them.
    const Case cases[] = {
        {"cut inside field 2", ByteCodec::Bytes(bytes.begin(), bytes.begin() + 3)},
        {"cut inside the star list", ByteCodec::Bytes(bytes.begin(), bytes.begin() + starCount + 10)},
        {"cut before field 101 ends", ByteCodec::Bytes(bytes.begin(), bytes.begin() + useridCount - 1)},
        {"cut inside userid", ByteCodec::Bytes(bytes.begin(), bytes.begin() + useridCount + 6)},
        {"cut inside playtime", ByteCodec::Bytes(bytes.begin(), bytes.end() - 1)},
        {"negative star count", WithInteger(bytes, starCount, -1)},
        {"star count past the end", WithInteger(bytes, starCount, 0x7FFFFFFF)},
        {"text count past the end", WithInteger(bytes, useridCount, 1'000'000)},
        {"negative text count", WithInteger(bytes, useridCount, -5)},
        {"purchase count past the end", WithInteger(bytes, purchaseCount, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveDataUtility::Decode(c.bytes).status, SaveDataUtility::LoadStatus::Damaged);
    }
    // The offsets above do point at the counts.
    std::size_t at = starCount;
    // Without these checks a change to FillDistinct could shift the offsets, and the cases above
    // would spoil some other field and might still report Damaged.
    EXPECT_EQ(ByteCodec::GetInteger(bytes, at), 3);
    at = useridCount;
    EXPECT_EQ(ByteCodec::GetInteger(bytes, at), 12);
    at = purchaseCount;
    EXPECT_EQ(ByteCodec::GetInteger(bytes, at), 3);
}

TEST_F(SaveDataStoreTest, AProfileWithoutStarsSavesACountOfZero) {
    const Account fresh;
    // The Account tells "no stars yet" from an empty list, but the record has only a list. The
    // count is still written as zero, because the fields after it are found by position.
    ASSERT_FALSE(fresh.mapstars.has_value());
    const SaveData record = SaveDataUtility::MakeRecord(fresh);
    EXPECT_TRUE(record.mapstars.empty());
    const ByteCodec::Bytes bytes = SaveDataUtility::Encode(record);
    std::size_t starCount = 1 + 6 * 4;
    EXPECT_EQ(ByteCodec::GetInteger(bytes, starCount), 0);
}

}  // namespace
