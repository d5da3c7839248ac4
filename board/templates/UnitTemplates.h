#pragma once
// The templates the unit factory clones, built by code and registered by path:
// "Prefab/Unit/Brick/<name>", "Prefab/Unit/Item/<name>", "Prefab/Unit/NewBall/<name>" and
// "Prefab/Effect/<name>". Each builds the object tree with the child names the pieces look up, the
// named animation clips with their lengths, the particle systems and the PooledObject mark.
//
// Bricks carry a polygon collider with their shape's outline on the 9-column board (the brick sets
// its own outline at every initialisation), items a trigger circle. The piece components are
// attached by functions that each builder calls on its root once the tree is built, so that the
// pieces' OnCreate sees their children: the game's GameUnitComponents() (ball/templates) attaches
// Brick, Item, Item_Get and Ball; tests hand in their own.

#include <functional>
#include <string_view>

namespace engine {
class Object;
}

struct UnitComponents {
    using Attach = std::function<void(engine::Object& root)>;
    Attach brick;
    Attach item;
    Attach itemGet;
    Attach ball;
};

void RegisterBrickTemplates(const UnitComponents& components);
void RegisterItemTemplates(const UnitComponents& components);
void RegisterBallTemplates(const UnitComponents& components);
void RegisterEffectTemplates();
// All four families.
void RegisterUnitTemplates(const UnitComponents& components);

// Clip lengths the templates give, for the pieces and tests that rely on them.
struct TemplateClipLengths {
    static constexpr float BLOCK_APPEAR = 0.5f;
    static constexpr float BRICK_DAMAGE = 0.25f;
    static constexpr float TURN_CHANGE = 0.3f;
    static constexpr float TURN_APPEAR = 0.25f;
    static constexpr float ITEM_PICK = 0.5f;
    static constexpr float ITEM_APPEAR = 0.5f;
    static constexpr float ITEM_STRIKE = 0.4f;
    static constexpr float STAGE_START = 2.0f;        // "ingame_fx_start"
    static constexpr float GAME_OVER_BOMBS = 1.5f;    // "Block_3bomb"
    static constexpr float LINE_BLAST = 0.5f;         // "Block_X", "Block_Y"
    static constexpr float BOMB_BLAST = 0.6f;         // "Bomb"
    static constexpr float BRICK_MISSILE_PLUS = 1.0f; // "brick_missileplus"
    static constexpr float BRICK_PASS = 2.0f;         // "brickpass"
};
