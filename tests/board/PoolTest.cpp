/*
 * Tests how the object pools hand clones out, take them back, grow, delete their contents and
 * survive a change of scene. Every test registers one brick template through the fixture and works
 * on the pool stored under that folder and name. The order of the pool's instance list is what
 * most checks rest on, since a request gets the first clone in it that is free. Log lines are
 * captured to tell an exhausted pool, which warns, from an unknown key, which stays silent. The
 * board, effect, item effect and ball managers are separate objects, each with pools of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/pools/ObjectPoolManager.h"
#include "board/pools/ObjectPoolManager_Ball.h"
#include "board/pools/ObjectPoolManager_Effect.h"
#include "board/pools/ObjectPoolManager_Effect_Item.h"
#include "board/pools/PooledObject.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* kFolder = "Prefab/Unit/Brick";
// Includes the full key, so a warning about a different template, such as Brick9, is not counted.
constexpr const char* kPoolWarning = "ObjectPoolManager.GetObject > CreatePool Prefab/Unit/Brick/Brick0";

// A pooled brick turned by 30 degrees and scaled by 2, as a template may be.
void RegisterBrick() {
    engine::Templates::Register("Prefab/Unit/Brick/Brick0", [](engine::Object* parent) {
        engine::Object* root = engine::CreateObject("Brick0", parent);
        root->AddComponent<PooledObject>();
        // Neither the rotation nor the scale is neutral, so a pool that merely reset clones to 0
        // degrees and scale 1 would fail the restore test.
        root->SetLocalRotation(30.0f);
        root->SetLocalScale({2.0f, 2.0f, 1.0f});
        return root;
    });
}

int CountWarnings(const logging::Capture& capture) {
    int count = 0;
    // Adds one for each captured line that contains the text, however often it occurs within that
    // line.
    for (const std::string& line : capture.Lines()) count += line.find(kPoolWarning) != std::string::npos ? 1 : 0;
    return count;
}

class PoolTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so the template is registered while an
    // engine is up.
    PoolTest() { RegisterBrick(); }

    std::vector<engine::Object*> Instances() const {
        std::vector<engine::Object*> out;
        // The pool must exist, as FindPool returns null for an unknown key. Order and length
        // follow the pool's own list, and an entry whose clone has been destroyed comes out as
        // null instead of being dropped.
        for (const auto& entry : ObjectPoolManager::Instance()->FindPool(kFolder, "Brick0")->instances) {
            out.push_back(entry.Get());
        }
        return out;
    }
    engine::Object* Take(engine::Object* parent = nullptr, engine::Vec3 at = {}) {
        // The true makes `at` a position local to the parent.
        return ObjectPoolManager::Instance()->GetObject(kFolder, "Brick0", at, true, parent);
    }

    engine::testing::TestEngine world;
};

TEST_F(PoolTest, HandsOutParkedClonesInTheOrderMadeAndWarnsOncePerFrameWhenEmpty) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    ASSERT_TRUE(pools->CreatePool(kFolder, "Brick0", 3));
    const std::vector<engine::Object*> made = Instances();
    ASSERT_EQ(made.size(), 3u);
    for (engine::Object* clone : made) {
        EXPECT_FALSE(clone->ActiveSelf());
        EXPECT_EQ(clone->Parent(), pools->GetObject());
        EXPECT_EQ(clone->WorldPosition(), ObjectPoolManager::INITIAL_POSITION);
    }

    EXPECT_EQ(Take(), made[0]);
    EXPECT_EQ(Take(), made[1]);
    EXPECT_EQ(Take(), made[2]);
    EXPECT_TRUE(made[0]->ActiveSelf());

    logging::Capture capture;
    EXPECT_EQ(Take(), nullptr);
    // A second miss in the same frame adds no line. After one more frame the next miss is reported
    // again, which brings the count to 2.
    EXPECT_EQ(Take(), nullptr);
    EXPECT_EQ(CountWarnings(capture), 1);
    world.RunFrames(1);
    EXPECT_EQ(Take(), nullptr);
    EXPECT_EQ(CountWarnings(capture), 2);

    // With all three clones out, the one given back is the only free one, so the next request must
    // return it.
    pools->ReleaseObject(made[1]);
    EXPECT_EQ(Take(), made[1]);
}

TEST_F(PoolTest, PlacesTheCloneAndRestoresTheTemplatesRotationAndScale) {
    ObjectPoolManager::Instance()->CreatePool(kFolder, "Brick0", 1);
    engine::Object* board = engine::CreateObject("Board");
    // The board is moved off the origin so that local and world positions differ and a mix-up of
    // the two would show.
    board->SetLocalPosition({100.0f, 50.0f, 0.0f});

    engine::Object* clone = Take(board, {10.0f, 20.0f, 0.0f});
    EXPECT_EQ(clone->Parent(), board);
    EXPECT_EQ(clone->LocalPosition(), (engine::Vec3{10.0f, 20.0f, 0.0f}));
    // Turned and squashed during its use, it comes back clean.
    clone->SetLocalRotation(75.0f);
    clone->SetLocalScale({0.5f, 0.5f, 0.5f});
    ObjectPoolManager::Instance()->ReleaseObject(clone);

    // With false the position is a world position: (7, 8) under a board at (100, 50) means a local
    // position of (-93, -42). The pool holds a single clone, so this has to be the one just turned
    // and scaled.
    engine::Object* again = ObjectPoolManager::Instance()->GetObject(kFolder, "Brick0", {7.0f, 8.0f, 0.0f}, false, board);
    ASSERT_EQ(again, clone);
    EXPECT_EQ(again->WorldPosition(), (engine::Vec3{7.0f, 8.0f, 0.0f}));
    EXPECT_FLOAT_EQ(again->WorldRotation(), 30.0f);
    EXPECT_EQ(again->LocalScale(), (engine::Vec3{2.0f, 2.0f, 1.0f}));

    // No parent: the clone sits at the scene's root.
    ObjectPoolManager::Instance()->ReleaseObject(again);
    EXPECT_EQ(Take(nullptr)->Parent(), nullptr);
}

TEST_F(PoolTest, CreatePoolAddsToAKnownKeyAndAMissingTemplateStaysMissing) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    EXPECT_TRUE(pools->CreatePool(kFolder, "Brick0", 2));
    EXPECT_TRUE(pools->CreatePool(kFolder, "Brick0", 3));
    // Adding zero clones succeeds as well and changes nothing: 2 + 3 + 0 gives the 5 checked next.
    EXPECT_TRUE(pools->CreatePool(kFolder, "Brick0", 0));
    EXPECT_EQ(Instances().size(), 5u);

    EXPECT_FALSE(pools->CreatePool(kFolder, "Brick9", 4));
    // The failed call still leaves the key behind with an empty list. That is why a request for
    // Brick9 warns below, while Brick7, which was never asked for through CreatePool, returns null
    // in silence.
    EXPECT_TRUE(pools->FindPool(kFolder, "Brick9")->instances.empty());
    logging::Capture capture;
    EXPECT_EQ(pools->GetObject(kFolder, "Brick9", {}, true, nullptr), nullptr);
    EXPECT_TRUE(capture.Contains("ObjectPoolManager.GetObject > CreatePool Prefab/Unit/Brick/Brick9"));
    // A key that never had a pool yields none without a word.
    capture.Clear();
    EXPECT_EQ(pools->GetObject(kFolder, "Brick7", {}, true, nullptr), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PoolTest, ABoardContainerNeverGetsBackAPieceThatStillSitsInAContainer) {
    ObjectPoolManager::Instance()->CreatePool(kFolder, "Brick0", 1);
    engine::Object* bricks = engine::CreateObject("BrickContainer");
    engine::Object* panel = engine::CreateObject("Panel_temp");
    engine::Object* piece = Take(bricks);
    // Its owner hides it in place without giving it back.
    piece->SetActive(false);

    logging::Capture capture;
    // The only clone is inactive but still hangs in BrickContainer, so a request for a board
    // container passes it over. Handing it out would pull it from the place its owner keeps it in.
    // The request for WallContainer is refused in the same way, and both misses fall in one frame,
    // so a single warning is logged.
    EXPECT_EQ(Take(bricks), nullptr);
    EXPECT_EQ(Take(engine::CreateObject("WallContainer")), nullptr);
    EXPECT_EQ(CountWarnings(capture), 1);
    // Any other parent takes it: an inactive clone is free wherever it sits.
    EXPECT_EQ(Take(panel), piece);
}

TEST_F(PoolTest, GivingBackParksInPlaceOnceAndDestroysWhatIsNotPooled) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    pools->CreatePool(kFolder, "Brick0", 2);
    engine::Object* board = engine::CreateObject("Board");
    board->SetLocalPosition({5.0f, 5.0f, 0.0f});
    engine::Object* clone = Take(board, {1.0f, 2.0f, 0.0f});
    const int parkedBefore = pools->GetObject()->ChildCount();

    pools->ReleaseObject(clone);
    // Giving the same clone back twice must do no harm: the child count rises by one and the list
    // keeps its two entries.
    pools->ReleaseObject(clone);
    EXPECT_FALSE(clone->ActiveSelf());
    EXPECT_EQ(clone->Parent(), pools->GetObject());
    // Parking keeps the world position. The board at (5, 5) plus the local (1, 2) gives (6, 7),
    // and the clone is not sent back to INITIAL_POSITION.
    EXPECT_EQ(clone->WorldPosition(), (engine::Vec3{6.0f, 7.0f, 0.0f}));
    EXPECT_EQ(pools->GetObject()->ChildCount(), parkedBefore + 1);
    EXPECT_EQ(Instances().size(), 2u);
    // The clone is the first entry of the list, so it is handed out again ahead of the second one,
    // which was never used.
    EXPECT_EQ(Take(), clone);

    engine::Object* stranger = engine::CreateObject("Label");
    pools->ReleaseObject(stranger);
    EXPECT_TRUE(stranger->IsDestroyed());
    // Null is accepted and does nothing.
    pools->ReleaseObject(nullptr);
}

TEST_F(PoolTest, TheEffectPoolGrowsByTwentyWithoutAWarning) {
    ObjectPoolManager_Effect* effects = ObjectPoolManager_Effect::Instance();
    logging::Capture capture;
    std::vector<engine::Object*> taken;
    // No pool was created beforehand. The first request makes twenty clones by itself, and the
    // twenty requests use up exactly those.
    for (int request = 0; request < 20; ++request) taken.push_back(effects->GetObject(kFolder, "Brick0", {}, true, nullptr));
    const auto* pool = effects->FindPool(kFolder, "Brick0");
    ASSERT_EQ(pool->instances.size(), 20u);
    EXPECT_EQ(taken.front(), pool->instances[0].Get());

    // Request 21 finds no free clone, so twenty more are appended and the first new one, at index
    // 20, is returned. The earlier clones keep their places.
    engine::Object* grown = effects->GetObject(kFolder, "Brick0", {}, true, nullptr);
    ASSERT_EQ(pool->instances.size(), 40u);
    EXPECT_EQ(grown, pool->instances[20].Get());
    EXPECT_EQ(effects->GetObject(kFolder, "Missing", {}, true, nullptr), nullptr);
    // Checked before the item effect pool is used, so it speaks for the effect pool alone,
    // including its request for a missing template.
    EXPECT_TRUE(capture.Lines().empty());

    // The other pools never grow.
    ObjectPoolManager_Effect_Item* itemEffects = ObjectPoolManager_Effect_Item::Instance();
    itemEffects->CreatePool(kFolder, "Brick0", 1);
    EXPECT_NE(itemEffects->GetObject(kFolder, "Brick0", {}, true, nullptr), nullptr);
    EXPECT_EQ(itemEffects->GetObject(kFolder, "Brick0", {}, true, nullptr), nullptr);
    EXPECT_EQ(itemEffects->FindPool(kFolder, "Brick0")->instances.size(), 1u);
}

TEST_F(PoolTest, DeletingABallPoolDestroysEveryCloneAndForgetsTheKey) {
    ObjectPoolManager_Ball* balls = ObjectPoolManager_Ball::Instance();
    balls->DeleteObject(kFolder, "Brick0");  // no pool: nothing happens
    balls->CreatePool(kFolder, "Brick0", 3);
    engine::Object* flying = balls->GetObject(kFolder, "Brick0", {}, true, nullptr);
    // The references are copied out first, because the pool and its list are gone after
    // DeleteObject.
    std::vector<engine::Ref<engine::Object>> old = balls->FindPool(kFolder, "Brick0")->instances;

    balls->DeleteObject(kFolder, "Brick0");
    EXPECT_EQ(balls->FindPool(kFolder, "Brick0"), nullptr);
    // A clone in use is destroyed along with the parked ones, so nobody may hold on to a ball
    // across this call.
    EXPECT_TRUE(flying->IsDestroyed());
    for (const auto& clone : old) EXPECT_TRUE(clone->IsDestroyed());

    world.RunFrames(1);
    ASSERT_TRUE(balls->CreatePool(kFolder, "Brick0", 3));
    for (const auto& clone : balls->FindPool(kFolder, "Brick0")->instances) {
        EXPECT_FALSE(clone->IsDestroyed());
        EXPECT_FALSE(clone->ActiveSelf());
    }
}

TEST_F(PoolTest, ChangeParentHandsThePoolsToTheNextScene) {
    world.LoadScene("Game", [] {});
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // The clones are listed in the order made: leftOnBoard is entry 0, givenBack entry 1, and
    // entry 2 is never taken.
    pools->CreatePool(kFolder, "Brick0", 3);
    engine::Object* board = engine::CreateObject("Board");
    engine::Object* leftOnBoard = Take(board);
    engine::Object* givenBack = Take(board);
    pools->ReleaseObject(givenBack);
    // Something of the scene took the manager under itself.
    pools->GetObject()->SetParent(engine::CreateObject("Panel"));

    // Puts the manager back at the root of the scene and marks it as kept, so it lives through the
    // next LoadScene with the clones parked under it.
    pools->ChangeParent();
    EXPECT_EQ(pools->GetObject()->Parent(), nullptr);
    EXPECT_TRUE(pools->GetObject()->IsKeptAcrossScenes());
    world.LoadScene("Title", [] {});

    ASSERT_TRUE(ObjectPoolManager::Exists());
    EXPECT_EQ(ObjectPoolManager::Instance(), pools);
    EXPECT_EQ(Instances()[0], nullptr);  // went with the old scene, and is skipped
    // Entry 0 is now null, so the search passes over it to entry 1, and the next request gets
    // entry 2.
    EXPECT_EQ(Take(), givenBack);
    EXPECT_NE(Take(), nullptr);
    (void)leftOnBoard;
}

}  // namespace
