/*
 * Builds a picture of a stage in the UI tree with no game rules behind it. RegisterDemoScenes ties
 * two scene names to builders, and each builder runs BuildDemoScene, which makes a UI root and
 * hangs four groups under it: board, walls, top bar and bottom bar. Every group has its own panel,
 * and its sprites and labels come from AddSprite and AddLabel, placed relative to their parent
 * object. Random rolls fill the board's cells with bricks and items, while everything else has a
 * fixed place.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Scenes.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace app {
namespace {

// The board spans x from -351 to 351 and y from -420 to 500, so it is 920 high with its middle at
// y = 40. The clip region, the background, the walls and the brick grid are worked out from these
// three, so a change here moves them together.
constexpr float kBoardWidth = 702.0f;
constexpr float kBoardTop = 500.0f;
constexpr float kBoardBottom = -420.0f;
// 16 above the board's bottom edge: the launcher ball, 26 across, reaches down to -417 and so
// stays inside the clip region.
constexpr float kLauncherY = -404.0f;

// The position is local to `parent`: the pause button at (300, 0) in the top bar, itself at y =
// 580, lands at (300, 580) under the root. Callers reach the new object through the returned
// sprite's GetObject() to add a collider, a rotation or a child.
ui::Sprite* AddSprite(engine::Object* parent, const std::string& name, const std::string& spriteName, float x, float y,
                      float width, float height, int depth) {
    engine::Object* object = engine::CreateObject(name, parent);
    object->SetLocalPosition({x, y, 0.0f});
    auto* sprite = object->AddComponent<ui::Sprite>();
    sprite->SetSpriteName(spriteName);
    sprite->SetSize(width, height);
    sprite->SetDepth(depth);
    return sprite;
}

// The font size is separate from the box, so a label that follows a changing size needs both
// scaled, as the brick labels do.
ui::Label* AddLabel(engine::Object* parent, const std::string& name, const std::string& text, float x, float y,
                    float width, float height, int fontSize, int depth) {
    engine::Object* object = engine::CreateObject(name, parent);
    object->SetLocalPosition({x, y, 0.0f});
    auto* label = object->AddComponent<ui::Label>();
    label->SetSize(width, height);
    label->SetFontSize(fontSize);
    label->SetText(text);
    label->SetDepth(depth);
    return label;
}

void BuildTopBar(engine::Object* root) {
    engine::Object* bar = engine::CreateObject("Group_Top", root);
    bar->SetLocalPosition({0.0f, 580.0f, 0.0f});
    bar->AddComponent<ui::Panel>()->SetDepth(5);
    ui::Sprite* header = AddSprite(bar, "Sprite_Header", "panel_header", 0.0f, 0.0f, 720.0f, 120.0f, 0);
    header->SetType(ui::SpriteType::Sliced);
    ui::Label* stage = AddLabel(bar, "Label_Stage", "STAGE [ffd94a]1[-]", 0.0f, 14.0f, 360.0f, 56.0f, 44, 2);
    stage->SetEffect(ui::LabelEffect::Outline);
    stage->SetEffectDistance({2.0f, 2.0f});
    for (int star = 0; star < 3; ++star) {
        // Only the first star is lit; the three stand at x = -40, 0 and 40.
        AddSprite(bar, "Sprite_Star" + std::to_string(star + 1), star == 0 ? "icon_star" : "icon_star_empty",
                  -40.0f + 40.0f * static_cast<float>(star), -34.0f, 34.0f, 34.0f, 2);
    }
    ui::Label* score = AddLabel(bar, "Label_Score", "0", -250.0f, 0.0f, 180.0f, 48.0f, 36, 2);
    score->SetPivot({0.0f, 0.5f});
    ui::Sprite* pause = AddSprite(bar, "Button_Pause", "icon_pause", 300.0f, 0.0f, 72.0f, 72.0f, 2);
    pause->GetObject()->AddComponent<ui::Collider>();
    // The handler captures nothing, so it holds no pointer into the scene that could outlive it.
    pause->GetObject()->AddComponent<ui::Button>()->onClick.push_back(
        ui::ClickEntry::Call([] { logging::Info("Demo > pause pressed"); }));
}

// Bricks of a stage-1 look: hit points rising to the top, a few triangles, items and bombs.
void BuildBoard(engine::Object* root, int columns) {
    engine::Object* board = engine::CreateObject("Group_Board", root);
    auto* panel = board->AddComponent<ui::Panel>();
    panel->SetDepth(1);
    panel->SetClipping(ui::Clipping::SoftClip);
    // Centre and size, here (0, 40) and 702 by 920: the same rectangle as the background sprite
    // below.
    panel->SetClipRegion({0.0f, (kBoardTop + kBoardBottom) * 0.5f, kBoardWidth, kBoardTop - kBoardBottom});

    AddSprite(board, "Sprite_BoardBg", "board_bg", 0.0f, (kBoardTop + kBoardBottom) * 0.5f, kBoardWidth,
              kBoardTop - kBoardBottom, 0)
        ->SetType(ui::SpriteType::Sliced);
    // 9 columns give cells of 78 and bricks of 74; 11 columns give about 63.8 and 59.8. The 4
    // units taken off leave a gap of 2 on each side of a brick.
    const float cell = kBoardWidth / static_cast<float>(columns);
    const float brick = cell - 4.0f;
    // Seven lines of bricks, the top one half under the board's top edge (clipped).
    for (int line = 0; line < 7; ++line) {
        const float y = kBoardTop + cell * 0.25f - cell * (static_cast<float>(line) + 0.5f);
        for (int column = 0; column < columns; ++column) {
            // One roll settles the cell: below 35 it stays empty, 35 to 39 gives a small item, 40
            // to 42 a brick_item_A picture, and 43 or more a brick, which is a triangle above 92.
            // The tests run in rising order, so each needs only its upper limit.
            const int roll = engine::Random::R(0, 100);
            if (roll < 35) continue;
            const float x = -kBoardWidth * 0.5f + cell * (static_cast<float>(column) + 0.5f);
            const std::string name = "Brick_" + std::to_string(line) + "_" + std::to_string(column);
            if (roll < 40) {
                AddSprite(board, name, "item_plus1", x, y, brick * 0.6f, brick * 0.6f, 3);
                continue;
            }
            if (roll < 43) {
                // The column picks the picture, from 2 to 5: column 5 gives 2 + 1 = 3.
                AddSprite(board, name, "brick_item_A_" + std::to_string(2 + column % 4), x, y, brick, brick, 2);
                continue;
            }
            const int hitPoints = 1 + (6 - line) * 3 + engine::Random::R(0, 4);
            // Integer division moves the brick up a tier at every multiple of three: 19 hit points
            // give 1 + 6 = 7, and 21 give 8. The clamp keeps the sprite name within brick_1 to
            // brick_8 should the hit points be raised.
            const int tier = std::clamp(1 + hitPoints / 3, 1, 8);
            const bool triangle = roll > 92;
            ui::Sprite* sprite = AddSprite(board, name, "brick_" + std::to_string(tier) + (triangle ? "_1" : ""), x, y,
                                           brick, brick, 2);
            // Quarter turns by column, so that the triangles differ: column 6 gives 180 degrees.
            if (triangle) sprite->GetObject()->SetLocalRotation(90.0f * static_cast<float>(column % 4));
            ui::Label* label = AddLabel(sprite->GetObject(), "Label_HP", std::to_string(hitPoints), 0.0f, 0.0f, brick,
                                        brick * 0.6f, static_cast<int>(brick * 0.42f), 4);
            // The label is a child of the brick and turns with it; the opposite rotation keeps the
            // number upright.
            label->GetObject()->SetLocalRotation(-sprite->GetObject()->LocalRotation());
            label->SetEffect(ui::LabelEffect::Outline);
        }
    }
    // The aim guide fades out along the line.
    const engine::Vec2 direction = engine::Vec2{0.45f, 1.0f}.Normalized();
    // The direction has length 1, so the dots lie exactly 34 apart: the first near (34, -373), the
    // last near (215, 30). Dividing by 16 rather than 14 keeps the last dot faintly visible, with
    // an alpha of 0.125.
    for (int dot = 1; dot <= 14; ++dot) {
        const engine::Vec2 at = engine::Vec2{20.0f, kLauncherY} + direction * (34.0f * static_cast<float>(dot));
        ui::Sprite* guide = AddSprite(board, "Guide_" + std::to_string(dot), "guide_dot", at.x, at.y, 14.0f, 14.0f, 5);
        guide->SetAlpha(1.0f - static_cast<float>(dot) / 16.0f);
    }
    AddSprite(board, "Ball_Launcher", "ball_1", 20.0f, kLauncherY, 26.0f, 26.0f, 6);
    ui::Label* balls = AddLabel(board, "Label_Balls", "x1", 44.0f, kLauncherY, 80.0f, 30.0f, 24, 6);
    balls->SetPivot({0.0f, 0.5f});
}

// The walls are a sibling of the board, not its children, because they reach past its clip region.
// The left one is 12 wide around x = -354, so it runs from -360 to -348 and overlaps the board's
// edge by 3.
void BuildWalls(engine::Object* root) {
    engine::Object* walls = engine::CreateObject("Group_Wall", root);
    walls->AddComponent<ui::Panel>()->SetDepth(2);
    const float middle = (kBoardTop + kBoardBottom) * 0.5f;
    const float height = kBoardTop - kBoardBottom;
    const struct {
        const char* name;
        const char* sprite;
        float x, y, width, height;
    } pieces[] = {
        {"Wall_Left", "wall_side", -kBoardWidth * 0.5f - 3.0f, middle, 12.0f, height + 12.0f},
        {"Wall_Right", "wall_side", kBoardWidth * 0.5f + 3.0f, middle, 12.0f, height + 12.0f},
        {"Wall_Top", "wall_top", 0.0f, kBoardTop + 3.0f, kBoardWidth + 12.0f, 12.0f},
        {"Wall_Bottom", "wall_top", 0.0f, kBoardBottom - 3.0f, kBoardWidth + 12.0f, 12.0f},
    };
    for (const auto& piece : pieces) {
        AddSprite(walls, piece.name, piece.sprite, piece.x, piece.y, piece.width, piece.height, 0)
            ->SetType(ui::SpriteType::Sliced);
    }
}

void BuildBottomBar(engine::Object* root) {
    engine::Object* bottom = engine::CreateObject("Group_Bottom", root);
    bottom->SetLocalPosition({0.0f, -530.0f, 0.0f});
    bottom->AddComponent<ui::Panel>()->SetDepth(5);
    ui::Sprite* frame = AddSprite(bottom, "Sprite_Frame", "panel_frame", 0.0f, 0.0f, 700.0f, 170.0f, 0);
    frame->SetType(ui::SpriteType::Sliced);
    ui::Sprite* gaugeBack = AddSprite(bottom, "Gauge_Bg", "gauge_bg", 0.0f, 10.0f, 560.0f, 30.0f, 1);
    gaugeBack->SetType(ui::SpriteType::Sliced);
    ui::Sprite* gaugeFill = AddSprite(bottom, "Gauge_Fill", "gauge_fill", 0.0f, 10.0f, 560.0f, 30.0f, 2);
    gaugeFill->SetType(ui::SpriteType::Sliced);
    gaugeFill->SetFillAmount(0.35f);
    const char* boosters[] = {"icon_thunder", "icon_plus_ball", "icon_line_destroy", "icon_speed"};
    for (int index = 0; index < 4; ++index) {
        const float x = -225.0f + 150.0f * static_cast<float>(index);
        ui::Sprite* button = AddSprite(bottom, std::string("Button_") + boosters[index], "button_circle_blue", x, -45.0f,
                                       76.0f, 76.0f, 1);
        // The icon is a child of its button, so it stays centred on it; its depth of 3 against the
        // button's 1 puts it in front.
        AddSprite(button->GetObject(), "Icon", boosters[index], 0.0f, 0.0f, 48.0f, 48.0f, 3);
        button->GetObject()->AddComponent<ui::Collider>();
        button->GetObject()->AddComponent<ui::Button>();
    }
}

}  // namespace

std::string DemoSceneName(int columns) { return "Demo_" + std::to_string(columns); }

void RegisterDemoScenes() {
    for (int columns : {9, 11}) {
        // `columns` is captured by value, since the loop variable is gone by the time a builder
        // runs.
        engine::Scenes::Register(DemoSceneName(columns), [columns] { BuildDemoScene(columns); });
    }
}

void BuildDemoScene(int columns) {
    engine::Object* root = engine::CreateObject("UI Root");
    auto* uiRoot = root->AddComponent<ui::UIRoot>();
    uiRoot->m_check_UpdateScale = true;
    BuildBoard(root, columns);
    BuildWalls(root);
    BuildTopBar(root);
    BuildBottomBar(root);
}

}  // namespace app
