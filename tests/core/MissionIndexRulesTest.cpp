// The mission indexes of a loaded profile: a mission of index 0 starts at its first row, and one
// left done and paid at a row after which the table grew moves on; the device record and the cloud
// snapshot follow the same rules (a record left at 108 once stayed stuck there).

#include <gtest/gtest.h>

#include "tests/core/AccountFixture.h"

namespace {

// The state of one mission: the table row it stands at, whether its goal is reached and whether
// its reward is paid.
struct Mission {
    int index;
    bool success;
    bool reward;
};

struct Case {
    const char* name;
    Mission stageClear;
    Mission collectStar;
    Mission expectedStageClear;
    Mission expectedCollectStar;
};

// A mission moves on only when it is both done and paid; the unpaid case holds each flag without
// the other, and neither is enough. Moving on adds 1 to the index and clears both flags, so 88
// becomes 89 and stops there. Being done and paid is not enough either: 50 and 2050 stay with
// their flags set, because the table did not grow after those rows.
const Case cases[] = {
    {"index 0 starts at the first rows", {0, false, false}, {0, false, false}, {1, false, false}, {2001, false, false}},
    {"done and paid at 63 / 2063", {63, true, true}, {2063, true, true}, {64, false, false}, {2064, false, false}},
    {"done and paid at 103 / 2103", {103, true, true}, {2103, true, true}, {104, false, false}, {2104, false, false}},
    {"done and paid at 108 / 2108", {108, true, true}, {2108, true, true}, {109, false, false}, {2109, false, false}},
    {"done but not paid stays", {108, true, false}, {2103, false, true}, {108, true, false}, {2103, false, true}},
    {"a row the table did not grow after stays", {50, true, true}, {2050, true, true}, {50, true, true}, {2050, true, true}},
    {"one step only", {88, true, true}, {2093, true, true}, {89, false, false}, {2094, false, false}},
};

// Takes the three values one by one because the account keeps them as separate fields; the trace
// names the mission in a failure.
void ExpectMission(const char* what, int index, bool success, bool reward, const Mission& expected) {
    SCOPED_TRACE(what);
    EXPECT_EQ(index, expected.index);
    EXPECT_EQ(success, expected.success);
    EXPECT_EQ(reward, expected.reward);
}

// A template because the device record and the cloud snapshot are different types that share these
// field names.
template <typename Source>
void Fill(Source& source, const Case& c) {
    source.Achievement_StageClear_Index = c.stageClear.index;
    source.Achievement_StageClear_Success = c.stageClear.success;
    source.Achievement_StageClear_Reward = c.stageClear.reward;
    source.Achievement_CollectStar_Index = c.collectStar.index;
    source.Achievement_CollectStar_Success = c.collectStar.success;
    source.Achievement_CollectStar_Reward = c.collectStar.reward;
}

TEST(MissionIndexRulesTest, BothSourcesMoveTheSameMissionsOn) {
    for (const Case& c : cases) {
        // Each case runs once through the snapshot and once through the record against the same
        // expected values, so a rule changed on one path alone fails here.
        for (const bool fromSnapshot : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (fromSnapshot ? " (snapshot)" : " (record)"));
            // A new account for each run, so nothing applied from one source can show up in the
            // result of the other.
            Account account;
            if (fromSnapshot) {
                SaveData_Cloud snapshot;
                Fill(snapshot, c);
                account.ApplySnapshot(snapshot, DateTime());
            } else {
                SaveData record;
                Fill(record, c);
                account.ApplyRecord(record, DateTime());
            }
            ExpectMission("StageClear", account.Achievement_StageClear_Index, account.Achievement_StageClear_Success,
                          account.Achievement_StageClear_Reward, c.expectedStageClear);
            ExpectMission("CollectStar", account.Achievement_CollectStar_Index, account.Achievement_CollectStar_Success,
                          account.Achievement_CollectStar_Reward, c.expectedCollectStar);
            // Fill does not set these three missions, so they go in with what a default-made
            // source holds and must come out at their first rows.
            EXPECT_EQ(account.Achievement_StageFail_Index, 1001);
            EXPECT_EQ(account.Achievement_StageContinue_Index, 3001);
            EXPECT_EQ(account.Achievement_UseItem_Index, 4001);
        }
    }
}

}  // namespace
