/*
 * Checks the state an account starts with and the rules by which a local record or a cloud
 * snapshot is copied into it. ApplyRecord and ApplySnapshot take the current time as an argument,
 * so fallback dates can be compared exactly. The two paths share the step past a paid mission row
 * but differ in others, such as the limits on the ad counters.
 */
#include <gtest/gtest.h>

#include "core/profile/SaveDataUtility.h"
#include "tests/core/AccountFixture.h"

namespace {

class AccountTest : public ProfileStoreTest {};

// The optional lists start without a value, which is different from an empty list. Constructing
// the account also makes it the one that Current returns.
TEST_F(AccountTest, StartValues) {
    Account account;
    EXPECT_EQ(account.m_use_millile, 1);
    EXPECT_TRUE(account.m_state_brickpass_possible);
    EXPECT_EQ(account.RankingNicknameTime, DateTime::Calendar(1900, 1, 1));
    EXPECT_TRUE(account.purchasingList.empty());
    EXPECT_FALSE(account.mapstars.has_value());
    EXPECT_FALSE(account.m_stagedic.has_value());
    EXPECT_EQ(account.m_safearea_changescale, 1.0f);
    EXPECT_EQ(account._StreamBG_Accel, 1.0f);
    EXPECT_EQ(account.m_myqelvo, 0);
    EXPECT_EQ(Account::Current(), &account);
}

// Reading can change state: Last_ClearStageNum turns a negative stage into 0 and writes it back to
// the field. GetMapStarData must not do so; without a star list it returns null and creates none.
// IsOnPrivacy with an argument goes straight to the store under its own key, with no profile save.
TEST_F(AccountTest, PropertiesWithARule) {
    Account account;
    account.lastclearstage = -4;
    EXPECT_EQ(account.Last_ClearStageNum(), 0);
    EXPECT_EQ(account.lastclearstage, 0);

    EXPECT_EQ(account.GetMapStarData(1), nullptr);
    EXPECT_FALSE(account.mapstars.has_value());

    EXPECT_EQ(account.IsOnPrivacy(), 0);
    account.IsOnPrivacy(1);
    EXPECT_EQ(store.GetInt("IsOnPrivacy"), 1);
    EXPECT_EQ(account.IsOnPrivacy(), 1);
}

// The record is filled with values that each trigger a rule: counters above their limits, dates
// that cannot be read, and missions that are done and paid.
TEST_F(AccountTest, RecordCopyRules) {
    SaveData record;
    record.adcount = 9;
    record.adcount_fail = 9;
    record.adcount_goout = 9;
    record.lastgooglelogin = true;
    // These stars add up to 5, while the stored totals say 1 and 4, so the test can tell which
    // source wins.
    record.mapstars = {{1, 3}, {2, 2}};
    record.starcounts = 1;
    record.allstarcounts = 4;
    record.noti_5_time = "";
    record.todayattendancebonustime = "garbage";
    record.RankingNicknameTime = "1900-01-01 AM 12:00:00";
    record.Achievement_StageClear_Index = 103;
    record.Achievement_StageClear_Success = true;
    record.Achievement_StageClear_Reward = true;
    record.Achievement_CollectStar_Index = 2108;
    record.Achievement_CollectStar_Success = true;
    record.Achievement_CollectStar_Reward = true;
    const DateTime now = DateTime::FromParts(2024, 5, 6, 7, 8, 9, DateTimeKind::Local).value();

    Account account;
    account.ApplyRecord(record, now);
    // The three counters were all 9; the first is held to 2 and the other two to 3.
    EXPECT_EQ(account.m_adcount, 2);
    EXPECT_EQ(account.m_adcount_fail, 3);
    EXPECT_EQ(account.m_adcount_goout, 3);
    // The login flag is not taken over from the record, though it was stored as true.
    EXPECT_FALSE(account.m_lastgooglelogin);
    EXPECT_EQ(account.mapstars, (std::vector<StageStar>{{1, 3}, {2, 2}}));
    // The stored banks replace the sums the stars made.
    EXPECT_EQ(account.m_currentstarcount, 1);
    EXPECT_EQ(account.m_allstarcount, 4);
    // Unreadable dates fall back differently: this one becomes now, and the attendance bonus time
    // becomes one day earlier.
    EXPECT_EQ(account.m_noti_5_time, now);
    EXPECT_EQ(account.m_todayattendancebonustime, now.AddDays(-1));
    EXPECT_EQ(account.RankingNicknameTime, DateTime::Calendar(1900, 1, 1));
    // Row 103 was done and paid, so the account moves to row 104 with both flags cleared. Left in
    // place, the paid row would block the mission.
    EXPECT_EQ(account.Achievement_StageClear_Index, 104);
    EXPECT_FALSE(account.Achievement_StageClear_Success);
    EXPECT_FALSE(account.Achievement_StageClear_Reward);
    // The record path moves past 2108 as the snapshot path does; missions of index 0 start at their
    // first rows.
    EXPECT_EQ(account.Achievement_CollectStar_Index, 2109);
    EXPECT_EQ(account.Achievement_StageFail_Index, 1001);
    EXPECT_EQ(account.Achievement_StageContinue_Index, 3001);
    EXPECT_EQ(account.Achievement_UseItem_Index, 4001);
    // Applying a record changes memory and must not write it back.
    EXPECT_EQ(store.WriteCount(), 0);
}

// The ad counters come over unchanged, so 9 stays 9 where the record path would give 2. A paid row
// still moves on, from 108 to 109, and an index of 0 still becomes the first row of its type.
TEST_F(AccountTest, SnapshotCopyRules) {
    SaveData_Cloud snapshot;
    snapshot.adcount = 9;
    snapshot.adcount_fail = 8;
    snapshot.adcount_goout = 7;
    snapshot.Achievement_StageClear_Index = 108;
    snapshot.Achievement_StageClear_Success = true;
    snapshot.Achievement_StageClear_Reward = true;
    Account account;
    account.m_gdpr_agree = true;
    account.RewardAD_Count = 5;
    account.ApplySnapshot(snapshot, DateTime());
    EXPECT_EQ(account.m_adcount, 9);
    EXPECT_EQ(account.m_adcount_fail, 8);
    EXPECT_EQ(account.m_adcount_goout, 7);
    EXPECT_EQ(account.Achievement_StageClear_Index, 109);
    EXPECT_EQ(account.Achievement_CollectStar_Index, 2001);
    // Local-only fields stay as they are.
    EXPECT_TRUE(account.m_gdpr_agree);
    EXPECT_EQ(account.RewardAD_Count, 5);
    // A snapshot without stars leaves an empty list.
    EXPECT_EQ(account.mapstars, std::vector<StageStar>{});
}

}  // namespace
