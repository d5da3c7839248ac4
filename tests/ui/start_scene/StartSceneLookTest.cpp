// How the start and title scenes look: the logo while the start-up runs, the terms popup a Korean
// player answers, and the title with the player's progress. Each picture is checked for missing
// art and, with QELVO_SCREENS_DIR set, written there (docs/screens/ is made so).

#include <gtest/gtest.h>

#include <string>

#include "core/profile/Account.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Label.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/start_scene/StartSceneFixture.h"
#include "ui/start/TitleScene.h"

namespace {

using testsupport::StartRun;

std::string TextAt(const std::string& path) {
    engine::Object* found = engine::FindObject(path);
    const ui::Label* label = found != nullptr ? found->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : "(nothing at " + path + ")";
}

TEST(StartSceneLookTest, TheLogoHoldsAndAKoreanPlayerSeesTheTermsPopup) {
    StartRun run;
    run.phone.locale = {"ko", "KR"};
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    run.LoadStart();
    run.RunFrames(40);
    ASSERT_NE(run.Manager(), nullptr);
    EXPECT_GE(run.Manager()->m_ci_loadstate, 1);
    camera.Shoot("start-logo");

    run.RunUntilLeft();
    ASSERT_TRUE(run.TermsShown());
    camera.Shoot("start-terms");

    // Dragging a text up scrolls it, and its thumb moves down its track.
    const std::string terms = std::string(StartScene::kTermsPath) + "terms/";
    engine::Object* termsThumb = engine::FindObject(terms + "Scroll/thumb");
    ASSERT_NE(termsThumb, nullptr);
    ASSERT_TRUE(ui::Drag(terms + "TextBox", {0.0f, 120.0f}));
    ui::StepFrames(30);
    EXPECT_LT(termsThumb->LocalPosition().y, -64.0f);
    EXPECT_GE(termsThumb->LocalPosition().y, -320.0f);
    camera.Shoot("start-terms-scrolled");
    run.Manager()->OnTermsDefault();
    run.Manager()->Scroll_Term(0.5f);
    engine::Object* thumb = engine::FindObject(std::string(StartScene::kTermsPath) + "terms/Scroll/thumb");
    ASSERT_NE(thumb, nullptr);
    EXPECT_FLOAT_EQ(thumb->LocalPosition().y, -192.0f);
    camera.Shoot("start-terms-ticked");
}

TEST(StartSceneLookTest, TheScrollThumbFollowsTheBarsValueWithinItsTrack) {
    struct Case {
        float value;
        float y;
    };
    for (const Case row : {Case{-0.5f, -64.0f}, Case{0.0f, -64.0f}, Case{0.25f, -128.0f}, Case{1.0f, -320.0f},
                           Case{3.0f, -320.0f}}) {
        EXPECT_FLOAT_EQ(StartManager::ThumbY(row.value), row.y) << row.value;
    }
}

TEST(StartSceneLookTest, TheTitleShowsTheProgressAndPlaysTheNextStage) {
    StartRun run;
    testsupport::ScreenCamera camera;
    ASSERT_TRUE(camera.Ready());
    Account* account = Account::Instance();
    account->Last_ClearStageNum(11);
    account->CurrentStarCount(27);
    account->MyQelvo(1250);
    run.world->RegisterScene(std::string(TitleScene::kName), [] { TitleScene::Build(); });
    engine::Scenes::LoadScene(std::string(TitleScene::kName));
    run.RunFrames(2);
    EXPECT_EQ(TextAt("UI Root/Content/Progress/Label_Stage"), "Stage 12");
    EXPECT_EQ(TextAt("UI Root/Content/Progress/Stars/Label"), "27");
    EXPECT_EQ(TextAt("UI Root/Content/Progress/Carats/Label"), "1250");
    camera.Shoot("title");

    // Past the last stage there is, the title offers the last one.
    account->Last_ClearStageNum(40);
    EXPECT_EQ(TitleScene::NextStage(), 40);
    account->Last_ClearStageNum(11);

    engine::FindObject("UI Root")->GetComponent<TitleScene>()->OnClickPlay();
    run.RunFrames(1);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Game");
    EXPECT_EQ(account->Select_StageNum(), 12);
    EXPECT_EQ(account->GameMode(), 0);
    EXPECT_EQ(run.Loads("Game"), 1);
}

}  // namespace
