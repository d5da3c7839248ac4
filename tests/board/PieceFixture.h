/*
 * Gives piece tests a running engine, a board with three containers, and the means to register
 * templates, fill pools from them and take initialised pieces out. A test registers a template
 * first, then calls Pool for it, and only then TakeBrick or TakeItem, because each step looks up
 * what the one before it stored under the same folder and name. The pieces hang under the
 * fixture's containers, while the templates and pools are reached through static calls. The
 * preference store and physics world are made current for the life of the fixture and withdrawn
 * before they are destroyed.
 */
#pragma once
// A small board for the piece tests: an engine with its own physics world and preference store,
// the three board containers, and brick, item and marker templates with the child names the pieces
// look up, served by the real object pool.

#include <gtest/gtest.h>

#include <string>

#include "board/pieces/Brick.h"
#include "board/effects/EffectPlaySound.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemType.h"
#include "board/effects/Item_Get.h"
#include "board/pools/ObjectPoolManager.h"
#include "board/pools/PooledObject.h"
#include "core/profile/Account.h"
#include "platform/colliders/CircleCollider2D.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/CurrentWorld.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"

// Folder and template name together form the key of a template and of its pool, so registering,
// pooling and taking must all use the same folder.
inline constexpr const char* kBrickFolder = "Prefab/Unit/Brick";
inline constexpr const char* kItemFolder = "Prefab/Unit/Item";

class PieceFixture : public ::testing::Test {
protected:
    // The members are already built when this body runs. The store and the physics world are made
    // current before the containers are created, so objects made from here on find both in place.
    PieceFixture() {
        prefs::SetCurrent(&store);
        physics2d::SetCurrent(&world);
        engine.Build([this] {
            board = engine::CreateObject("Board");
            brickContainer = engine::CreateObject("BrickContainer", board);
            itemContainer = engine::CreateObject("ItemContainer", board);
            wallContainer = engine::CreateObject("WallContainer", board);
        });
    }
    // This body runs before the members are destroyed, so the current pointers are cleared while
    // the store and the world still exist.
    ~PieceFixture() override {
        physics2d::SetCurrent(nullptr);
        prefs::SetCurrent(nullptr);
    }

    // True in m_ingame_create9 selects the eleven-column board here, whatever the 9 in its name
    // suggests.
    void SetElevenColumns(bool eleven) { Account::Instance()->m_ingame_create9 = eleven; }

    // A brick template: the body with its label, the turn-change overlay (turn templates only) and
    // the hit particles under "GameObject", the brick's own clips and its polygon collider.
    static void RegisterBrickTemplate(const std::string& name, bool withOverlay = false) {
        // The builder runs later, once for each clone, so it holds its own copies of name and
        // withOverlay. A captured reference would outlive the caller's string.
        engine::Templates::Register(std::string(kBrickFolder) + "/" + name, [name, withOverlay](engine::Object* parent) {
            engine::Object* root = engine::CreateObject(name, parent);
            root->tag = "Brick";
            // The pool's ReleaseObject parks only objects that carry this component and destroys
            // others, so each template needs it on its root.
            root->AddComponent<PooledObject>();
            auto* clips = root->AddComponent<engine::Animation>();
            for (const char* clip : {"blockappear", "blockappear2", "appear_block_0_2_4", "appear_block_1_3"}) {
                clips->AddClip(clip, 0.5f);
            }
            clips->AddClip("BrickDamage_2", 0.25f);
            root->AddComponent<physics2d::PolygonCollider2D>();
            // The body and the hit particles sit side by side under "GameObject", while the label
            // and the overlay sit under the body. The pieces find these children by name, so names
            // and nesting have to stay as they are.
            engine::Object* scaled = engine::CreateObject("GameObject", root);
            engine::Object* body = engine::CreateObject("Sprite_Body", scaled);
            body->AddComponent<ui::Sprite>();
            engine::CreateObject("TextMesh", body)->AddComponent<ui::Label>();
            if (withOverlay) {
                engine::Object* overlay = engine::CreateObject("Sprite_Body_D", body);
                // The overlay starts hidden, and its two flap clips are there for whoever switches
                // it on.
                overlay->SetActive(false);
                auto* flaps = overlay->AddComponent<engine::Animation>();
                flaps->AddClip("close", 0.3f);
                flaps->AddClip("open", 0.3f);
                engine::CreateObject("Sprite_Body_D1", overlay);
                engine::CreateObject("Sprite_Body_D2", overlay);
            }
            engine::CreateObject("brick_hit", scaled)->AddComponent<particles::ParticleSystem>();
            // Added last, when the children and clips the brick looks up already stand under the
            // root.
            root->AddComponent<Brick>();
            return root;
        });
    }

