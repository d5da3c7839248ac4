/*
 * Draws one help picture under a given node. BuildPicture puts the frame on the node itself, then
 * hands the same node to the function for that page, which places bricks, balls, icons and text
 * below it. Positions count from the node's centre, so a scene has x from -270 to 270 and y from
 * -190 to 190 to work in. Depth decides what covers what: frame 1, bricks and faces 2, what lies
 * on them 3, text 4. The scenes are fixed drawings that read no game state.
 */
#include "ui/pause/HelpPages.h"

#include <cmath>
#include <string>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace help_pages {

namespace {

using engine::Object;
using engine::Vec3;
using namespace template_parts;

constexpr engine::Color kNumber = engine::Color::White();
constexpr engine::Color kGold{1.0f, 0.85f, 0.35f, 1.0f};

// Names the node after its sprite and draws it as a square. The sprite is returned so that a
// caller can still change it, as ItemsPage does to stretch its line and ModesPage to turn its
// icon.
ui::Sprite* Piece(Object* picture, const char* sprite, Vec3 at, float size, int depth = 2) {
    ui::Sprite* art = AddSprite(Child(picture, sprite, at), sprite, size, size);
    art->SetDepth(depth);
    return art;
}

ui::Label* Text(Object* parent, const std::string& text, Vec3 at, int fontSize, engine::Color colour = kNumber) {
    ui::Label* label = AddLabel(Child(parent, "Label", at), text, fontSize, colour);
    label->SetEffect(ui::LabelEffect::Outline);
    label->SetEffectColor({0.0f, 0.0f, 0.0f, 0.5f});
    label->SetDepth(4);
    return label;
}

// A brick with its number on it.
void Brick(Object* picture, const char* sprite, Vec3 at, int number, float size = 84.0f) {
    // One node holds both the sprite and the number, so they share a centre. The font stays at 34
    // whatever `size` is.
    Object* brick = Child(picture, "brick", at);
    AddSprite(brick, sprite, size, size)->SetDepth(2);
    Text(brick, std::to_string(number), {}, 34);
}

// A round button face with a white icon on it.
void Badge(Object* picture, const char* face, const char* icon, Vec3 at, float size) {
    Object* badge = Child(picture, "badge", at);
    AddSprite(badge, face, size, size)->SetDepth(2);
    // The icon takes 62% of the face, so a badge of 130 gets an icon of about 81.
    AddSprite(Child(badge, "icon"), icon, size * 0.62f, size * 0.62f)->SetDepth(3);
}

// Dots of the aim guide from `from` to `to`, one every `step` units.
void Dots(Object* picture, Vec3 from, Vec3 to, float step) {
    const Vec3 path{to.x - from.x, to.y - from.y, 0.0f};
    const float length = std::sqrt(path.x * path.x + path.y * path.y);
    // The first dot is on `from`; one lands on `to` only when the length is a multiple of `step`.
    // From (0, -120) to (235, 40) the length is about 284, so a step of 30 gives ten dots, the
    // last at 270. The two points must differ, as the share divides by the length, and `step` must
    // be above 0 for the loop to end.
    for (float along = 0.0f; along <= length; along += step) {
        const float share = along / length;
        Piece(picture, "guide_dot", {from.x + path.x * share, from.y + path.y * share, 0.0f}, 16.0f, 3);
    }
}

void Line(Object* picture, Vec3 at, float width, engine::Color colour) {
    AddSprite(Child(picture, "line", at), "white", width, 6.0f, colour)->SetDepth(2);
}

void AimPage(Object* picture) {
    Brick(picture, "brick_3", {-190.0f, 120.0f, 0.0f}, 4);
    Brick(picture, "brick_5", {-95.0f, 120.0f, 0.0f}, 9);
    Brick(picture, "brick_2", {5.0f, 120.0f, 0.0f}, 2);
    // The guide bounces off the right wall into the brick it aims at.
    Dots(picture, {0.0f, -120.0f, 0.0f}, {235.0f, 40.0f, 0.0f}, 30.0f);
    // Starting this leg exactly where the first one ends puts a dot on the bounce itself, which
    // the first leg stops about 14 units short of.
    Dots(picture, {235.0f, 40.0f, 0.0f}, {70.0f, 125.0f, 0.0f}, 30.0f);
    Piece(picture, "ball_1", {0.0f, -140.0f, 0.0f}, 40.0f, 3);
    Line(picture, {0.0f, -165.0f, 0.0f}, 500.0f, {1.0f, 1.0f, 1.0f, 0.35f});
}

void BricksPage(Object* picture) {
    Brick(picture, "brick_1", {-180.0f, 110.0f, 0.0f}, 1);
    Brick(picture, "brick_4", {-60.0f, 110.0f, 0.0f}, 12);
    Brick(picture, "brick_4_1", {60.0f, 110.0f, 0.0f}, 5);
    Brick(picture, "brick_7", {180.0f, 110.0f, 0.0f}, 31);
    Brick(picture, "brick_2", {-60.0f, 10.0f, 0.0f}, 3);
    Text(picture, "-1", {-60.0f, -70.0f, 0.0f}, 36, kGold);
    Piece(picture, "ball_1", {-60.0f, -110.0f, 0.0f}, 40.0f, 3);
    Line(picture, {0.0f, -160.0f, 0.0f}, 500.0f, {1.0f, 0.35f, 0.3f, 0.9f});
}

void ItemsPage(Object* picture) {
    const char* items[] = {"item_plus1", "brick_item_B_2", "brick_item_B_3", "brick_item_B_5"};
    for (int item = 0; item < 4; ++item) Piece(picture, items[item], {-180.0f + item * 120.0f, 90.0f, 0.0f}, 88.0f);
    Text(picture, "+1", {-180.0f, 20.0f, 0.0f}, 34, kGold);
    for (int brick = 0; brick < 4; ++brick) {
        Brick(picture, "brick_6", {-180.0f + brick * 120.0f, -80.0f, 0.0f}, 6 + brick * 3, 76.0f);
    }
    // Piece makes squares, so the size is set afterwards to spread the effect over the whole row.
    // Depth 3 leaves it over the bricks but under their numbers.
    Piece(picture, "qelvo_ingame_line_fx", {0.0f, -80.0f, 0.0f}, 100.0f, 3)->SetSize(500.0f, 30.0f);
}

void BoostersPage(Object* picture) {
    const struct {
        const char* face;
        const char* icon;
    } boosters[] = {{"button_circle_green", "icon_plus_ball"},
                    {"button_circle_yellow", "icon_thunder"},
                    {"button_circle_red", "icon_line_destroy"}};
    for (int booster = 0; booster < 3; ++booster) {
        const float x = -160.0f + booster * 160.0f;
        Badge(picture, boosters[booster].face, boosters[booster].icon, {x, 50.0f, 0.0f}, 130.0f);
        Piece(picture, "icon_carat", {x, -75.0f, 0.0f}, 56.0f);
    }
}

void StarsPage(Object* picture) {
    Piece(picture, "icon_star", {-110.0f, 80.0f, 0.0f}, 100.0f);
    Piece(picture, "icon_star", {0.0f, 110.0f, 0.0f}, 120.0f);
    Piece(picture, "icon_star_empty", {110.0f, 80.0f, 0.0f}, 100.0f);
    Object* bank = Child(picture, "bank", {-30.0f, -90.0f, 0.0f});
    ui::Sprite* track = AddSprite(bank, "gauge_bg", 360.0f, 40.0f);
    track->SetType(ui::SpriteType::Sliced);
    track->SetBorder({12, 11, 12, 11});
    track->SetDepth(2);
    // The bar is 184 wide and centred at -84, so it runs from -176 to 8 in a track that starts at
    // -180. Its width is not computed from the "7 / 15" text: change both together.
    ui::Sprite* fill = AddSprite(Child(bank, "fill", {-84.0f, 0.0f, 0.0f}), "gauge_fill", 184.0f, 34.0f);
    fill->SetType(ui::SpriteType::Sliced);
    fill->SetBorder({12, 11, 12, 11});
    fill->SetDepth(3);
    Text(bank, "7 / 15", {}, 28);
    Piece(picture, "icon_star", {-230.0f, -90.0f, 0.0f}, 60.0f, 4);
    Piece(picture, "icon_carat", {205.0f, -90.0f, 0.0f}, 64.0f);
    Text(picture, "+20", {205.0f, -140.0f, 0.0f}, 28, kGold);
}

void ModesPage(Object* picture) {
    for (int mode = 0; mode < 3; ++mode) {
        Object* tile = Child(picture, "tile", {-170.0f + mode * 170.0f, 10.0f, 0.0f});
        ui::Sprite* art = AddSprite(tile, "panel_frame", 150.0f, 220.0f, {1.0f, 1.0f, 1.0f, 0.5f});
        art->SetType(ui::SpriteType::Sliced);
        art->SetBorder({32, 32, 32, 32});
        art->SetDepth(2);
    }
    // Stages: a board laid out by hand.
    for (int brick = 0; brick < 6; ++brick) {
        // Two rows of three, 35 apart: `brick % 3` is the column and `brick / 3` the row, so brick
        // 4 is in the middle of the second row at (-170, 35).
        Piece(picture, brick % 3 == 1 ? "brick_lock_4" : "brick_4", {-205.0f + (brick % 3) * 35.0f, 70.0f - (brick / 3) * 35.0f, 0.0f},
              32.0f, 3);
    }
    Piece(picture, "ball_1", {-170.0f, -70.0f, 0.0f}, 24.0f, 3);
    // Classic: a new line each turn.
    for (int row = 0; row < 3; ++row) {
        for (int brick = 0; brick < 3; ++brick) {
            // Keeps every other cell, which leaves five bricks in rows of two, one and two.
            if ((row + brick) % 2 == 0) {
                Piece(picture, row == 0 ? "brick_8" : "brick_2", {-35.0f + brick * 35.0f, 80.0f - row * 35.0f, 0.0f}, 32.0f, 3);
            }
        }
    }
    Piece(picture, "icon_back", {0.0f, -40.0f, 0.0f}, 40.0f, 3)->GetObject()->SetLocalRotation(90.0f);
    // Hundred balls: one volley of 100.
    for (int ball = 0; ball < 12; ++ball) {
        // Three rows of four, with odd columns 10 units lower. `ball % 2` gives the column's
        // parity only because a row holds an even number of balls. Ball 5 is column 1 of row 1, at
        // (160, 22).
        Piece(picture, "ball_1", {140.0f + (ball % 4) * 20.0f, 60.0f - (ball / 4) * 28.0f - (ball % 2) * 10.0f, 0.0f}, 20.0f, 3);
    }
    Text(picture, "100", {170.0f, -50.0f, 0.0f}, 36, kGold);
}

void CaratsPage(Object* picture) {
    Piece(picture, "popup_reward_glow", {0.0f, 0.0f, 0.0f}, 240.0f, 2);
    Piece(picture, "icon_carat", {0.0f, 0.0f, 0.0f}, 130.0f, 3);
    const char* earned[] = {"icon_star", "icon_mission", "icon_gift", "icon_ad"};
    for (int way = 0; way < 4; ++way) {
        const float y = 120.0f - way * 80.0f;
        if (way == 0) {
            Piece(picture, earned[way], {-200.0f, y, 0.0f}, 64.0f);
        } else {
            Badge(picture, "button_circle_blue", earned[way], {-200.0f, y, 0.0f}, 64.0f);
        }
    }
    // The arrows read left to right: the icons on the left lead to the carat, and the carat to
    // those on the right.
    Piece(picture, "pause_arrow_right", {-110.0f, 0.0f, 0.0f}, 48.0f);
    Piece(picture, "pause_arrow_right", {110.0f, 0.0f, 0.0f}, 48.0f);
    Badge(picture, "button_circle_green", "icon_plus_ball", {200.0f, 100.0f, 0.0f}, 70.0f);
    Badge(picture, "button_circle_orange", "icon_replay", {200.0f, 0.0f, 0.0f}, 70.0f);
    Piece(picture, "ball_B_1", {200.0f, -100.0f, 0.0f}, 64.0f);
}

void TurnPage(Object* picture) {
    Badge(picture, "button_circle_orange", "icon_turn_cancel", {-130.0f, 20.0f, 0.0f}, 140.0f);
    Badge(picture, "button_circle_blue", "icon_speed", {130.0f, 20.0f, 0.0f}, 140.0f);
    for (int ball = 0; ball < 4; ++ball) {
        Piece(picture, "ball_1", {-200.0f + ball * 45.0f, -120.0f + ball * 10.0f, 0.0f}, 28.0f, 3);
        Piece(picture, "ball_1", {70.0f + ball * 45.0f, -120.0f - ball * 6.0f, 0.0f}, 28.0f, 3);
    }
    Text(picture, "x2", {200.0f, 100.0f, 0.0f}, 34, kGold);
}

}  // namespace

// A page outside 1 to 8 gets the empty frame. The frame's depth of 1 is the lowest used here, so
// anything a scene adds must stay above it to be seen.
void BuildPicture(Object* picture, int page) {
    ui::Sprite* frame = AddSprite(picture, "panel_dark", kPictureWidth, kPictureHeight);
    frame->SetType(ui::SpriteType::Sliced);
    frame->SetBorder({32, 32, 32, 32});
    frame->SetDepth(1);
    switch (page) {
        case 1: AimPage(picture); break;
        case 2: BricksPage(picture); break;
        case 3: ItemsPage(picture); break;
        case 4: BoostersPage(picture); break;
        case 5: StarsPage(picture); break;
        case 6: ModesPage(picture); break;
        case 7: CaratsPage(picture); break;
        case 8: TurnPage(picture); break;
        default: break;
    }
}

}  // namespace help_pages
