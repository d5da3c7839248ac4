/*
 * Checks the cloud snapshot on its way from an account to text and back. MakeSnapshot joins the
 * account with the two day-state dates, ToJson writes the text, FromJson gives a snapshot or
 * nothing, and ApplySnapshot copies it into another account, with a given current time as the
 * fallback for times it cannot read. The last test runs the path through SaveGoogleData, which
 * stores the local record and also sends the snapshot when a games service is installed.
 */
#include <gtest/gtest.h>

#include "core/profile/SaveDataUtility.h"
#include "platform/log/Log.h"
#include "tests/core/AccountFixture.h"

namespace {

// Compares the full text, so a renamed, moved, added or dropped key fails here. The values show
// that a new account is not all zeros: isPlaying and state_brickpass_possible are true and
// use_millile_1 is 1.
TEST(SaveDataCloudTest, GoldenTextWithItsKeyOrder) {
    Account account;
    account.m_myqelvo = 500;
    // Month and day differ, so the expected "07/04/2023 09:05:03" pins the month-first order and
    // the padding with zeros.
    account.m_noti_1_time = DateTime::FromParts(2023, 7, 4, 9, 5, 3).value();
    account.m_playtime = 12.5f;
    account.m_userid = "\xC3\xA9";
    account.purchasingList = {7, 9};
    // Two different dates show up a swap: the first becomes nextRoulettetime "5" and the second
    // Attendancetime "6", both as decimal text of the tick count.
    const DayStateDates dayState{DateTime(5), DateTime(6)};

    // A profile with no star yet has null stars; the local-only fields (gdpr_agree,
    // lobby_banner_click, RewardAD_Count, gdpr_agree_new) are not in the snapshot.
    const std::string expected =
        "{"
        R"("isPlaying":true,"level":0,"starcounts":0,"allstarcounts":0,"ballCounts":0,"itemCounts":0,)"
        R"("qelvoCounts":500,"mapstars":null,"deletelinecount":0,"lineupcount":0,"moveballcount":0,)"
        R"("adfreebuy":false,"gamestart":false,"lastgooglelogin":false,"adcount":0,"adcount_fail":0,)"
        R"("adcount_goout":0,"startpackbuy":false,"reviewcount":0,"missile2count":0,"missile3count":0,)"
        R"("missile4count":0,"missile5count":0,"missile6count":0,"todayattendancebonus":false,)"
        R"("firstAttendance":false,"_100ballbestscore":0,"seereview":false,"classicbestscore":0,)"
        R"("notipush_on1":false,"notipush_on2":false,"noti_1":0,"noti_1_time":"07/04/2023 09:05:03",)"
        R"("noti_2":0,"noti_2_time":"01/01/0001 00:00:00","todayattendancebonustime":"01/01/0001 00:00:00",)"
        R"("use_millile_1":1,"shop_millile_1":false,"shop_millile_2":false,"shop_millile_3":false,)"
        R"("shop_millile_4":false,"shop_millile_5":false,"shop_millile_11":false,"shop_millile_12":false,)"
        R"("shop_millile_13":false,"shop_millile_14":false,"shop_millile_15":false,"shop_millile_21":false,)"
        R"("shop_millile_22":false,"shop_millile_23":false,"shop_millile_24":false,"shop_millile_25":false,)"
        R"("shop_millile_31":false,"shop_millile_32":false,"shop_millile_33":false,"shop_millile_34":false,)"
        R"("shop_millile_35":false,"shop_millile_41":false,"shop_millile_42":false,"shop_millile_43":false,)"
        R"("shop_millile_44":false,"shop_millile_45":false,"shop_millile_51":false,"shop_millile_52":false,)"
        R"("shop_millile_53":false,"shop_millile_54":false,"shop_millile_55":false,"starcounts_mode":0,)"
        R"("lastlanguage":"","language_device":"","notipush_on3":false,"notipush_on4":false,)"
        R"("notipush_on5":false,"noti_3":0,"noti_3_time":"01/01/0001 00:00:00","noti_4":0,)"
        R"("noti_4_time":"01/01/0001 00:00:00","noti_5":0,"noti_5_time":"01/01/0001 00:00:00",)"
        R"("adcount_new":0,"adcount_new_mode":0,"adcount_pretry":0,"notipush_on6":false,)"
        R"("notipush_on7":false,"notipush_on8":false,"notipush_on9":false,"notipush_on10":false,"noti_6":0,)"
        R"("noti_6_time":"01/01/0001 00:00:00","noti_7":0,"noti_7_time":"01/01/0001 00:00:00","noti_8":0,)"
        R"("noti_8_time":"01/01/0001 00:00:00","noti_9":0,"noti_9_time":"01/01/0001 00:00:00","noti_10":0,)"
        R"("noti_10_time":"01/01/0001 00:00:00","notipush_on11":false,"notipush_on12":false,)"
        R"("notipush_on13":false,"noti_11":0,"noti_11_time":"01/01/0001 00:00:00","noti_12":0,)"
        R"("noti_12_time":"01/01/0001 00:00:00","noti_13":0,"noti_13_time":"01/01/0001 00:00:00",)"
        R"("Achievement_Daily_AllClear_Success":false,"Achievement_Daily_AllClear_Count":0,)"
        R"("Achievement_Daily_AllClear_Reward":false,"Achievement_Daily_StageStart_Success":false,)"
        R"("Achievement_Daily_StageStart_Count":0,"Achievement_Daily_StageStart_Reward":false,)"
        R"("Achievement_Daily_ClassicStart_Success":false,"Achievement_Daily_ClassicStart_Count":0,)"
        R"("Achievement_Daily_ClassicStart_Reward":false,"Achievement_Daily_Ball100Start_Success":false,)"
        R"("Achievement_Daily_Ball100Start_Count":0,"Achievement_Daily_Ball100Start_Reward":false,)"
        R"("Achievement_Daily_WatchAD_Success":false,"Achievement_Daily_WatchAD_Count":0,)"
        R"("Achievement_Daily_WatchAD_Reward":false,"Achievement_StageClear_Success":false,)"
        R"("Achievement_StageClear_Index":0,"Achievement_StageClear_Count":0,)"
        R"("Achievement_StageClear_Reward":false,"Achievement_StageFail_Success":false,)"
        R"("Achievement_StageFail_Index":0,"Achievement_StageFail_Count":0,)"
        R"("Achievement_StageFail_Reward":false,"Achievement_CollectStar_Success":false,)"
        R"("Achievement_CollectStar_Index":0,"Achievement_CollectStar_Count":0,)"
        R"("Achievement_CollectStar_Reward":false,"Achievement_StageContinue_Success":false,)"
        R"("Achievement_StageContinue_Index":0,"Achievement_StageContinue_Count":0,)"
        R"("Achievement_StageContinue_Reward":false,"Achievement_UseItem_Success":false,)"
        R"("Achievement_UseItem_Index":0,"Achievement_UseItem_Count":0,"Achievement_UseItem_Reward":false,)"
        R"("rankingnickname":"","rankflag":0,"RankingNicknameTime":"599266080000000000",)"
        R"("useRewardCounter":0,"useThunderCounter":0,"useBallCounter":0,"useReturnCounter":0,)"
        R"("purchasingList":[7,9],"useBallADCounter":0,"globalRank":0,"countryRank":0,"currentFlag":0,)"
        R"("nextRoulettetime":"5","state_brickpass_possible":true,"userid":"é","playtime":"12.5",)"
        R"("Attendancetime":"6")"
        "}";
    EXPECT_EQ(SaveDataUtility::MakeSnapshot(account, dayState).ToJson(), expected);
}

TEST(SaveDataCloudTest, StarsAreObjectsByName) {
    Account account;
    // The first number is the stage and the second its stars, so {12, 3} has to come out as
    // stagename 12 and clearstar 3.
    account.SetMapStarData({12, 3}, false);
    const std::string text = SaveDataUtility::MakeSnapshot(account, {}).ToJson();
    EXPECT_NE(text.find(R"("mapstars":[{"stagename":12,"clearstar":3}])"), std::string::npos);
}

class SaveDataCloudStoreTest : public ProfileStoreTest {};

// Two steps are checked apart: the text must give back an equal snapshot, and that snapshot must
// fill a blank account like the source. A failure in the first points to the reader or writer, one
// in the second to ApplySnapshot.
TEST_F(SaveDataCloudStoreTest, EveryCloudFieldComesBack) {
    Account source;
    FillDistinct(source);
    // The dates are one tick apart and have 18 digits. A double holds whole numbers exactly only
    // up to about 9 * 10^15, so a trip through floating point would lose the final 1 or 2.
    const DayStateDates dayState{DateTime(637'000'000'000'000'001), DateTime(637'000'000'000'000'002)};
    const SaveData_Cloud snapshot = SaveDataUtility::MakeSnapshot(source, dayState);
    const std::optional<SaveData_Cloud> read = SaveData_Cloud::FromJson(snapshot.ToJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, snapshot);
    EXPECT_EQ(read->AttendanceTime(), dayState.lastAttendanceDate);
    EXPECT_EQ(read->nextRoulettetime, "637000000000000001");

    Account copy;
    // The 2030 date is the fallback time and not a value of the source, so a time that took the
    // fallback would not match what was saved.
    copy.ApplySnapshot(*read, DateTime::Calendar(2030, 1, 1));
    ExpectCopied(source, copy, true);
}

TEST_F(SaveDataCloudStoreTest, ReaderTakesOlderSnapshotsAndRefusesWrongTypes) {
    // An older version's snapshot: few keys, null lists, unknown keys.
    const auto old = SaveData_Cloud::FromJson(
        R"({"qelvoCounts":42,"mapstars":null,"purchasingList":null,"userid":null,"retired":1})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->qelvoCounts, 42);
    // Null gives an empty list here, not an absent one. A profile without stars is written as
    // null, so after one trip through the text its mapstars is present but empty.
    EXPECT_EQ(old->mapstars, std::vector<StageStar>{});
    EXPECT_TRUE(old->purchasingList.empty());
    EXPECT_EQ(old->userid, "");
    // A missing key leaves the snapshot's own default of 0, not the 1 that a new account writes
    // for this field.
    EXPECT_EQ(old->use_millile_1, 0);

    const auto noLists = SaveData_Cloud::FromJson("{}");
    ASSERT_TRUE(noLists);
    EXPECT_EQ(noLists->mapstars, std::vector<StageStar>{});

    // This one capture covers the whole loop, so the log check at the end proves that some refusal
    // was logged, not that each of them was.
    logging::Capture log;
    // Covers texts that are not an object, a wrong type in a plain field and one inside a list.
    // 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits.
    for (const char* bad : {"", "[]", "not json", R"({"level":"7"})", R"({"adfreebuy":1})",
                            R"({"qelvoCounts":4294967296})", R"({"mapstars":[{"stagename":"1"}]})",
                            R"({"purchasingList":[1.5]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SaveData_Cloud::FromJson(bad));
    }
    EXPECT_TRUE(log.Contains("SaveData_Cloud"));
}

// A value that is text of the right JSON type but cannot be parsed does not refuse the snapshot;
// it takes a fallback that depends on the field.
TEST_F(SaveDataCloudStoreTest, UnreadableValuesTakeTheirFallbacks) {
    SaveData_Cloud snapshot;
    snapshot.noti_3_time = "";
    snapshot.todayattendancebonustime = "03.07.2023";
    snapshot.RankingNicknameTime = "1900-01-01 AM 12:00:00";
    snapshot.playtime = "12,5";
    snapshot.Attendancetime = "x";
    const DateTime now = DateTime::FromParts(2024, 5, 6, 7, 8, 9, DateTimeKind::Local).value();
    Account account;
    account.ApplySnapshot(snapshot, now);
    EXPECT_EQ(account.m_noti_3_time, now);
    // This field falls back to the day before now, while noti_3_time above takes now itself; a
    // shared fallback for the times would break one of the two.
    EXPECT_EQ(account.m_todayattendancebonustime, now.AddDays(-1));
    // The text "1900-01-01 AM 12:00:00" is readable and no fallback: the marker stands before the
    // hour, and 12 AM means midnight.
    EXPECT_EQ(account.RankingNicknameTime, DateTime::Calendar(1900, 1, 1));
    // Written by a device whose locale used a decimal comma.
    EXPECT_EQ(account.m_playtime, 12.5f);
    // The text is parsed when the date is asked for, so the caller gets an empty optional and has
    // to handle it.
    EXPECT_FALSE(snapshot.AttendanceTime());
}

TEST_F(SaveDataCloudStoreTest, SaveGoogleDataStoresTheRecordAndSendsTheSnapshot) {
    Account account;
    account.profileSource = ProfileSource::FirstRun;
    // The dates are not fields of the account; saving fetches them through this link. DateTime(2)
    // comes back below as Attendancetime "2".
    account.links.dayStateDates = [] { return DayStateDates{DateTime(1), DateTime(2)}; };
    account.m_myqelvo = 77;
    account.SaveGoogleData();
    EXPECT_EQ(store.WriteCount(), 1);
    ASSERT_EQ(cloud.SaveCount(), 1);
    // The text sent must be the same one that GetSaveData returns after the save.
    EXPECT_EQ(cloud.Texts()[0], SaveDataUtility::GetSaveData());
    const auto sent = SaveData_Cloud::FromJson(cloud.Texts()[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->qelvoCounts, 77);
    EXPECT_EQ(sent->Attendancetime, "2");
    EXPECT_EQ(SaveDataUtility::Load("SaveData").record.qelvoCounts, 77);

    // Without a games service the record is still stored.
    CloudSave::Install(nullptr);
    account.SaveGoogleData();
    // The counts run on from the first save: the store goes from 1 to 2, while the cloud stays at
    // 1.
    EXPECT_EQ(store.WriteCount(), 2);
    EXPECT_EQ(cloud.SaveCount(), 1);
}

}  // namespace
