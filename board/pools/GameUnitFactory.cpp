/*
 * Turns piece kinds into template names, fills the pools under those names and fetches clones by
 * them. OnCreate must run before CreatePool2 and ItemName, which both read itemNames. Clones are
 * spread over three pool managers (general, ball and item effect), and a piece has to be requested
 * from the manager that was filled with it. Folder and name must also match between filling and
 * fetching, so a changed spelling has to be changed on both sides.
 */
#include "board/pools/GameUnitFactory.h"

#include <array>

#include "board/effects/BrickMissilePlusManager.h"
#include "board/effects/NonVisualEffect.h"
#include "board/effects/NonVisualEffect_Effect_Item.h"
#include "board/effects/VisualEffect.h"
#include "board/effects/VisualEffect_Effect_Item.h"

namespace {

struct PoolSize {
    const char* name;
    int clones;
};

// Brick template by brick kind 1..25 (index 0 unused).
constexpr std::array<const char*, 26> kBrickTemplates{
    "",                       // 0
    "Brick0",                 // 1 Normal
    "Brick3",                 // 2 Triangle_RB
    "Brick4",                 // 3 Triangle_LB
    "Brick1",                 // 4 Triangle_LT
    "Brick2",                 // 5 Triangle_RT
    "Brick_HBomb",            // 6 HorizontalBomb
    "Brick_VBomb",            // 7 VerticalBomb
    "Brick_SBomb",            // 8 SurroundBomb
    "Brick_HVBomb",           // 9 HoriVerticalBomb
    "Brick_TurnChange",       // 10 TurnChange
    "Brick0_lock",            // 11 NMNormal
    "Brick3_lock",            // 12 NMTriangle_RB
    "Brick4_lock",            // 13 NMTriangle_LB
    "Brick1_lock",            // 14 NMTriangle_LT
    "Brick2_lock",            // 15 NMTriangle_RT
    "Brick_lock_0",           // 16 NMNormal_ND
    "Brick_lock_3",           // 17 NMTriangle_RB_ND
    "Brick_lock_4",           // 18 NMTriangle_LB_ND
    "Brick_lock_1",           // 19 NMTriangle_LT_ND
    "Brick_lock_2",           // 20 NMTriangle_RT_ND
    "Brick_TurnChange_lock",  // 21 TurnChange_NM
    "Brick_TurnChange",       // 22 TurnChange_Close
    "Brick_TurnChange_lock",  // 23 TurnChange_NM_Close
    "Brick0",                 // 24 NormalHp2
    "Brick0",                 // 25 NormalBonus
};

// The manager is a template parameter because the three pool managers are separate classes; the
// array length is deduced from the argument.
template <typename Manager, std::size_t N>
void Fill(Manager* manager, const char* folder, const std::array<PoolSize, N>& sizes) {
    for (const PoolSize& size : sizes) manager->CreatePool(folder, size.name, size.clones);
}

}  // namespace

void GameUnitFactory::OnCreate() {
    itemNames.clear();
    // Relies on the kinds being consecutive from Ball up to Count. Spread (2) gives "Item_Spread";
    // a new kind needs a place before Count and a text in ItemTypeName, or its template name would
    // be a bare "Item_".
    for (int kind = static_cast<int>(ItemType::Ball); kind < static_cast<int>(ItemType::Count); ++kind) {
        const auto type = static_cast<ItemType>(kind);
        itemNames.emplace(type, "Item_" + std::string(ItemTypeName(type)));
    }
}

std::string_view GameUnitFactory::BrickTemplateName(int bricktype) {
    // The upper bound follows the table: 26 entries make 25 the last valid kind, while 0 and 26
    // give an empty name. Several kinds share a template (1, 24 and 25 all use "Brick0"), so the
    // name does not identify the kind and CreateBrick passes it to Initialize separately.
    if (bricktype < 1 || bricktype >= static_cast<int>(kBrickTemplates.size())) return {};
    return kBrickTemplates[static_cast<std::size_t>(bricktype)];
}

std::string_view GameUnitFactory::ItemName(ItemType type) const {
    auto found = itemNames.find(type);
    // The view points into the map's own string, so it holds until that entry is removed, as
    // OnCreate does when it rebuilds the map.
    return found == itemNames.end() ? std::string_view() : std::string_view(found->second);
}

void GameUnitFactory::CreatePool2() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // Each shape gets a plain pool and two locked ones, spelled as in kBrickTemplates: shape 3
    // gives "Brick3", "Brick3_lock" and "Brick_lock_3". The plain pools add up to 220 + 4 x 60 =
    // 460 clones and the locked ones to 5 x 20 = 100.
    for (int shape = 0; shape < BRICK_SHAPE_COUNT; ++shape) {
        const std::string digit = std::to_string(shape);
        pools->CreatePool(BRICK_PREFAB_PATH, "Brick" + digit, shape == 0 ? 220 : 60);
        pools->CreatePool(BRICK_PREFAB_PATH, "Brick" + digit + "_lock", 10);
        pools->CreatePool(BRICK_PREFAB_PATH, "Brick_lock_" + digit, 10);
    }
    Fill(pools, BRICK_PREFAB_PATH,
         std::array<PoolSize, 6>{{{"Brick_HBomb", 20},
                                  {"Brick_HVBomb", 20},
                                  {"Brick_SBomb", 20},
                                  {"Brick_VBomb", 20},
                                  {"Brick_TurnChange", 50},
                                  {"Brick_TurnChange_lock", 20}}});
    // Four kinds at 40 and the extra ball at 30 make 190 item clones. With itemNames still empty,
    // no item pool would be made and CreateItem would yield none.
    for (const auto& [type, name] : itemNames) {
        pools->CreatePool(ITEM_PREFAB_PATH, name, type == ItemType::Ball ? 30 : 40);
    }
}

