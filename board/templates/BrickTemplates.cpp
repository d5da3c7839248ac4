// The brick templates of "Prefab/Unit/Brick": square, triangle, fixed and unbreakable bricks of the
// five shapes, the four bombs and the two turn-change bricks.
//
//   Brick0                      tag "Brick"; PooledObject, clips, polygon collider, (Brick)
//     GameObject                the body, scaled by board family
//       Sprite_Body             tier sprite, 78 x 78 (the 9-column cell)
//         TextMesh              hit points (not on the unbreakable bricks)
//         Sprite_Body_D         turn-change overlay with its closing and opening clips
//           Sprite_Body_D1, Sprite_Body_D2   the two flaps
//       brick_hit               hit particles

#include <string>

#include "board/pools/PooledObject.h"
#include "board/templates/PieceClips.h"
#include "board/templates/TemplateParts.h"
#include "board/templates/UnitTemplates.h"
#include "board/pieces/WallLayer.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Label.h"

namespace {

using namespace template_parts;

constexpr float kCellSize = 78.0f;
constexpr float kFlapOpenScale = 0.3f;

enum class BrickLook { Breakable, Fixed, Unbreakable, Bomb, TurnChange, TurnChangeFixed };

struct BrickTemplate {
    std::string name;
    BrickLook look;
    int shapeCode;         // 0 square, 1..4 the triangles (solid corner bottom left, top left, top right, bottom right)
    std::string bodySprite;
};

// The triangle pictures have their solid corner at the bottom right (shape 4); the body turns
// counter-clockwise to the outline's solid corner for the others.
float BodyRotation(int shapeCode) {
    switch (shapeCode) {
        case 1: return -90.0f;
        case 2: return 180.0f;
        case 3: return 90.0f;
        default: return 0.0f;
    }
}

// The outline on the 9-column board (half size 39), by shape code, in the order the brick uses.
void SetOutline(physics2d::PolygonCollider2D& collider, int shapeCode) {
    constexpr float h = kCellSize / 2.0f;
    switch (shapeCode) {
        case 1: collider.SetPoints({{-h, h}, {-h, -h}, {h, -h}}); break;
        case 2: collider.SetPoints({{h, h}, {-h, -h}, {-h, h}}); break;
        case 3: collider.SetPoints({{-h, h}, {h, h}, {h, -h}}); break;
        case 4: collider.SetPoints({{-h, -h}, {h, -h}, {h, h}}); break;
        default: collider.SetPoints({{-h, h}, {-h, -h}, {h, -h}, {h, h}}); break;
    }
}

engine::Object* BuildBrick(const BrickTemplate& made, const UnitComponents& components, engine::Object* parent) {
    engine::Object* root = engine::CreateObject(made.name, parent);
    root->tag = "Brick";
    root->SetLayer(WallLayer::kLayer);  // the aim guide casts against the "Wall" layer only
    root->AddComponent<PooledObject>();
    // The brick's own clips: appear, the per-turn clips and the damage flash. Each poses the body
    // and its number, and ends on the brick's full look.
    auto* clips = root->AddComponent<engine::Animation>();
    clips->AddClip("blockappear", TemplateClipLengths::BLOCK_APPEAR, brick_clips::Appear);
    clips->AddClip("blockappear2", TemplateClipLengths::BLOCK_APPEAR, brick_clips::Appear);
    clips->AddClip("BrickDamage_2", TemplateClipLengths::BRICK_DAMAGE, brick_clips::Damage);
    // Shapes 1 and 3 turn their body by a quarter, so their screen-upright squash is on the body's x.
    clips->AddClip("appear_block_0_2_4", TemplateClipLengths::TURN_APPEAR, brick_clips::LandingSquash(false));
    clips->AddClip("appear_block_1_3", TemplateClipLengths::TURN_APPEAR, brick_clips::LandingSquash(true));

    engine::Object* body = Child(root, "GameObject");
    engine::Object* spriteBody = Child(body, "Sprite_Body");
    spriteBody->SetLocalRotation(BodyRotation(made.shapeCode));
    AddSprite(spriteBody, made.bodySprite, kCellSize, kCellSize);
    if (made.look != BrickLook::Unbreakable) {
        // On a triangle the number sits in the solid half, towards the picture's right angle.
        const engine::Vec3 textAt = made.shapeCode != 0 ? engine::Vec3{12.0f, -12.0f, 0.0f} : engine::Vec3{};
        engine::Object* text = Child(spriteBody, "TextMesh", textAt);
        // Upright whatever way the body is turned.
        text->SetLocalRotation(-BodyRotation(made.shapeCode));
        // A dark rim keeps the number readable on the light tiers and over the bombs' marks.
        ui::Label* number = AddLabel(text, "", 28);
        number->SetEffect(ui::LabelEffect::Outline);
        number->SetEffectColor({0.12f, 0.10f, 0.20f, 1.0f});
        number->SetEffectDistance({1.5f, 1.5f});
    }
    if (made.look == BrickLook::TurnChange || made.look == BrickLook::TurnChangeFixed) {
        engine::Object* overlay = Child(spriteBody, "Sprite_Body_D");
        // Closing clip first, opening clip second: the brick reads them by this order.
        AddClips(overlay, {{"BrickTurnChange_close", TemplateClipLengths::TURN_CHANGE},
                           {"BrickTurnChange_open", TemplateClipLengths::TURN_CHANGE}});
        engine::Object* upperFlap = Child(overlay, "Sprite_Body_D1", {0.0f, kCellSize / 4.0f, 0.0f});
        upperFlap->SetLocalScale({1.0f, kFlapOpenScale, 1.0f});
        AddSprite(upperFlap, "tool_brick_turn_1", kCellSize, kCellSize / 2.0f);
        engine::Object* lowerFlap = Child(overlay, "Sprite_Body_D2", {0.0f, -kCellSize / 4.0f, 0.0f});
        lowerFlap->SetLocalScale({1.0f, kFlapOpenScale, 1.0f});
        AddSprite(lowerFlap, "tool_brick_turn_2", kCellSize, kCellSize / 2.0f);
    }
    engine::Object* hit = Child(body, "brick_hit");
    // Chips of the brick's colour; the brick sets their colour by its tier and their size by family.
    particles::ParticleSystem* particles = AddParticles(
        hit, {.duration = 0.2f, .startLifetime = 0.35f, .startSize = 0.055f, .maxParticles = 20, .sprite = "fx_square",
              .burst = 8, .speed = 0.35f, .rotationSpread = engine::kPi, .angularSpeed = 6.0f, .gravity = 0.6f,
              .endSize = 0.3f});
    particles->main.playOnActivate = false;
    particles->emission.enabled = false;

    SetOutline(*root->AddComponent<physics2d::PolygonCollider2D>(), made.shapeCode);
    if (components.brick) components.brick(*root);
    return root;
}

void Register(BrickTemplate made, const UnitComponents& components) {
    const std::string path = "Prefab/Unit/Brick/" + made.name;
    engine::Templates::Register(path, [made = std::move(made), components](engine::Object* parent) {
        return BuildBrick(made, components, parent);
    });
}

}  // namespace

