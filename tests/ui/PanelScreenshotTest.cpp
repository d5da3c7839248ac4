// Every panel template ("Prefab/UI/...") drawn by the real renderer on a 720 x 1280 screen over the
// game's board: cloned under the UI root as the panels are opened, given time for its opening
// tweens, then checked for placeholder pictures. Set QELVO_SCREENS_DIR=docs/screens to keep each
// template as built in <dir>/templates/<template name>.png; the opened panels' pictures, with their
// texts, come from the message box's and the popups' own screenshot tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/text/Localization.h"
#include "platform/ui/GrabPass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "ui/GameClearPanel.h"
#include "ui/MessageBox.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/GameResultPanel.h"
#include "tests/ui/GameArtFixture.h"

namespace {

constexpr const char* kPanelFolder = "Prefab/UI/";
constexpr int kWidth = render::Canvas::kDesignWidth;
constexpr int kHeight = render::Canvas::kDesignHeight;
// Two seconds of frames: longer than any opening tween of a panel.
constexpr int kSettleFrames = 120;

// The result screens show a banner and have no template of their own: they are drawn from these,
// each over the frosted backdrop popups stand on.
engine::Object* StandIn(engine::Object* parent, bool cleared) {
    engine::Object* holder = engine::CreateObject("StandIn", parent);
    engine::Object* glass = engine::CreateObject("Sprite_Blur", holder);
    auto* backdrop = glass->AddComponent<ui::Sprite>();
    backdrop->SetSpriteName("white");
    backdrop->SetMaterial("Sprite");
    backdrop->SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    glass->AddComponent<ui::GrabPass>()->color = {0.55f, 0.55f, 0.6f, 1.0f};
    if (cleared) {
        GameClearPanel::Create(*holder)->Open(3, 3, true, PlayMode::Stage, 12840, 12, 0, 0, 0);
    } else {
        GameResultPanel::Create(*holder)->Open(0, 1, true);
    }
    holder->AddComponent<ui::Panel>()->SetDepth(80);  // under the banner's own panel
    return holder;
}

// The panel templates of the game, then the stand-ins for those not built yet. Each folder of
// panels registers its templates in one call; the list below is every path registered.
void RegisterPanelTemplates() {
    RegisterMessageBoxTemplate();
    RegisterPopupTemplates();
    const auto add = [](const std::string& name, bool cleared) {
        const std::string path = kPanelFolder + name;
        if (engine::Templates::Find(path) != nullptr) return;  // the real panel has taken its place
        engine::Templates::Register(path, [cleared](engine::Object* parent) { return StandIn(parent, cleared); });
    };
    add(std::string(GameClearPanel::kName), true);
    add(std::string(GameResultPanel::kName), false);
}

// A game in play behind every panel: the top bar's buttons and score, the board with a few rows of
// numbered bricks, and the ball at the launcher.
void BuildBackdrop(engine::Object* root) {
    engine::Object* scene = engine::CreateObject("Backdrop", root);
    scene->AddComponent<ui::Panel>()->SetDepth(0);
    int depth = 0;
    const auto picture = [&](const std::string& name, float x, float y, float width, float height) {
        engine::Object* object = engine::CreateObject(name, scene);
        object->SetLocalPosition({x, y, 0.0f});
        auto* sprite = object->AddComponent<ui::Sprite>();
        sprite->SetSpriteName(name);
        sprite->SetType(ui::SpriteType::Sliced);
        sprite->SetSize(width, height);
        sprite->SetDepth(depth);
        return object;
    };
    const auto words = [&](engine::Object* parent, const std::string& text, float x, float y, int size) {
        engine::Object* object = engine::CreateObject("Label", parent);
        object->SetLocalPosition({x, y, 0.0f});
        auto* label = object->AddComponent<ui::Label>();
        label->SetFontSize(size);
        label->SetSize(200.0f, static_cast<float>(size) * 1.4f);
        label->SetText(text);
        label->SetDepth(depth + 1);
    };
    picture("qelvo_ingame_btn_pause", -322.0f, 580.0f, 64.0f, 64.0f);
    picture("qelvo_ingame_btn_shop", 322.0f, 580.0f, 64.0f, 64.0f);
    words(scene, "1200", 8.0f, 558.0f, 30);
    picture("qelvo_ingame_board", 0.0f, -240.0f, 712.0f, 656.0f);
    depth = 1;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 9; ++column) {
            if ((row * 5 + column * 3) % 4 == 1) continue;
            const int tier = 1 + (row * 9 + column) % 8;
            engine::Object* brick = picture("brick_" + std::to_string(tier), -312.0f + column * 78.0f,
                                            40.0f - row * 78.0f, 70.0f, 70.0f);
            words(brick, std::to_string(tier * 7 + row), 0.0f, 0.0f, 26);
        }
    }
    picture("ball_1", 0.0f, -528.0f, 24.0f, 24.0f);
}

class PanelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The panels' texts in English, as the game shows them.
        ASSERT_TRUE(texts.LoadFile(QELVO_ASSETS_DIR "/Localization/texts.tsv"));
        text::SetCurrentLocalization(&texts);
        world->SetScreenSize(kWidth, kHeight);
        canvas = render::Canvas::OpenOffscreen(kWidth, kHeight);
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->UseCatalogue(art::GameCatalogue()));
        renderer = std::make_unique<render::SceneRenderer>(*canvas, art::GameCatalogue());
        canvas->SetDrawListener([this](const render::DrawCall& call) {
            if (call.missing) missing.insert(std::string(call.name));
            const ui::Widget* widget = renderer->WidgetBeingDrawn();
            for (const engine::Object* at = widget != nullptr ? widget->GetObject() : nullptr; at != nullptr;
                 at = at->Parent()) {
                if (at == panel) ++panelDraws;
            }
        });
    }
    void TearDown() override {
        if (canvas != nullptr) canvas->SetDrawListener(nullptr);
        renderer.reset();
        text::SetCurrentLocalization(nullptr);
    }

    text::Localization texts;
    engine::testing::TestEngine world;
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SceneRenderer> renderer;
    const engine::Object* panel = nullptr;
    std::set<std::string> missing;
    int panelDraws = 0;
};

TEST_F(PanelScreenshotTest, EveryPanelTemplateDrawsWithTheGamesArt) {
    RegisterPanelTemplates();
    const std::vector<std::string> paths = engine::Templates::PathsUnder(kPanelFolder);
    ASSERT_FALSE(paths.empty());
    const char* folder = std::getenv("QELVO_SCREENS_DIR");
    const std::filesystem::path templates = folder != nullptr ? std::filesystem::path(folder) / "templates" : "";
    if (folder != nullptr) std::filesystem::create_directories(templates);

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const engine::Template* source = engine::Templates::Find(path);
        ASSERT_NE(source, nullptr);
        engine::Object* root = nullptr;
        world.LoadScene("Screens", [&root] {
            root = engine::CreateObject("UI Root");
            root->AddComponent<ui::UIRoot>();
            BuildBackdrop(root);
        });
        ASSERT_NE(root, nullptr);
        engine::Object* opened = engine::Instantiate(*source, root);
        ASSERT_NE(opened, nullptr);
        opened->SetLocalScale({1.0f, 1.0f, 1.0f});
        opened->SetActive(true);
        world.RunFrames(kSettleFrames);

        panel = opened;
        missing.clear();
        panelDraws = 0;
        renderer->DrawFrame();
        EXPECT_TRUE(missing.empty()) << "drawn as placeholders: " << *missing.begin();
        EXPECT_GT(panelDraws, 0) << "the panel shows nothing";
        if (folder != nullptr) {
            EXPECT_TRUE(canvas->SaveScreenshot((templates / (source->name + ".png")).string()));
        }
    }
}

}  // namespace
