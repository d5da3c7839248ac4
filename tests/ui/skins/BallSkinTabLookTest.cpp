// The balls tab drawn by the real renderer on a shop card: every picture it names is in the game's
// art, and each ball is drawn with the sprite the game's balls wear for its code. A screenshot is
// written to QELVO_SCREENS_DIR/Panel_Shop-balls-tab.png (docs/screens/ is made so), else to
// screenshots/ under the test's working folder.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ball/Ball.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/text/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "tests/ui/GameArtFixture.h"
#include "tests/ui/skins/BallSkinTabFixture.h"

namespace {

class BallSkinTabLookTest : public BallSkinTabTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        canvas = render::Canvas::OpenOffscreen();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->UseCatalogue(art::GameCatalogue()));
        renderer = std::make_unique<render::SceneRenderer>(*canvas, art::GameCatalogue());
        canvas->SetDrawListener([this](const render::DrawCall& call) {
            drawn.emplace(call.name);
            if (call.missing) missing.emplace(call.name);
        });
    }
    void TearDown() override {
        canvas->SetDrawListener(nullptr);
        renderer.reset();
        text::SetCurrentLocalization(nullptr);
    }

    // The shop's cream card behind the page, as the shop lays its balls page on it.
    void PutCardBehind() {
        engine::Object* card = engine::CreateObject("Card", page->Parent());
        card->AddComponent<ui::Panel>()->SetDepth(0);
        auto* face = card->AddComponent<ui::Sprite>();
        face->SetSpriteName("panel_popup");
        face->SetType(ui::SpriteType::Sliced);
        face->SetSize(680.0f, 900.0f);
        page->AddComponent<ui::Panel>()->SetDepth(1);
    }

    text::Localization texts;
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SceneRenderer> renderer;
    std::set<std::string> drawn;
    std::set<std::string> missing;
};

TEST_F(BallSkinTabLookTest, TheTabIsDrawnWithTheGamesArtAndEachBallWithItsOwnSprite) {
    Profile(1200, {2, 13, 31, 44}, 31);
    PutCardBehind();
    ShowTab();
    Press(13);  // chosen a moment ago: its button has popped and come to rest
    world.RunFrames(60);

    renderer->DrawFrame();
    EXPECT_TRUE(missing.empty()) << "drawn as a placeholder: " << *missing.begin();
    for (const BallSkin& skin : BallSkin::All()) {
        EXPECT_TRUE(drawn.count(Ball::SpriteNameOf(skin.code, 1)) == 1) << skin.code;
    }
    for (const char* mark : {"shop_ball_price", "shop_ball_owned", "shop_ball_use", "shop_ball_use_tag"}) {
        EXPECT_TRUE(drawn.count(mark) == 1) << mark;
    }
    const char* screens = std::getenv("QELVO_SCREENS_DIR");
    const std::filesystem::path folder =
        screens != nullptr ? std::filesystem::path(screens) : std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(canvas->SaveScreenshot((folder / "Panel_Shop-balls-tab.png").string()));
}

}  // namespace
