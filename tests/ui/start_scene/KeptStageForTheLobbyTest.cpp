// A stage left unfinished (the app closed in the middle of it) is read when the start scene leaves
// for the lobby, so that the lobby can offer to continue it.

#include <gtest/gtest.h>

#include "core/profile/Account.h"
#include "core/stages/SaveData_Stage.h"
#include "tests/ui/start_scene/StartSceneFixture.h"

namespace {

TEST(KeptStageForTheLobbyTest, TheStartReadsTheKeptStageOnItsWayToTheLobby) {
    testsupport::StartRun run;
    run.StoreReturningPlayer();
    Save_Stage kept;
    kept.stagenum = 7;
    kept.stage_score = 450;
    ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &kept));

    run.LoadStart();
    run.RunUntilLeft();
    ASSERT_EQ(run.Loads("Title"), 1);
    const Account* account = Account::Instance();
    EXPECT_TRUE(account->m_loadstage_success);
    ASSERT_NE(account->m_loadstage_data, nullptr);
    EXPECT_EQ(*account->m_loadstage_data, kept);
}

}  // namespace
