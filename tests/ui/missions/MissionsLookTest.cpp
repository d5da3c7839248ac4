// Both tabs drawn by the real renderer over the game with a mix of row states (claimable, claimed,
// in progress, empty): no picture they name is missing from the game's art. With
// QELVO_SCREENS_DIR set, each is written there as Panel_dailymission-<tab>.png.

#include "tests/ui/missions/MissionsFixture.h"

namespace {

TEST_F(MissionsTest, BothTabsAreDrawnWithTheGamesArt) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    account->Achievement_Daily_AllClear_Count = 1;
    account->Achievement_Daily_StageStart_Count = 6;
    account->Achievement_Daily_ClassicStart_Count = 1;
    account->Achievement_Daily_ClassicStart_Success = true;
    account->Achievement_Daily_ClassicStart_Reward = true;
    account->Achievement_Daily_Ball100Start_Count = 1;
    account->Achievement_Daily_Ball100Start_Success = true;
    account->Achievement_Daily_WatchAD_Count = 2;
    account->Achievement_StageClear_Index = 2;
    account->Achievement_StageClear_Count = 20;
    account->Achievement_StageClear_Success = true;
    account->Achievement_StageFail_Count = 11;
    account->Achievement_CollectStar_Index = 2002;
    account->Achievement_CollectStar_Count = 64;
    account->Achievement_CollectStar_Success = true;
    account->Achievement_CollectStar_Reward = true;
    account->Achievement_StageContinue_Count = 4;

    const struct {
        int tab;
        const char* name;
    } tabs[] = {{1, "Panel_dailymission-daily"}, {2, "Panel_dailymission-achievements"}};
    for (const auto& tab : tabs) {
        OpenPanel(tab.tab);
        ui::StepFrames(30);
        camera.Shoot(tab.name);
        panel->PanelClose();
    }
}

}  // namespace
