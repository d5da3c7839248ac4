// The first-run profile: every kept field takes its first-run value (or is left where a first run
// leaves it), the flag comes from the device language and the day state counts an attendance.

#include <gtest/gtest.h>

#include "core/profile/SaveDataUtility.h"
#include "core/tables/FlagTable.h"
#include "tests/core/AccountFixture.h"

namespace {

class ProfileFirstRunTest : public ProfileStoreTest {};

// Starts from an account full of other values, so a field the first run forgets to set keeps its
// old value and fails, which a freshly made account could hide.
TEST_F(ProfileFirstRunTest, AFirstRunGetsItsOwnValuesOverWhateverTheProfileHeld) {
    const DateTime now = DateTime::FromParts(2024, 5, 6, 7, 8, 9, DateTimeKind::Local).value();
    // `held` holds what `account` held before the first run.
    Account held;
    // Both accounts are filled by the same helper, so `held` can serve as the reference for the
    // fields a first run must leave alone.
    FillDistinct(held);
    Account account;
    FillDistinct(account);
    // Set after the fill, which might otherwise replace it, and before ApplyFirstRun, which takes
    // the flag from it.
    account.DeviceLanguage = "KR";
    std::vector<DateTime> attendances;
    // Records the times handed to the day state instead of counting them, so the call itself can
    // be checked below.
    account.links.setAttendance = [&](DateTime time) { attendances.push_back(time); };

    account.ApplyFirstRun(now);

    EXPECT_EQ(account.profileSource, ProfileSource::FirstRun);
    EXPECT_EQ(account.m_myqelvo, 0);
    EXPECT_EQ(account.m_myplusballcount, 0);
    EXPECT_EQ(account.m_mythunderballcount, 0);
    EXPECT_EQ(account.m_currentstarcount, 0);
    EXPECT_EQ(account.m_allstarcount, 0);
    EXPECT_EQ(account.m_adcount, 2);
    EXPECT_EQ(account.m_adcount_fail, 3);
    EXPECT_EQ(account.m_adcount_goout, 3);
    EXPECT_EQ(account.m_adcount_new, 3);
    EXPECT_EQ(account.m_adcount_new_mode, 3);
    EXPECT_EQ(account.m_adcount_pretry, 3);
    // The number and the switches must agree: 2 is in use, so m_shop_millile_2 is on while 1 and
    // 55 are off.
    EXPECT_EQ(account.m_use_millile, 2);
    EXPECT_TRUE(account.m_shop_millile_2);
    EXPECT_FALSE(account.m_shop_millile_1);
    EXPECT_FALSE(account.m_shop_millile_55);
    EXPECT_TRUE(account.m_firstAttendance);
    EXPECT_TRUE(account.m_state_brickpass_possible);
    EXPECT_FALSE(account.m_adfreebuy);
    EXPECT_EQ(account.m_playtime, 0.0f);
    EXPECT_EQ(account.m_userid, "");
    EXPECT_EQ(account.RankingNickname, "");
    EXPECT_TRUE(account.purchasingList.empty());
    EXPECT_EQ(account.RewardAD_Count, 0);
    EXPECT_FALSE(account.m_gdpr_agree_new);
    EXPECT_FALSE(account.m_notipush_on13);
    EXPECT_EQ(account.m_noti_13, 0);
    EXPECT_EQ(account.m_noti_1_time, now);
    EXPECT_EQ(account.m_noti_13_time, now);
    // Exactly one day before the first run: 07:08:09 on 5 May for a run at 07:08:09 on 6 May.
    EXPECT_EQ(account.m_todayattendancebonustime, now.AddDays(-1));
    EXPECT_FALSE(account.Achievement_Daily_WatchAD_Success);
    EXPECT_EQ(account.Achievement_Daily_WatchAD_Count, 0);
    // The five missions start at rows 1, 1001, 2001, 3001 and 4001, the same first rows an index
    // of 0 or an unset mission gets when a stored profile is loaded.
    EXPECT_EQ(account.Achievement_StageClear_Index, 1);
    EXPECT_EQ(account.Achievement_StageFail_Index, 1001);
    EXPECT_EQ(account.Achievement_CollectStar_Index, 2001);
    EXPECT_EQ(account.Achievement_StageContinue_Index, 3001);
    EXPECT_EQ(account.Achievement_UseItem_Index, 4001);
    EXPECT_FALSE(account.Achievement_UseItem_Reward);
    EXPECT_EQ(account.RankingFlag, FlagTable::FindFlag("KR"));
    // Needed beside the line above: if KR were unknown, both sides there would be noFlag and still
    // be equal.
    EXPECT_NE(account.RankingFlag, FlagTable::noFlag);
    // Comparing the whole vector checks the number of calls too: one attendance, at the time of
    // the first run.
    EXPECT_EQ(attendances, std::vector<DateTime>{now});

    // What a first run leaves: the stars, the cleared stage, the languages, the nickname time, the
    // device's consent and banner clicks, and whether the player is signed in.
    EXPECT_EQ(account.mapstars, held.mapstars);
    EXPECT_EQ(account.lastclearstage, held.lastclearstage);
    EXPECT_EQ(account.m_LastLanguage, held.m_LastLanguage);
    EXPECT_EQ(account.m_Language_device, held.m_Language_device);
    EXPECT_EQ(account.RankingNicknameTime, held.RankingNicknameTime);
    EXPECT_EQ(account.m_gdpr_agree, held.m_gdpr_agree);
    EXPECT_EQ(account.m_lobby_banner_click, held.m_lobby_banner_click);
    EXPECT_EQ(account.m_lastgooglelogin, held.m_lastgooglelogin);
}

// Sends the new profile through the store and back, so a first-run value that the record does not
// carry is noticed.
TEST_F(ProfileFirstRunTest, AFreshFirstRunProfileSavesAndComesBackAsItWas) {
    const DateTime now = DateTime::FromParts(2024, 5, 6, 7, 8, 9, DateTimeKind::Local).value();
    Account account;
    account.ApplyFirstRun(now);
    // Save is accepted because ApplyFirstRun has set the profile source; without a source the save
    // would be refused.
    ASSERT_TRUE(SaveDataUtility::Save(account));
    const SaveDataUtility::LoadResult stored = SaveDataUtility::Load(SaveDataUtility::SaveDataKey);
    ASSERT_EQ(stored.status, SaveDataUtility::LoadStatus::Ok);
    // The record's use_millile_1 carries the account's m_use_millile, so the 2 belongs here
    // despite the different name.
    EXPECT_EQ(stored.record.use_millile_1, 2);
    EXPECT_TRUE(stored.record.shop_millile_2);
    EXPECT_TRUE(stored.record.firstAttendance);
    EXPECT_EQ(stored.record.Achievement_UseItem_Index, 4001);
    // The record keeps this time as text, so it is compared with the text form of `now`.
    EXPECT_EQ(stored.record.noti_7_time, now.ToDateText());
}

}  // namespace
