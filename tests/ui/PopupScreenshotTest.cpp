// Every popup drawn by the real renderer over a piece of board, as the player sees it once it has
// opened: no picture it names is missing from the game's art, and a screenshot of each is written
// to QELVO_SCREENS_DIR (docs/screens/ is made so), else to screenshots/popups/ under the test's
// working folder, for people to look at.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "ui/popups/GameExitPanel.h"
#include "ui/popups/GamePopupCloudPanel.h"
#include "ui/popups/GamePopupPanel.h"
#include "ui/popups/GamePopupPurchasePanel.h"
#include "ui/popups/GameReviewPanel.h"
#include "ui/popups/LoadingPanel.h"
#include "ui/popups/LoadingVer2Panel.h"
#include "ui/popups/RewardObj.h"
#include "tests/ui/GameArtFixture.h"
#include "tests/ui/PopupFixture.h"

namespace {

// Adds an offscreen canvas and a renderer to the popup world. The canvas reports its draw calls to
// a listener, which gathers the names drawn without art, and Shoot judges one popup at a time by
// that list.
class PopupScreenshotTest : public PopupTest {
protected:
    void SetUp() override {
        canvas = render::Canvas::OpenOffscreen();
        // A fatal failure in SetUp keeps the test body from running, so Shoot can use canvas and
        // renderer without checking them.
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->UseCatalogue(art::GameCatalogue()));
        renderer = std::make_unique<render::SceneRenderer>(*canvas, art::GameCatalogue());
        canvas->SetDrawListener([this](const render::DrawCall& call) {
            if (call.missing) missing.emplace_back(call.name);
        });
        // The base constructor has already built the UI root, and this second Build hangs the
        // board under it.
        world.Build([] {
            engine::Object* board = engine::CreateObject("Board", engine::FindObject("UI Root"));
            board->AddComponent<ui::Panel>();
            board->AddComponent<ui::Sprite>()->SetSpriteName("board_bg");
            board->GetComponent<ui::Sprite>()->SetSize(720, 1280);
            for (int brick = 0; brick < 18; ++brick) {
                engine::Object* piece = engine::CreateObject("Brick", board);
                // Six bricks to a row, three rows: brick 7 is column 1 of row 1, at x = -300 + 120
                // = -180 and y = 300 - 160 = 140. Its picture is brick_8, and brick 8 starts again
                // at brick_1.
                piece->SetLocalPosition({-300.0f + (brick % 6) * 120.0f, 300.0f - (brick / 6) * 160.0f, 0.0f});
                auto* sprite = piece->AddComponent<ui::Sprite>();
                sprite->SetSpriteName("brick_" + std::to_string(brick % 8 + 1));
                sprite->SetSize(100, 100);
                sprite->SetDepth(1);
            }
        });
        Account::Instance()->score_label_stage_key = "Stage";
        Account::Instance()->score_label_carat_key = "Carat";
    }

    void Shoot(const std::string& name, const std::function<engine::Component*()>& open) {
        engine::Component* popup = open();
        ASSERT_NE(popup, nullptr) << name;
        // The frames let the opening play out, so the picture shows the popup at rest.
        world.RunFrames(90);
        // Cleared right before the draw, so that a name gathered for an earlier popup does not
        // count against this one.
        missing.clear();
        renderer->DrawFrame();
        // The message is built only when the expectation fails, so front() is not reached with an
        // empty list.
        EXPECT_TRUE(missing.empty()) << name << " draws the placeholder for " << missing.front();
        const char* screens = std::getenv("QELVO_SCREENS_DIR");
        const std::filesystem::path folder =
            screens != nullptr ? std::filesystem::path(screens) : std::filesystem::current_path() / "screenshots" / "popups";
        // An existing folder is no error here, so every shot can ask for it.
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(canvas->SaveScreenshot((folder / (name + ".png")).string())) << name;
        // Hidden again, or this popup would also stand in the pictures of those that follow.
        popup->GetObject()->SetActive(false);
    }

    std::unique_ptr<render::Canvas> canvas;
    // The renderer is built on a reference to the canvas; declared after it, it is destroyed
    // first.
    std::unique_ptr<render::SceneRenderer> renderer;
    std::vector<std::string> missing;
};

// Each function runs inside Shoot, so a popup is created only after the one before it was hidden.
// Popups whose content comes from their opener get sample values through Open; the others are
// drawn as Make leaves them.
TEST_F(PopupScreenshotTest, EveryPopupIsDrawnWithTheGamesArt) {
    Shoot("loading", [this] { return Make<LoadingPanel>(); });
    Shoot("loading_ver2", [this] { return Make<LoadingVer2Panel>(); });
    Shoot("Panel_GameExit", [this] { return Make<GameExitPanel>(); });
    Shoot("Panel_popup", [this] {
        GamePopupPanel* popup = Make<GamePopupPanel>();
        popup->Open(9);
        return popup;
    });
    Shoot("Panel_popup_Cloud", [this] {
        GamePopupCloudPanel* popup = Make<GamePopupCloudPanel>();
        popup->Open(GamePopupCloudPanel::kSaveValue, 240, 1500);
        return popup;
    });
    Shoot("Panel_review", [this] { return Make<GameReviewPanel>(); });
    Shoot("Panel_popup_Purchase", [this] {
        GamePopupPurchasePanel* popup = Make<GamePopupPurchasePanel>();
        popup->Open(GamePopupPurchasePanel::kPurchased, "1200 Carat");
        return popup;
    });
    Shoot("RewardObj", [this] {
        RewardObj* popup = Make<RewardObj>();
        popup->Open("30", true, 1, "150");
        return popup;
    });
}

}  // namespace
