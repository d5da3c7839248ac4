// The item templates of "Prefab/Unit/Item" and the picked-up ball "Item_Ball_Get".
//
//   Item_HoriVerticalDamage     tag "Item"; PooledObject, clip "itemappear2", trigger circle, (Item)
//     Item_Ball                 the body: sprite, clips "Item_Ball" and "appear_item_ball"
//                               (the extra ball also carries its pick-up sound)
//     Item_X, Item_X_1, Item_X_2    horizontal strike effects, clip "Item_X" (line items only)
//     Item_Y, Item_Y_1, Item_Y_2    vertical strike effects, clip "Item_Y"
//
//   Item_Ball_Get               PooledObject, sprite, alpha and scale tweens, (Item_Get)

#include <string>

#include "board/effects/EffectPlaySound.h"
#include "board/pieces/ItemType.h"
#include "board/pools/PooledObject.h"
#include "board/templates/PieceClips.h"
#include "board/templates/TemplateParts.h"
#include "board/templates/UnitTemplates.h"
#include "platform/colliders/CircleCollider2D.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Tween.h"

namespace {

using namespace template_parts;

// Side of the square body sprite; the trigger circle takes half of it as its radius, so changing
// this changes both what is seen and what a ball touches.
constexpr float kItemSize = 44.0f;
// A strike effect spans the board's width (or height) through the item.
constexpr float kStrikeLength = 720.0f;
constexpr float kStrikeWidth = 24.0f;
// Used twice for each beam: as the sprite's starting alpha and as the peak of its clip. The clip's
// first sample gives 0.8 * (1 - 0) = 0.8, so the beam does not jump in brightness when it starts.
constexpr float kStrikeAlpha = 0.8f;

// HoriVerticalDamage has no case of its own and takes the default picture, as would a type added
// later without a case here.
const char* ItemSprite(ItemType type) {
    switch (type) {
        case ItemType::Ball: return "item_plus1";
        case ItemType::Spread: return "brick_item_B_4";
        case ItemType::HorizontalDamage: return "brick_item_B_2";
        case ItemType::VerticalDamage: return "brick_item_B_3";
        default: return "brick_item_B_5";
    }
}

// The prefix names both the children and their clip: "Item_X_2" still plays "Item_X", so one clip
// name starts whichever beam is used.
void AddStrikeEffects(engine::Object* root, const char* prefix, bool horizontal) {
    const std::string clip = prefix;
    for (const std::string suffix : {"", "_1", "_2"}) {
        engine::Object* effect = Child(root, clip + suffix);
        AddSprite(effect, "white", horizontal ? kStrikeLength : kStrikeWidth, horizontal ? kStrikeWidth : kStrikeLength,
                  {1.0f, 1.0f, 1.0f, kStrikeAlpha});
        // The sampler looks for the sprite on the object it is given, so the animation has to sit
        // on the beam itself and not on the item's root.
        effect->AddComponent<engine::Animation>()->AddClip(
            clip, TemplateClipLengths::ITEM_STRIKE,
            item_clips::StrikeBeam(horizontal, TemplateClipLengths::ITEM_STRIKE, kStrikeAlpha));
        // A beam is built at its visible alpha, so it has to stay inactive until a strike switches
        // it on.
        effect->SetActive(false);
    }
}

engine::Object* BuildItem(ItemType type, const UnitComponents& components, engine::Object* parent) {
    engine::Object* root = engine::CreateObject("Item_" + std::string(ItemTypeName(type)), parent);
    root->tag = "Item";
    root->AddComponent<PooledObject>();
    // This clip sits on the root but moves the child "Item_Ball", which it finds by name. Renaming
    // that child would stop the fade-in without an error.
    root->AddComponent<engine::Animation>()->AddClip("itemappear2", TemplateClipLengths::ITEM_APPEAR, item_clips::Appear);

    engine::Object* body = Child(root, "Item_Ball");
    AddSprite(body, ItemSprite(type), kItemSize, kItemSize);
    // These two clips run on the body itself. They write the same scale as the root's
    // "itemappear2", so clips of both animations playing together would overwrite each other.
    auto* bodyClips = body->AddComponent<engine::Animation>();
    bodyClips->AddClip("Item_Ball", TemplateClipLengths::ITEM_PICK, item_clips::PickUp);
    bodyClips->AddClip("appear_item_ball", TemplateClipLengths::TURN_APPEAR, item_clips::Landing);
    if (type == ItemType::Ball) {
        auto* sound = body->AddComponent<EffectPlaySound>();
        sound->clip = "Audio/sound_Item_ball";
        sound->volume = 0.0f;
    }
    // HoriVerticalDamage passes both tests and gets six beams, a single-direction item three, the
    // others none.
    if (type == ItemType::HorizontalDamage || type == ItemType::HoriVerticalDamage) AddStrikeEffects(root, "Item_X", true);
    if (type == ItemType::VerticalDamage || type == ItemType::HoriVerticalDamage) AddStrikeEffects(root, "Item_Y", false);

    // Balls pass through items; the flight only asks which ones it touched.
    auto* collider = root->AddComponent<physics2d::CircleCollider2D>();
    collider->SetRadius(kItemSize / 2.0f);
    collider->SetTrigger(true);
    // Runs last, so the hook finds the children, clips and collider in place; an empty hook is
    // skipped.
    if (components.item) components.item(*root);
    return root;
}

engine::Object* BuildItemGet(const UnitComponents& components, engine::Object* parent) {
    engine::Object* root = engine::CreateObject("Item_Ball_Get", parent);
    root->AddComponent<PooledObject>();
    AddSprite(root, "ball_1", 24.0f, 24.0f);
    auto* fade = root->AddComponent<ui::TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.2f;
    // Both tweens start disabled, so the ball stays whole until they are enabled. Their equal
    // durations make it vanish and shrink to nothing together.
    fade->SetEnabled(false);
    auto* shrink = root->AddComponent<ui::TweenScale>();
    shrink->from = engine::Vec3::One();
    shrink->to = engine::Vec3::Zero();
    shrink->duration = 0.2f;
    shrink->SetEnabled(false);
    if (components.itemGet) components.itemGet(*root);
    return root;
}

}  // namespace

// Walks the enum from Ball up to, but not including, Count, so the values between must have no
// gaps. The builders hold their own copy of the components, so the caller's object need not
// outlive this call.
void RegisterItemTemplates(const UnitComponents& components) {
    for (int kind = static_cast<int>(ItemType::Ball); kind < static_cast<int>(ItemType::Count); ++kind) {
        const auto type = static_cast<ItemType>(kind);
        engine::Templates::Register("Prefab/Unit/Item/Item_" + std::string(ItemTypeName(type)),
                                    [type, components](engine::Object* parent) { return BuildItem(type, components, parent); });
    }
    engine::Templates::Register("Prefab/Unit/Item/Item_Ball_Get",
                                [components](engine::Object* parent) { return BuildItemGet(components, parent); });
}
