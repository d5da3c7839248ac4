/*
 * Drives the game operations of one account, from stars and missions to packages, coins and
 * labels, and checks what each one changes and how often it saves. The fixture links the account
 * to a small mission table and an event log, so a mission runs from Update through its Success
 * flag to Reward, which pays into m_myqelvo and logs an event. The base fixture supplies the store
 * and the cloud, whose counters tell a local write from a cloud send. Steps inside a test build on
 * each other: later expectations rest on the balances, indexes and counts left by earlier ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/profile/SaveDataUtility.h"
#include "tests/core/AccountFixture.h"

namespace {

// The table is declared before the account that points at it, so it is built first and destroyed
// last. Keep that order when adding members.
class AccountOperationsTest : public ProfileStoreTest {
protected:
    // Each row gives its index, the amount it pays, its mission type and the count it needs. Row 1
    // pays 10 at 1 clear and row 2 pays 20 at 3. The two mission types have separate index ranges,
    // so paying a row leads to the next index of the same type.
    AccountOperationsTest() {
        table.Add(1, 10, AchievementType::StageClear, 1);
        table.Add(2, 20, AchievementType::StageClear, 3);
        table.Add(2001, 30, AchievementType::CollectStar, 3);
        table.Add(2002, 40, AchievementType::CollectStar, 6);
        account.links.missions = &table;
        // The name arrives as a view, so the log stores its own string. The lambda holds this and
        // works for as long as the fixture lives.
        account.links.logEvent = [this](std::string_view name) { events.emplace_back(name); };
        // The missions start at the first row of their own range; an index without a row would
        // neither count nor pay.
        account.Achievement_StageClear_Index = 1;
        account.Achievement_CollectStar_Index = 2001;
        // No stored profile is loaded here, so the account is declared a first run by hand.
        account.profileSource = ProfileSource::FirstRun;
    }

    // The first argument picks the daily or the normal missions, and the type of the other group
    // is passed as None.
    void Update(AchievementType type) { account.UpdateAchievement(false, AchievementDailyType::None, type); }
    void Reward(AchievementType type) { account.RewardAchievement(false, AchievementDailyType::None, type); }
    void UpdateDaily(AchievementDailyType type) { account.UpdateAchievement(true, type, AchievementType::None); }
    void RewardDaily(AchievementDailyType type) { account.RewardAchievement(true, type, AchievementType::None); }

    FixtureMissionTable table;
    Account account;
    std::vector<std::string> events;
};

// The second argument of SetMapStarData decides whether the star mission is counted and the
// profile saved. Without it the stars and both totals change in memory and the write count stays
// put.
TEST_F(AccountOperationsTest, StarsOnlyRise) {
    StageStar first{5, 2};
    account.SetMapStarData(first, false);
    EXPECT_EQ(account.mapstars, std::vector<StageStar>{first});
    EXPECT_EQ(account.m_currentstarcount, 2);
    EXPECT_EQ(account.m_allstarcount, 2);
    EXPECT_EQ(store.WriteCount(), 0);

    account.SetMapStarData({5, 1}, true);  // fewer: nothing, not even the mission
    EXPECT_EQ(account.GetMapStarData(5)->clearstar, 2);
    EXPECT_EQ(account.m_allstarcount, 2);
    EXPECT_EQ(store.WriteCount(), 0);

    // Stage 5 rises from 2 to 3, so the totals gain the difference of 1 and not the full 3. Stage
    // 6 then adds 1, which makes 4.
    account.SetMapStarData({5, 3}, true);
    account.SetMapStarData({6, 1}, false);
    EXPECT_EQ(account.mapstars, (std::vector<StageStar>{{5, 3}, {6, 1}}));
    EXPECT_EQ(account.m_currentstarcount, 4);
    EXPECT_EQ(account.m_allstarcount, 4);
    // Counted when stage 5 rose to 3 stars, before stage 6 came in.
    EXPECT_EQ(account.Achievement_CollectStar_Count, 3);
    // Row 2001 needs 3 stars, and the count was exactly 3 at that moment.
    EXPECT_TRUE(account.Achievement_CollectStar_Success);
    EXPECT_EQ(store.WriteCount(), 1);

    // As many stars as recorded add nothing but still count the mission.
    account.Achievement_CollectStar_Count = 0;
    account.SetMapStarData({5, 3}, true);
    EXPECT_EQ(account.m_allstarcount, 4);
    EXPECT_EQ(account.Achievement_CollectStar_Count, 4);
    EXPECT_EQ(store.WriteCount(), 2);
}

// A normal mission with table rows takes its count from the account's progress, so one update can
// satisfy several rows. Reward pays the current row, moves the index on and judges the next row at
// once.
TEST_F(AccountOperationsTest, TableMissionWalksItsRowsAndStopsAtTheLast) {
    // A negative last stage counts as 0 clears, which is below the 1 that row 1 needs.
    account.lastclearstage = -1;
    Update(AchievementType::StageClear);
    EXPECT_EQ(account.Achievement_StageClear_Count, 0);
    EXPECT_FALSE(account.Achievement_StageClear_Success);

    Reward(AchievementType::StageClear);  // not done: nothing paid
    EXPECT_EQ(account.m_myqelvo, 0);

    account.lastclearstage = 4;
    Update(AchievementType::StageClear);
    EXPECT_TRUE(account.Achievement_StageClear_Success);
    EXPECT_TRUE(account.Achievement_Tab2_Value_Change());

    // Paying row 1 moves to row 2, already done since 4 clears reach its 3.
    Reward(AchievementType::StageClear);
    EXPECT_EQ(account.m_myqelvo, 10);
    EXPECT_EQ(account.Achievement_StageClear_Index, 2);
    EXPECT_TRUE(account.Achievement_StageClear_Success);
    EXPECT_FALSE(account.Achievement_StageClear_Reward);

    // Row 2 is the last: it stays paid for good.
    Reward(AchievementType::StageClear);
    // 10 from row 1 and 20 from row 2. With no row 3 the index stays at 2, and the Reward flag
    // blocks the next payment.
    EXPECT_EQ(account.m_myqelvo, 30);
    EXPECT_EQ(account.Achievement_StageClear_Index, 2);
    EXPECT_TRUE(account.Achievement_StageClear_Reward);
    Reward(AchievementType::StageClear);
    EXPECT_EQ(account.m_myqelvo, 30);
    EXPECT_FALSE(account.Achievement_Tab2_Value_Change());
    // Four Reward calls leave two events: the one before the goal and the one after the last
    // payment log nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Achievement_Normal_StageClear", "Achievement_Normal_StageClear"}));

    // A row missing from the table neither counts nor pays.
    account.Achievement_CollectStar_Index = 9999;
    account.m_allstarcount = 50;
    Update(AchievementType::CollectStar);
    EXPECT_EQ(account.Achievement_CollectStar_Count, 0);
}

// The count starts at 0 and rises by two per fail up to 30. The sixteenth fail adds just one, so
// the expected list ends in 31 and not 32.
TEST_F(AccountOperationsTest, StageFailCountsTwoPerFailUntilItsTarget) {
    std::vector<int> counts;
    for (int fail = 0; fail < 16; ++fail) {
        Update(AchievementType::StageFail);
        counts.push_back(account.Achievement_StageFail_Count);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 31}));
    EXPECT_TRUE(account.Achievement_StageFail_Success);
    Update(AchievementType::StageFail);  // done: no more counting
    EXPECT_EQ(account.Achievement_StageFail_Count, 31);

    Reward(AchievementType::StageFail);
    EXPECT_EQ(account.m_myqelvo, 50);
    // Payment takes 30 off the 31 and carries the 1 over, which is too little to be done again.
    EXPECT_EQ(account.Achievement_StageFail_Count, 1);
    EXPECT_FALSE(account.Achievement_StageFail_Success);
    EXPECT_FALSE(account.Achievement_StageFail_Reward);
    // From the carried 1, fourteen fails lead to 29 and the fifteenth adds a single step to 30,
    // which is enough. The loop ends on the Success flag, so an update that stopped setting it
    // would hang the test.
    int fails = 0;
    while (!account.Achievement_StageFail_Success) {
        Update(AchievementType::StageFail);
        ++fails;
    }
    EXPECT_EQ(fails, 15);
    EXPECT_EQ(account.Achievement_StageFail_Count, 30);
}

// Unlike StageFail, these missions go on counting after they are done. Of 65 uses, one payment
// takes 30 and leaves 35, which is again past 30, so the mission is ready for another payment
// straight away.
TEST_F(AccountOperationsTest, RepeatMissionsCarryTheExcess) {
    for (AchievementType type : {AchievementType::StageContinue, AchievementType::UseItem}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both types share one account, so the balance is cleared to check each payment of 100 by
        // itself.
        account.m_myqelvo = 0;
        for (int use = 0; use < 65; ++use) Update(type);
        Reward(type);
        EXPECT_EQ(account.m_myqelvo, 100);
        const bool doneAgain = type == AchievementType::UseItem ? account.Achievement_UseItem_Success
                                                                : account.Achievement_StageContinue_Success;
        const int count = type == AchievementType::UseItem ? account.Achievement_UseItem_Count
                                                           : account.Achievement_StageContinue_Count;
        EXPECT_EQ(count, 35);
        EXPECT_TRUE(doneAgain);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"Achievement_Normal_StageContinue", "Achievement_Normal_UseItem"}));
}

TEST_F(AccountOperationsTest, DailyMissionsAndAllClear) {
    struct Case {
        AchievementDailyType type;
        int starts;
        // A reference to the account's own flag, so the checks in the loop see it change. A plain
        // bool would keep the value from when the table of cases was built.
        const bool& success;
    };
    const Case cases[] = {
        {AchievementDailyType::StageStart, 10, account.Achievement_Daily_StageStart_Success},
        {AchievementDailyType::ClassicStart, 1, account.Achievement_Daily_ClassicStart_Success},
        {AchievementDailyType::Ball100Start, 1, account.Achievement_Daily_Ball100Start_Success},
        {AchievementDailyType::WatchAD, 5, account.Achievement_Daily_WatchAD_Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Stops one short of the goal to prove the flag is still down. A mission that needs 1
        // start skips this loop and is checked in its initial state.
        for (int start = 1; start < c.starts; ++start) UpdateDaily(c.type);
        EXPECT_FALSE(c.success);
        UpdateDaily(c.type);
        EXPECT_TRUE(c.success);
        EXPECT_TRUE(account.Achievement_Tab1_Value_Change());
        RewardDaily(c.type);
        RewardDaily(c.type);  // paid once
    }
    // The four missions pay 80 together; a second payment for any of them would show here and as
    // an extra event below.
    EXPECT_EQ(account.m_myqelvo, 80);
    EXPECT_EQ(account.Achievement_Daily_AllClear_Count, 4);
    EXPECT_TRUE(account.Achievement_Daily_AllClear_Success);
    RewardDaily(AchievementDailyType::DailyAllClear);
    // The all-clear mission adds 200 to the 80. Nothing done is left unpaid after it, so the tab
    // no longer signals a change.
    EXPECT_EQ(account.m_myqelvo, 280);
    EXPECT_FALSE(account.Achievement_Tab1_Value_Change());
    EXPECT_EQ(events, (std::vector<std::string>{"Achievement_Daily_StageStart", "Achievement_Daily_ClassicStart",
                                                "Achievement_Daily_Ball100Start", "Achievement_Daily_WatchAD",
                                                "Achievement_Daily_DailyAllClear"}));
}

// A kind that is not on sale, such as 5 or -1, grants nothing and sets no flag, yet it still
// writes the record and sends the snapshot once.
TEST_F(AccountOperationsTest, Packages) {
    struct Case {
        int kind;
        int carats;
        int boosters;
        bool limited;
        bool refresh;
    };
    const Case cases[] = {
        {0, 5000, 15, false, true},
        {1, 12000, 35, false, true},
        {2, 1100, 5, true, true},
        {5, 0, 0, false, false},
        {-1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new account per case, so the expected amounts are full balances and not sums over the
        // cases.
        Account fresh;
        fresh.profileSource = ProfileSource::FirstRun;
        const int writes = store.WriteCount();
        const int sends = cloud.SaveCount();
        fresh.IncreasePackage(c.kind);
        EXPECT_EQ(fresh.m_myqelvo, c.carats);
        EXPECT_EQ(fresh.m_mythunderballcount, c.boosters);
        EXPECT_EQ(fresh.m_myplusballcount, c.boosters);
        EXPECT_EQ(fresh.m_startpackbuy, c.limited);
        EXPECT_EQ(fresh.m_shopbuyqelvo, c.refresh);
        EXPECT_EQ(store.WriteCount(), writes + 1);
        EXPECT_EQ(cloud.SaveCount(), sends + 1);
    }
}

// Pins the cost of each operation: one local write, even when nothing is counted or paid, and a
// cloud send just for coins, packages and SaveGoogleData. An operation that calls another saving
// one inside must not save twice; SetMapStarData, which also counts the star mission, is the case
// to watch.
TEST_F(AccountOperationsTest, EveryOperationSavesExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void()> operation;
        int cloudSends;
    };
    const Case cases[] = {
        {"IncreaseCoin", [&] { account.IncreaseCoin(5); }, 1},
        {"IncreasePackage", [&] { account.IncreasePackage(0); }, 1},
        {"SaveGoogleData", [&] { account.SaveGoogleData(); }, 1},
        {"UpdateAchievement daily", [&] { UpdateDaily(AchievementDailyType::WatchAD); }, 0},
        {"UpdateAchievement none", [&] { Update(AchievementType::None); }, 0},
        {"UpdateAchievement StageClear", [&] { Update(AchievementType::StageClear); }, 0},
        {"RewardAchievement not done", [&] { Reward(AchievementType::UseItem); }, 0},
        {"RewardAchievement daily", [&] { RewardDaily(AchievementDailyType::StageStart); }, 0},
        {"SetMapStarData counting stars", [&] { account.SetMapStarData({40, 1}, true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters run on through all cases, so each case is measured as a difference from
        // here.
        const int writes = store.WriteCount();
        const int sends = cloud.SaveCount();
        c.operation();
        EXPECT_EQ(store.WriteCount(), writes + 1);
        EXPECT_EQ(cloud.SaveCount(), sends + c.cloudSends);
    }
    // The cases share one account: 5 coins and the 5000 of package 0. Both refused rewards added
    // nothing.
    EXPECT_EQ(account.m_myqelvo, 5005);
    EXPECT_TRUE(account.m_shopbuyqelvo);
}

// Names are English until a language is linked. KR has its own names, a language without names
// such as JP falls back to English, and a number without a product gives an empty text.
TEST_F(AccountOperationsTest, ProductNamesAndLabels) {
    EXPECT_EQ(account.GetProductName(1), "300 Carat");
    EXPECT_EQ(account.GetProductName(11), "One-Time Limited Package");
    EXPECT_EQ(account.GetProductName(8), "");
    EXPECT_EQ(account.GetProductName(0), "");
    account.links.currentLanguage = [] { return std::string("KR"); };
    EXPECT_EQ(account.GetProductName(7), "광고 제거");
    EXPECT_EQ(account.GetProductName(10), "스폐셜 패키지");
    account.links.currentLanguage = [] { return std::string("JP"); };
    EXPECT_EQ(account.GetProductName(9), "Normal Package");

    // The stub returns the key in brackets, so each label shows which key it asked for. The keys
    // are matched by exact spelling, capital in Carat included.
    account.links.localize = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    account.Set_LocalLize();
    EXPECT_EQ(account.score_label_stage_key, "<stage>");
    EXPECT_EQ(account.score_label_goversave_key, "<goversave>");
    EXPECT_EQ(account.score_label_carat_key, "<Carat>");
}

}  // namespace
