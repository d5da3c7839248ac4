/*
 * Builds the parts of an ad as small trees of child objects carrying sprites and labels. Each
 * builder hangs its tree under the given parent and returns the top object, so that a caller can
 * place more on it or attach a click. The `depth` passed in is the part's lowest layer, and its
 * further layers count up from there, so callers must leave room between parts that overlap. Text
 * goes through one helper that keeps it inside a fixed box. Opening the store page stands apart
 * from the trees and needs none of them.
 */
#include "ui/ads/HouseAdCreative.h"

#include <algorithm>
#include <cmath>

#include "board/templates/TemplateParts.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace house_ad {

using engine::Object;
using namespace template_parts;

namespace {

// Cell size, brick size and the ball all follow from this count and the board's width.
constexpr int kColumns = 7;

// The box is fixed and the text shrinks to fit it, so `fontSize` is an upper limit: a longer
// caption gets smaller instead of running over its neighbours.
ui::Label* Caption(Object* object, const std::string& text, int fontSize, float width, float height, int depth,
                   engine::Color colour) {
    ui::Label* label = AddLabel(object, text, fontSize, colour);
    label->SetSize(width, height);
    label->SetOverflow(ui::LabelOverflow::ShrinkContent);
    label->SetDepth(depth);
    return label;
}

}  // namespace

// The rim is what shows of the gold sprite around the smaller fill: 3 units on each side, so a 720
// x 100 background gets a 714 x 94 fill. The fill takes `depth` + 1, so content on top belongs at
// `depth` + 2 or higher.
Object* AddBackground(Object* parent, float width, float height, int depth) {
    constexpr float kRim = 3.0f;
    Object* background = Child(parent, "Sprite_Background");
    AddSprite(background, "white", width, height, {kGold.r, kGold.g, kGold.b, 0.6f})->SetDepth(depth);
    AddSprite(Child(background, "Sprite_Fill"), "white", width - 2.0f * kRim, height - 2.0f * kRim, kNight)->SetDepth(depth + 1);
    return background;
}

Object* AddBoardScene(Object* parent, engine::Vec3 at, float width, float height, int rows, int depth) {
    Object* board = Child(parent, "Board", at);
    ui::Sprite* field = AddSprite(board, "qelvo_ingame_board", width, height);
    field->SetType(ui::SpriteType::Sliced);
    field->SetDepth(depth);

    // Bricks fill the top rows with a gap here and there, numbered as in the game.
    const float cell = (width - 24.0f) / kColumns;
    // Cells share the width left after a margin of 12 on each side. A board 600 wide has cells of
    // 576 / 7 = 82.3 and bricks of 74.1, the remaining tenth being the space between them. `left`
    // and `top` are the centre of the first cell, since positions count from the board's centre.
    const float brick = cell * 0.9f;
    const float left = -width / 2.0f + 12.0f + cell / 2.0f;
    const float top = height / 2.0f - 12.0f - cell / 2.0f;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Leaves exactly one gap in each row, because 5 and 7 share no factor. Rows 0 to 3
            // miss columns 6, 4, 2 and 0, so the gaps form a diagonal. The pattern is fixed, and
            // the same ad looks the same each time.
            if ((row * 3 + column * 5) % 7 == 2) continue;
            // Tiers stay within 1 to 8, and each must have a "brick_N" sprite.
            const int tier = 1 + (row * 3 + column) % 8;
            Object* piece = Child(board, "Brick", {left + column * cell, top - row * cell, 0.0f});
            ui::Sprite* art = AddSprite(piece, "brick_" + std::to_string(tier), brick, brick);
            art->SetDepth(depth + 1);
            // Higher rows get larger numbers. With four rows, the top left brick is tier 1 and
            // shows 4 * 9 + 3 = 39, while row 3, column 1 is tier 3 and shows 9 + 9 = 18.
            ui::Label* hits = Caption(Child(piece, "Label"), std::to_string((rows - row) * 9 + tier * 3), static_cast<int>(brick * 0.42f),
                                      brick, brick * 0.6f, depth + 2, engine::Color::White());
            hits->SetEffect(ui::LabelEffect::Outline);
            hits->SetEffectColor({0.0f, 0.0f, 0.0f, 0.4f});
        }
    }

    // The ball at the launcher, its aim climbing towards a gap.
    const float ballSize = std::max(14.0f, cell * 0.32f);
    const engine::Vec3 launcher{width * 0.12f, -height / 2.0f + 12.0f + ballSize, 0.0f};
    AddSprite(Child(board, "Ball", launcher), "ball_1", ballSize, ballSize)->SetDepth(depth + 3);
    // The height left between the ball and the bricks, less some air, so the last dot ends below
    // the lowest row. On the 600 x 560 board with four rows the ball is 26.3 and the reach about
    // 152, which gives 5 dots; a low board still gets 4, set closer together.
    const float reach = height - rows * cell - 3.0f * ballSize;
    const int dots = std::clamp(static_cast<int>(reach / ballSize), 4, 16);
    // Starts at 1 to keep the ball itself free of a dot. The last dot stands 0.3 of the width left
    // of the launcher at half opacity.
    for (int dot = 1; dot <= dots; ++dot) {
        const float along = static_cast<float>(dot) / static_cast<float>(dots);
        const engine::Vec3 spot{launcher.x - along * width * 0.3f, launcher.y + along * reach, 0.0f};
        ui::Sprite* art = AddSprite(Child(board, "Aim", spot), "guide_dot", ballSize * 0.7f, ballSize * 0.7f);
        art->SetAlpha(1.0f - 0.5f * along);
        art->SetDepth(depth + 3);
    }
    return board;
}

