// The ranking's small popups as the player sees them over the lobby: the nickname popup empty and
// with a name typed, the flag picker and the warning toast. Each picture is checked for missing art
// and, with QELVO_SCREENS_DIR set, written there (docs/screens/ is made so).

#include <memory>

#include "platform/ui/InputField.h"
#include "platform/ui/Sprite.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/ranking_popups/PopupsFixture.h"
#include "ui/ranking/RankingPopups.h"
#include "ui/ranking/UIChangeFlagPanel.h"
#include "ui/ranking/UIRankCreatePopup.h"

namespace ranking::testing {
namespace {

class RankingPopupsLookTest : public PopupsFixture {
protected:
    RankingPopupsLookTest() {
        world.LoadScene("Title", [] { testsupport::BuildBoardBackdrop(18, 300.0f, 160.0f); });
        camera = std::make_unique<testsupport::ScreenCamera>();
    }
    std::unique_ptr<testsupport::ScreenCamera> camera;
};

TEST_F(RankingPopupsLookTest, ThePopupsAreDrawnWithTheGamesArt) {
    ASSERT_TRUE(camera->Ready());
    account()->RankingFlag = 42;
    ranking_popups::OpenCreateNickname([](MessageResult) {});
    UIRankCreatePopup* popup = UIRankCreatePopup::instance.Get();
    ASSERT_NE(popup, nullptr);
    RunFor(0.5f);
    camera->Shoot("Panel_RankCreate");
    At(popup, "inner_Background/NickNameBG_Input")->GetComponent<ui::InputField>()->SetText("Qelvo[7]");
    RunFor(0.1f);
    camera->Shoot("Panel_RankCreate-typed");

    ranking_popups::OpenFlagPicker([](MessageResult) {});
    RunFor(0.5f);
    camera->Shoot("Panel_ChangeFlag");
    UIChangeFlagPanel::instance->Close();

    // A refused name: the toast over the popup.
    ranking_popups::ShowWarning(17, "rank17");
    RunFor(0.6f);
    camera->Shoot("Warning-rank");
}

}  // namespace
}  // namespace ranking::testing
