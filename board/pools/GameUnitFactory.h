#pragma once
// GameUnitFactory: knows which template serves which piece. It fills the pools once per run from
// the start scene (CreatePool2, CreatePool3, CreatePool4, then CreatePool) and hands out balls,
// bricks, items, picked-up balls and effects. It is made anew in each scene that uses it.
//
// Every Create... yields none when its pool has no free clone (the pool logs its warning once per
// key and frame) or when the clone lacks the piece component; every caller must cope with none and
// then skip whatever it would have done with the piece.
//
// The piece operations take the piece class as their template argument, so that the factory does
// not depend on the classes of the board and the balls:
//   Brick* brick = GameUnitFactory::Instance()->CreateRandomBrick<Brick>(kind, hp, position, true, container,
//       onScore, onBlast, line, false, true, 1.0f, true);
//   if (brick == nullptr) return;

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "board/pieces/ItemType.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class VisualEffect;
class VisualEffect_Effect_Item;
class NonVisualEffect;
class NonVisualEffect_Effect_Item;
class BrickMissilePlusManager;

class GameUnitFactory : public Singleton<GameUnitFactory> {
public:
    static constexpr const char* BRICK_PREFAB_PATH = "Prefab/Unit/Brick";
    static constexpr const char* ITEM_PREFAB_PATH = "Prefab/Unit/Item";
    static constexpr const char* EFFECT_PREFAB_PATH = "Prefab/Effect";
    static constexpr const char* BALL_PREFAB_PATH2 = "Prefab/Unit/NewBall";
    static constexpr int BRICK_SHAPE_COUNT = 5;

    // "Item_Ball", "Item_Spread", ... by kind 1..5.
    std::map<ItemType, std::string> itemNames;

    void OnCreate() override;

    // Start-up pool filling, each once per run, in the order CreatePool2, 3, 4, CreatePool.
    void CreatePool2();  // bricks and items
    void CreatePool3();  // picked-up balls, launcher balls, effects
    void CreatePool4();  // the brick-hit score effect
    // The 110 "Ball" clones; the ball code is not used.
    void CreatePool(int m_defaultballsize);
    // Drops the "Ball" pool so that CreatePool makes it afresh (the player changed the ball).
    void DeleteBallObj(int m_defaultballsize);

    // The brick template of a brick kind 1..25; empty for any other kind (which no pool serves).
    static std::string_view BrickTemplateName(int bricktype);
    // itemNames' text for the kind, or empty.
    std::string_view ItemName(ItemType type) const;

    // The common step: a clone from the pool, then its component T (none when either is missing).
    template <typename T>
    T* CreatePooledObject(std::string_view folder, std::string_view name, engine::Vec3 position, bool pos_local,
                          engine::Object* parent) {
        return ComponentOf<T>(ObjectPoolManager::Instance()->GetObject(folder, name, position, pos_local, parent));
    }
    template <typename T>
    T* CreatePooledObject(std::string_view folder, std::string_view name, engine::Vec3 position, float rotation,
                          bool pos_local, engine::Object* parent) {
        return ComponentOf<T>(Turned(ObjectPoolManager::Instance()->GetObject(folder, name, position, pos_local, parent),
                                     rotation));
    }
    template <typename T>
    T* CreatePooledObject_Ball(std::string_view folder, std::string_view name, engine::Vec3 position, float rotation,
                               bool pos_local, engine::Object* parent) {
        return ComponentOf<T>(
            Turned(ObjectPoolManager_Ball::Instance()->GetObject(folder, name, position, pos_local, parent), rotation));
    }
    template <typename T>
    T* CreatePooledObject_Effect_Item(std::string_view folder, std::string_view name, engine::Vec3 position,
                                      bool pos_local, engine::Object* parent) {
        return ComponentOf<T>(
            ObjectPoolManager_Effect_Item::Instance()->GetObject(folder, name, position, pos_local, parent));
    }

    // A fired ball at world rotation `rotation` (degrees); the ball code and fire type are not used.
    template <typename BallT>
    BallT* CreateBall2(engine::Vec3 position, float rotation, engine::Object* parent, bool pos_local, int /*ballCode*/,
                       int /*fireType*/) {
        return CreatePooledObject_Ball<BallT>(BALL_PREFAB_PATH2, "Ball", position, rotation, pos_local, parent);
    }
    // The launcher ball, the guide's ghost ball and the waiting ball.
    template <typename BallT>
    BallT* CreateBall_Dummy(engine::Vec3 position, float rotation, engine::Object* parent, bool pos_local, int, int) {
        return CreatePooledObject_Ball<BallT>(BALL_PREFAB_PATH2, "ball_firstdown", position, rotation, pos_local, parent);
    }
    template <typename BallT>
    BallT* CreateBall_Refelct(engine::Vec3 position, float rotation, engine::Object* parent, bool pos_local, int, int) {
        return CreatePooledObject_Ball<BallT>(BALL_PREFAB_PATH2, "ball_refelct", position, rotation, pos_local, parent);
    }
    template <typename BallT>
    BallT* CreateBall_Waiting(engine::Vec3 position, float rotation, engine::Object* parent, bool pos_local, int, int) {
        return CreatePooledObject_Ball<BallT>(BALL_PREFAB_PATH2, "ball_waiting", position, rotation, pos_local, parent);
    }

