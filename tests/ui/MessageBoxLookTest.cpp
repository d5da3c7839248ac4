// The message box as the player sees it: the dimmed screen, the box, its text and the captions of
// the buttons shown, and no missing picture. Set QELVO_SCREENS_DIR=dir to keep the picture as dir/message-box.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/TestApi.h"
#include "tests/ui/GameArtFixture.h"
#include "tests/ui/PanelFixture.h"
#include "ui/MessageBox.h"

namespace {

using namespace panel_testing;

class MessageBoxLookTest : public ::testing::Test, public PanelFixture {};

TEST_F(MessageBoxLookTest, ShowsItsTextAndTheCaptionsOfItsButtons) {
    auto canvas = render::Canvas::OpenOffscreen();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(canvas->UseCatalogue(art::GameCatalogue()));
    render::SceneRenderer renderer(*canvas, art::GameCatalogue());

    MessageBox::Show("Leave the game?", MessageBox::ButtonType::YesNoCancel, nullptr);
    ui::StepSeconds(0.5f);
    std::vector<std::string> texts;
    bool missing = false;
    canvas->SetDrawListener([&](const render::DrawCall& call) {
        if (call.kind == render::DrawCall::Kind::Text) texts.emplace_back(call.name);
        missing = missing || call.missing;
    });
    renderer.DrawFrame();

    EXPECT_FALSE(missing);
    EXPECT_EQ(texts, (std::vector<std::string>{"Leave the game?", "Yes", "No", "Cancel"}));
    if (const char* folder = std::getenv("QELVO_SCREENS_DIR")) {
        EXPECT_TRUE(canvas->SaveScreenshot((std::filesystem::path(folder) / "message-box.png").string()));
    }
}

}  // namespace
