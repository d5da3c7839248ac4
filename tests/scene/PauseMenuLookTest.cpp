// The pause menu's confirmation and the help pages drawn by the real renderer over the game scene:
// no picture they name is missing from the game's art. With QELVO_SCREENS_DIR set they are written
// there as Panel_GamePause-confirm.png and Panel_Help-1.png .. Panel_Help-8.png.

#include <string>

#include "platform/text/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestApi.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/ui/ScreenCamera.h"
#include "ui/GamePausePanel.h"
#include "ui/pause/GameHelpPanel.h"

namespace {

// Keeps the text table installed as the current localization for the whole life of a test, so
// labels built by the scene find their strings.
class PauseMenuLookTest : public GameSceneFixture {
protected:
    PauseMenuLookTest() {
        // EXPECT, since a fatal ASSERT returns from its function and cannot be used in a
        // constructor.
        EXPECT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
    }
    // The global holds a pointer to `texts`, which is destroyed right after this body, so it is
    // cleared first.
    ~PauseMenuLookTest() override { text::SetCurrentLocalization(nullptr); }

    text::Localization texts;
};

TEST_F(PauseMenuLookTest, TheConfirmationAndEveryHelpPageAreDrawnWithTheGamesArt) {
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    Account::Instance()->score_label_stage_key = texts.Get("stage");
    Game* game = Begin(0, 12);
    ASSERT_NE(game, nullptr);
    // Control alone is not enough: the pause button opens nothing while the no-click cover is up.
    ASSERT_TRUE(RunUntil([game] {
        return game->state == Game::State::Control && game->m_playstart_ani_state == 0 && !game->m_ingamestart &&
               !(game->noclickobj && game->noclickobj->ActiveSelf());
    }));
    ASSERT_TRUE(ui::Click("UI Root/Panel_Game/Anchor_Center/Tops/TopsAni/Button_Pause"));
    const std::string card = "UI Root/Panel_GamePause/Group_Content/Sprite_Background/";

    ASSERT_TRUE(ui::Click(card + "Button_Home"));
    ui::StepSeconds(0.6f);
    camera.Shoot("Panel_GamePause-confirm");
    // Cancelling leaves the pause card up, and its help button is pressed next.
    ASSERT_TRUE(ui::Click("UI Root/Panel_GamePause/Panel_exit/Group_Content/Sprite_Background/Button_cancel"));

    ASSERT_TRUE(ui::Click(card + "Button_Help"));
    ui::StepSeconds(0.6f);
    GameHelpPanel* help = game->gamePausePanel->GetObject()->GetComponent<GamePausePanel>()->gameHelpPanel.Get();
    ASSERT_NE(help, nullptr);
    // Pages count from 1, and the number is checked before each shot so that a picture cannot
    // carry another page's name. The arrow is also pressed on the last page, where only the click
    // itself is checked.
    for (int page = 1; page <= GameHelpPanel::kPageCount; ++page) {
        ASSERT_EQ(help->PageNumber(), page);
        camera.Shoot("Panel_Help-" + std::to_string(page));
        ASSERT_TRUE(ui::Click("UI Root/Panel_Help(Clone)/Group_Content/btn_page/arrow_right"));
        ui::StepFrames(2);
    }
}

}  // namespace
