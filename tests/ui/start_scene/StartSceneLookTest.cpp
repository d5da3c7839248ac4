// How the start scene looks: the logo while the start-up runs and the terms popup a Korean player
// answers (the lobby's pictures are tests/ui/lobby's). Each picture is checked for missing art and,
// with QELVO_SCREENS_DIR set, written there (docs/screens/ is made so).

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/ScreenCamera.h"
#include "tests/ui/start_scene/StartSceneFixture.h"

namespace {

using testsupport::StartRun;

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

}  // namespace
