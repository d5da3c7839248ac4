// How the lobby looks: a returning player's lobby, a fresh player's with the hint finger, and the
// continue popup of a kept stage over it. Each picture is checked for missing art and, with
// QELVO_SCREENS_DIR set, written there (docs/screens/ is made so).

#include "core/stages/SaveData_Stage.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/lobby/LobbyFixture.h"

namespace {

TEST_F(LobbyTest, TheLobbyDrawsWithEveryPicture) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    Account& account = Profile();
    account.Last_ClearStageNum(11);
    account.CurrentStarCount(27);
    account.MyQelvo(1250);
    ASSERT_NE(OpenedLobby(), nullptr);
    camera.Shoot("Title-lobby");

    account.Last_ClearStageNum(0);
    account.CurrentStarCount(0);
    account.MyQelvo(300);
    ASSERT_NE(OpenedLobby(), nullptr);
    camera.Shoot("Title-fresh");

    Save_Stage kept;
    kept.stagenum = 12;
    ASSERT_TRUE(SaveData_Stage::Save_Stage(SaveData_Stage::Key, &kept));
    AdMgr::Instance()->LoadData_stage();
    account.Last_ClearStageNum(11);
    account.MyQelvo(1250);
    ASSERT_NE(OpenedLobby(), nullptr);
    world.RunFrames(12);  // the popup grows in
    camera.Shoot("Panel_popup_Continue");
}

}  // namespace