    // An item template: the body "Item_Ball" with its clips and sprite (and the pick-up sound on the
    // extra ball), the strike effects of the line kinds, the appear clip on the root.
    static void RegisterItemTemplate(ItemType kind) {
        // TakeItem builds the name from the kind in the same way. If one of the two changes alone,
        // the item is no longer found in the pool.
        const std::string name = "Item_" + std::string(ItemTypeName(kind));
        engine::Templates::Register(std::string(kItemFolder) + "/" + name, [name, kind](engine::Object* parent) {
            engine::Object* root = engine::CreateObject(name, parent);
            root->tag = "Item";
            root->AddComponent<PooledObject>();
            root->AddComponent<engine::Animation>()->AddClip("itemappear2", 0.5f);
            root->AddComponentWithSetup<physics2d::CircleCollider2D>([](auto& circle) { circle.SetTrigger(true); });
            engine::Object* body = engine::CreateObject("Item_Ball", root);
            auto* bodyClips = body->AddComponent<engine::Animation>();
            bodyClips->AddClip("Item_Ball", 0.5f);
            bodyClips->AddClip("appear_item_ball", 0.25f);
            body->AddComponent<ui::Sprite>();
            if (kind == ItemType::Ball) body->AddComponent<EffectPlaySound>()->clip = "sound_plusball";
            // A HoriVerticalDamage item counts as both, so it gets six effect objects: three with
            // the Item_X clip and three with the Item_Y clip. HorizontalDamage and VerticalDamage
            // get three each, and other kinds get none.
            const bool horizontal = kind == ItemType::HorizontalDamage || kind == ItemType::HoriVerticalDamage;
            const bool vertical = kind == ItemType::VerticalDamage || kind == ItemType::HoriVerticalDamage;
            for (const char* effect : {"Item_X", "Item_X_1", "Item_X_2"}) {
                if (horizontal) engine::CreateObject(effect, root)->AddComponent<engine::Animation>()->AddClip("Item_X", 0.4f);
            }
            for (const char* effect : {"Item_Y", "Item_Y_1", "Item_Y_2"}) {
                if (vertical) engine::CreateObject(effect, root)->AddComponent<engine::Animation>()->AddClip("Item_Y", 0.4f);
            }
            root->AddComponent<Item>();
            return root;
        });
    }

    static void RegisterMarkerTemplate() {
        engine::Templates::Register(std::string(kItemFolder) + "/Item_Ball_Get", [](engine::Object* parent) {
            engine::Object* root = engine::CreateObject("Item_Ball_Get", parent);
            root->AddComponent<PooledObject>();
            root->AddComponent<ui::Sprite>();
            auto* fade = root->AddComponent<ui::TweenAlpha>();
            fade->from = 1.0f;
            fade->to = 0.0f;
            fade->duration = 0.2f;
            // Both tweens start disabled, so a fresh marker stays fully visible and at full size
            // until something enables them. After that each runs for 0.2 seconds.
            fade->SetEnabled(false);
            auto* shrink = root->AddComponent<ui::TweenScale>();
            shrink->to = engine::Vec3::Zero();
            shrink->duration = 0.2f;
            shrink->SetEnabled(false);
            root->AddComponent<Item_Get>();
            return root;
        });
    }

    // Fills the pool of one template with `size` clones.
    static void Pool(const char* folder, const std::string& name, int size) {
        // The template must be registered beforehand, since CreatePool returns false for an
        // unknown one. A failed ASSERT leaves only this function, so the calling test runs on and
        // gets null pieces.
        ASSERT_TRUE(ObjectPoolManager::Instance()->CreatePool(folder, name, size)) << name;
    }

    // A brick taken from its pool and initialised as the unit factory does.
    Brick* TakeBrick(const std::string& templateName, BrickType kind, int hp, Brick::Callback onScore = {},
                     Brick::Callback onBlast = {}, bool reverse = false, bool active = true,
                     engine::Vec3 position = {}) {
        // With true the position counts as local to brickContainer. The result is null when the
        // pool is empty or was never made, and the caller has to check for that.
        engine::Object* clone =
            ObjectPoolManager::Instance()->GetObject(kBrickFolder, templateName, position, true, brickContainer);
        if (clone == nullptr) return nullptr;
        auto* brick = clone->GetComponent<Brick>();
        // Initialize takes the hp before the kind, and the kind as a number, unlike the order of
        // this helper's own parameters. The callbacks are moved, so they belong to the brick from
        // here on.
        brick->Initialize(hp, ToInt(kind), std::move(onScore), std::move(onBlast), 0.0f, 0.0f, 3, 1.0f, reverse,
                          false, active);
        return brick;
    }

    Item* TakeItem(ItemType kind, bool active = true) {
        const std::string name = "Item_" + std::string(ItemTypeName(kind));
        engine::Object* clone = ObjectPoolManager::Instance()->GetObject(kItemFolder, name, {}, true, itemContainer);
        if (clone == nullptr) return nullptr;
        auto* item = clone->GetComponent<Item>();
        // A pooled clone may have been used before, so it is initialised on each take, with the
        // kind it was looked up by.
        item->Initialize(kind, active);
        return item;
    }

    // Parked: inactive and back under the pool's own object.
    static bool IsParked(const engine::Component& piece) {
        const engine::Object& object = *piece.GetObject();
        // Both halves matter: a piece that is merely hidden still hangs in its board container and
        // has not gone back to the pool.
        return !object.ActiveSelf() && object.Parent() == ObjectPoolManager::Instance()->GetObject();
    }

    // Declared before the engine: the engine's end frees the colliders, which leave this world.
    prefs::MemoryPreferenceStore store;
    physics2d::World world;
    engine::testing::TestEngine engine;
    // Plain pointers to objects that live in the engine, set by the constructor and not to be used
    // once the engine has ended.
    engine::Object* board = nullptr;
    engine::Object* brickContainer = nullptr;
    engine::Object* itemContainer = nullptr;
    engine::Object* wallContainer = nullptr;
};
