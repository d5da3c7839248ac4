/*
 * Checks the account state that LoadData_stage leaves behind: a stage kept beforehand sets the
 * success flag, the data and the pending event flag, and none of them remain once the record is
 * cleaned. MyPayList's JSON text is pinned separately, without the fixture.
 */
#include <gtest/gtest.h>

#include "core/stages/SaveData_Stage.h"
#include "services/upkeep/MyPayList.h"
#include "tests/services/upkeep/UpkeepFixture.h"

namespace {

class StageContinueTest : public UpkeepTest {};

TEST_F(StageContinueTest, AKeptStageIsOfferedAndItsEventWaitsForAnalytics) {
    Save_Stage stage;
    stage.stagenum = 37;
    stage.stage_score = 1234;
    ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &stage));

    upkeep.LoadData_stage();

    EXPECT_TRUE(account.m_loadstage_success);
    ASSERT_NE(account.m_loadstage_data, nullptr);
    EXPECT_EQ(*account.m_loadstage_data, stage);
    EXPECT_TRUE(account.m_firebase_loadstageend_write);
}

TEST_F(StageContinueTest, NoKeptStageOffersNothing) {
    upkeep.LoadData_stage();
    // Cleaning falls between two loads on the same account, and only the state after the second is
    // checked.
    SaveData_Stage::Save_Stage_Clean();
    upkeep.LoadData_stage();
    EXPECT_FALSE(account.m_loadstage_success);
    EXPECT_EQ(account.m_loadstage_data, nullptr);
    EXPECT_FALSE(account.m_firebase_loadstageend_write);
}

TEST(MyPayListTest, IsSentAsJsonTextNamedAfterItsField) {
    EXPECT_EQ(MyPayList{}.ToJsonText(), R"({"Paylist":[]})");
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((MyPayList{{1, 7, 9}}).ToJsonText(), R"({"Paylist":[1,7,9]})");
}

}  // namespace