    // A brick of kind 1..25 with `level` hit points, initialised; none for any other kind (silently).
    template <typename BrickT, typename ScoreCallback, typename BlastCallback>
    BrickT* CreateRandomBrick(int bricktype_, int level, engine::Vec3 position, bool pos_local, engine::Object* parent,
                              ScoreCallback&& onRovivOcore, BlastCallback&& onBrickDestroyRange, short _currentline,
                              bool reverse_onoff, bool startani_onoff, float changep_scale, bool _active) {
        return CreateBrick<BrickT>(BrickTemplateName(bricktype_), bricktype_, level, position, pos_local, parent,
                                   std::forward<ScoreCallback>(onRovivOcore),
                                   std::forward<BlastCallback>(onBrickDestroyRange), _currentline, reverse_onoff,
                                   startani_onoff, changep_scale, _active);
    }
    // A clone of the named brick template, initialised as the given kind; none when the pool has none.
    template <typename BrickT, typename ScoreCallback, typename BlastCallback>
    BrickT* CreateBrick(std::string_view brickName, int brickType, int defaultHP, engine::Vec3 position, bool pos_local,
                        engine::Object* parent, ScoreCallback&& onRovivOcore, BlastCallback&& onBrickDestroyRange,
                        short _currentline, bool reverse_onoff, bool startani_onoff, float changep_scale,
                        bool _active) {
        BrickT* brick = CreatePooledObject<BrickT>(BRICK_PREFAB_PATH, brickName, position, 0.0f, pos_local, parent);
        if (brick == nullptr) return nullptr;
        // Width and height are passed as 0; the brick ignores them.
        brick->Initialize(defaultHP, brickType, std::forward<ScoreCallback>(onRovivOcore),
                          std::forward<BlastCallback>(onBrickDestroyRange), 0, 0, _currentline, changep_scale,
                          reverse_onoff, startani_onoff, _active);
        return brick;
    }
    // An item of kind 1..5, initialised; none for another kind or an empty pool.
    template <typename ItemT>
    ItemT* CreateItem(ItemType itemType, engine::Vec3 position, bool pos_local, engine::Object* parent, bool _active) {
        const std::string_view name = ItemName(itemType);
        if (name.empty()) return nullptr;
        ItemT* item = CreatePooledObject<ItemT>(ITEM_PREFAB_PATH, name, position, 0.0f, pos_local, parent);
        if (item == nullptr) return nullptr;
        item->Initialize(itemType, _active);
        return item;
    }
    // A picked-up ball marker ("Item_Ball_Get"), reset.
    template <typename ItemGetT>
    ItemGetT* CreateItem_Get(std::string_view name, engine::Vec3 position, bool pos_local, engine::Object* parent) {
        ItemGetT* marker = CreatePooledObject<ItemGetT>(ITEM_PREFAB_PATH, name, position, pos_local, parent);
        if (marker == nullptr) return nullptr;
        marker->Initialize();
        return marker;
    }

    // Effects from "Prefab/Effect"; each releases itself after its length.
    VisualEffect* CreateVisualEffect(std::string_view name, engine::Vec3 position, bool pos_local,
                                     engine::Object* parent);
    VisualEffect_Effect_Item* CreatePooledObject_Effect_Item(std::string_view name, engine::Vec3 position,
                                                             bool pos_local, engine::Object* parent);
    NonVisualEffect* CreateNonVisualEffect(std::string_view name, engine::Vec3 position, bool pos_local,
                                           engine::Object* parent);
    NonVisualEffect_Effect_Item* CreateNonVisualEffect_Item(std::string_view name, engine::Vec3 position,
                                                            bool pos_local, engine::Object* parent);
    BrickMissilePlusManager* CreateVisualEffect_BallPlusMissile(std::string_view name, engine::Vec3 position,
                                                                bool pos_local, engine::Object* parent);
    BrickMissilePlusManager* CreateVisualEffect_BallPlusPass(std::string_view name, engine::Vec3 position,
                                                             bool pos_local, engine::Object* parent);

private:
    template <typename T>
    static T* ComponentOf(engine::Object* clone) {
        return clone != nullptr ? clone->GetComponent<T>() : nullptr;
    }
    static engine::Object* Turned(engine::Object* clone, float rotation) {
        if (clone != nullptr) clone->SetWorldRotation(rotation);
        return clone;
    }
};