void GameUnitFactory::CreatePool3() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    ObjectPoolManager_Effect_Item* itemEffects = ObjectPoolManager_Effect_Item::Instance();
    // Not a board item kind, so itemNames lacks it and it needs its own line; CreateItem_Get takes
    // the name from its caller.
    pools->CreatePool(ITEM_PREFAB_PATH, "Item_Ball_Get", 30);
    // These three names are the ones CreateBall_Dummy, CreateBall_Refelct and CreateBall_Waiting
    // ask for, including the spelling "ball_refelct".
    Fill(ObjectPoolManager_Ball::Instance(), BALL_PREFAB_PATH2,
         std::array<PoolSize, 3>{{{"ball_firstdown", 2}, {"ball_refelct", 2}, {"ball_waiting", 2}}});
    // "Bomb", "Block_X" and "Block_Y" go to the item-effect manager, so they are fetched through
    // CreatePooledObject_Effect_Item or CreateNonVisualEffect_Item. The other effects here sit in
    // the general manager, which CreateVisualEffect and CreateNonVisualEffect use.
    itemEffects->CreatePool(EFFECT_PREFAB_PATH, "Bomb", 20);
    Fill(pools, EFFECT_PREFAB_PATH, std::array<PoolSize, 2>{{{"Star_01_Anim_03", 3}, {"item_whole_atk", 3}}});
    Fill(itemEffects, EFFECT_PREFAB_PATH, std::array<PoolSize, 2>{{{"Block_X", 20}, {"Block_Y", 20}}});
    Fill(pools, EFFECT_PREFAB_PATH,
         std::array<PoolSize, 6>{{{"item_missileplus", 2},
                                  {"item_turncancel", 2},
                                  {"ingame_fx_start", 2},
                                  {"brick_missileplus", 2},
                                  {"brick_pass", 2},
                                  {"Block_3bomb", 3}}});
}

void GameUnitFactory::CreatePool4() {
    // Also held by the item-effect manager; CreateVisualEffect would search the general pools and
    // not find it.
    ObjectPoolManager_Effect_Item::Instance()->CreatePool(EFFECT_PREFAB_PATH, "rovivo_hit_02", 110);
}

void GameUnitFactory::CreatePool(int /*m_defaultballsize*/) {
    ObjectPoolManager_Ball::Instance()->CreatePool(BALL_PREFAB_PATH2, "Ball", 110);
}

void GameUnitFactory::DeleteBallObj(int /*m_defaultballsize*/) {
    // Uses the same folder and name as CreatePool, which has to run afterwards before CreateBall2
    // can hand out balls again.
    ObjectPoolManager_Ball::Instance()->DeleteObject(BALL_PREFAB_PATH2, "Ball");
}

VisualEffect* GameUnitFactory::CreateVisualEffect(std::string_view name, engine::Vec3 position, bool pos_local,
                                                  engine::Object* parent) {
    // Picks the overload without a rotation, so the clone is not turned here.
    return CreatePooledObject<VisualEffect>(EFFECT_PREFAB_PATH, name, position, pos_local, parent);
}

VisualEffect_Effect_Item* GameUnitFactory::CreatePooledObject_Effect_Item(std::string_view name,
                                                                          engine::Vec3 position, bool pos_local,
                                                                          engine::Object* parent) {
    // The extra folder argument selects the template in the header, not this method of the same
    // name, so there is no recursion.
    return CreatePooledObject_Effect_Item<VisualEffect_Effect_Item>(EFFECT_PREFAB_PATH, name, position, pos_local,
                                                                    parent);
}

NonVisualEffect* GameUnitFactory::CreateNonVisualEffect(std::string_view name, engine::Vec3 position, bool pos_local,
                                                        engine::Object* parent) {
    return CreatePooledObject<NonVisualEffect>(EFFECT_PREFAB_PATH, name, position, pos_local, parent);
}

NonVisualEffect_Effect_Item* GameUnitFactory::CreateNonVisualEffect_Item(std::string_view name,
                                                                        engine::Vec3 position, bool pos_local,
                                                                        engine::Object* parent) {
    return CreatePooledObject_Effect_Item<NonVisualEffect_Effect_Item>(EFFECT_PREFAB_PATH, name, position, pos_local,
                                                                       parent);
}

BrickMissilePlusManager* GameUnitFactory::CreateVisualEffect_BallPlusMissile(std::string_view name,
                                                                            engine::Vec3 position, bool pos_local,
                                                                            engine::Object* parent) {
    // Works exactly like CreateVisualEffect_BallPlusPass: the name passed in, not the method
    // called, decides which template is used.
    return CreatePooledObject<BrickMissilePlusManager>(EFFECT_PREFAB_PATH, name, position, pos_local, parent);
}

BrickMissilePlusManager* GameUnitFactory::CreateVisualEffect_BallPlusPass(std::string_view name,
                                                                         engine::Vec3 position, bool pos_local,
                                                                         engine::Object* parent) {
    return CreatePooledObject<BrickMissilePlusManager>(EFFECT_PREFAB_PATH, name, position, pos_local, parent);
}