Object* AddGameName(Object* parent, engine::Vec3 at, int fontSize, int depth) {
    Object* name = Child(parent, "Label_Name", at);
    // The box grows with the font: size 112 gives 448 x 145.6.
    ui::Label* label = Caption(name, "QELVO", fontSize, fontSize * 4.0f, fontSize * 1.3f, depth, kGold);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.55f, 0.25f, 0.0f, 1.0f});
    label->SetEffectDistance({3.0f, 3.0f});
    return name;
}

Object* AddLine(Object* parent, const std::string& name, const std::string& text, engine::Vec3 at, int fontSize,
                float width, int depth, engine::Color colour) {
    Object* line = Child(parent, name, at);
    Caption(line, text, fontSize, width, fontSize * 1.4f, depth, colour);
    return line;
}

Object* AddPlayButton(Object* parent, const std::string& caption, engine::Vec3 at, float width, float height,
                      int fontSize, int depth) {
    Object* button = Child(parent, "Button_Play", at);
    ui::Sprite* face = AddSprite(button, "button_green", width, height);
    face->SetType(ui::SpriteType::Sliced);
    face->SetBorder({32, 32, 32, 32});
    face->SetDepth(depth);
    // Makes the button touchable but gives it no action; the caller adds its own click entry to
    // the returned object.
    button->AddComponent<ui::Collider>();
    button->AddComponent<ui::Button>()->pressScale = true;
    ui::Label* label = Caption(Child(button, "Label"), caption, fontSize, width - 24.0f, height * 0.7f, depth + 1,
                               engine::Color::White());
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.3f, 0.1f, 0.6f});
    return button;
}

Object* AddAdBadge(Object* parent, engine::Vec3 at, int depth) {
    Object* badge = Child(parent, "Sprite_AdBadge", at);
    AddSprite(badge, "white", 60.0f, 34.0f, kGold)->SetDepth(depth);
    Caption(Child(badge, "Label"), "Ad", 24, 56.0f, 30.0f, depth + 1, kInkOnGold);
    return badge;
}

void OpenStorePage() {
    const std::string link = settings::Current().GetString("store.appUrl");
    // An empty setting is caught before the device is asked. Either failure ends in a warning, and
    // callers get no result.
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("HouseAd > the store page \"{0}\" could not be opened", link);
    }
}

}  // namespace house_ad