void RegisterBrickTemplates(const UnitComponents& components) {
    for (int shape = 0; shape < 5; ++shape) {
        const std::string digit = std::to_string(shape);
        const bool triangle = shape != 0;
        Register({"Brick" + digit, BrickLook::Breakable, shape, triangle ? "brick_1_1" : "brick_1"}, components);
        Register({"Brick" + digit + "_lock", BrickLook::Fixed, shape, triangle ? "brick_lock_1_1" : "brick_lock_1"},
                 components);
        Register({"Brick_lock_" + digit, BrickLook::Unbreakable, shape, triangle ? "brick_lock_0_1" : "brick_lock_0"},
                 components);
    }
    Register({"Brick_HBomb", BrickLook::Bomb, 0, "brick_item_A_2"}, components);
    Register({"Brick_VBomb", BrickLook::Bomb, 0, "brick_item_A_3"}, components);
    Register({"Brick_SBomb", BrickLook::Bomb, 0, "brick_item_A_4"}, components);
    Register({"Brick_HVBomb", BrickLook::Bomb, 0, "brick_item_A_5"}, components);
    Register({"Brick_TurnChange", BrickLook::TurnChange, 0, "brick_1"}, components);
    Register({"Brick_TurnChange_lock", BrickLook::TurnChangeFixed, 0, "brick_lock_1"}, components);
}
