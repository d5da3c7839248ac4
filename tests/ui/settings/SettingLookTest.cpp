// The settings, with the picker of the 18 languages, drawn by the real renderer over the lobby in
// English, Korean, Arabic and Russian: no picture they name is missing from the game's art. With
// QELVO_SCREENS_DIR set, each is written there as Panel_Setting.png, Panel_Setting-KR.png,
// Panel_Setting-AR.png and Panel_Setting-RU.png.

#include "tests/ui/settings/SettingFixture.h"
#include "ui/settings/LanguageChoice.h"

namespace {

TEST_F(SettingTest, TheSettingsAreDrawnWithTheGamesArtInEachScript) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    account->UserID("QV-20481");
    GameSettingPanel* panel = OpenPanel();
    const struct {
        const char* language;
        const char* name;
    } shots[] = {{"US", "Panel_Setting"}, {"KR", "Panel_Setting-KR"}, {"AR", "Panel_Setting-AR"}, {"RU", "Panel_Setting-RU"}};
    for (const auto& shot : shots) {
        ASSERT_TRUE(LanguageChoice::Choose(shot.language));
        panel->Close();
        panel->Open();
        ui::StepFrames(30);
        camera.Shoot(shot.name);
    }
}

}  // namespace
