#pragma once
// What the screens' look tests share: the game's backdrop (the board with rows of bricks) under a UI
// root, and a camera that draws the frame offscreen with the game's art, fails the test for every
// sprite drawn as a placeholder, and writes the picture to QELVO_SCREENS_DIR when it is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "tests/ui/GameArtFixture.h"

namespace testsupport {

// A scene's "UI Root" with the board and `bricks` bricks, six to a row from `top` down by `rowStep`.
inline void BuildBoardBackdrop(int bricks, float top, float rowStep) {
    engine::Object* root = engine::CreateObject("UI Root");
    root->AddComponent<ui::UIRoot>();
    engine::Object* board = engine::CreateObject("Board", root);
    board->AddComponent<ui::Panel>();
    board->AddComponent<ui::Sprite>()->SetSpriteName("board_bg");
    board->GetComponent<ui::Sprite>()->SetSize(720, 1280);
    for (int brick = 0; brick < bricks; ++brick) {
        engine::Object* piece = engine::CreateObject("Brick", board);
        piece->SetLocalPosition({-300.0f + (brick % 6) * 120.0f, top - (brick / 6) * rowStep, 0.0f});
        auto* sprite = piece->AddComponent<ui::Sprite>();
        sprite->SetSpriteName("brick_" + std::to_string(brick % 8 + 1));
        sprite->SetSize(100, 100);
        sprite->SetDepth(1);
    }
}

class ScreenCamera {
public:
    ScreenCamera() : canvas(render::Canvas::OpenOffscreen()) {
        if (canvas == nullptr || !canvas->UseCatalogue(art::GameCatalogue())) return;
        renderer = std::make_unique<render::SceneRenderer>(*canvas, art::GameCatalogue());
        canvas->SetDrawListener([this](const render::DrawCall& call) {
            if (call.missing) missing.emplace_back(call.name);
        });
    }
    ~ScreenCamera() {
        if (canvas != nullptr) canvas->SetDrawListener(nullptr);
    }
    ScreenCamera(const ScreenCamera&) = delete;
    ScreenCamera& operator=(const ScreenCamera&) = delete;

    bool Ready() const { return renderer != nullptr; }

    void Shoot(const std::string& name) {
        missing.clear();
        renderer->DrawFrame();
        EXPECT_TRUE(missing.empty()) << name << " draws the placeholder for " << missing.front();
        const char* screens = std::getenv("QELVO_SCREENS_DIR");
        if (screens == nullptr) return;
        std::filesystem::create_directories(screens);
        EXPECT_TRUE(canvas->SaveScreenshot((std::filesystem::path(screens) / (name + ".png")).string())) << name;
    }

private:
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SceneRenderer> renderer;
    std::vector<std::string> missing;
};

}  // namespace testsupport
