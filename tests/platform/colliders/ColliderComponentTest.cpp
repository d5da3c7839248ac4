// Collider components on real engine objects: what the world sees follows the objects at once.

#include <gtest/gtest.h>

#include <vector>

#include "platform/colliders/BoxCollider2D.h"
#include "platform/colliders/CircleCollider2D.h"
#include "platform/colliders/PolygonCollider2D.h"
#include "platform/engine/Templates.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/log/Log.h"
#include "platform/physics2d/CurrentWorld.h"

namespace {

using namespace physics2d;

// Makes its own world the current one, so that components created in a test register there. At the
// end the destructor body clears the current world first, and only then are the members destroyed
// in reverse order, so the components leave the world while none is current.
class ColliderComponents : public ::testing::Test {
protected:
    ColliderComponents() { SetCurrent(&world); }
    ~ColliderComponents() override { SetCurrent(nullptr); }

    // The objects a downward cast along x = `x` from y = 10 meets, nearest first.
    std::vector<engine::Object*> CastDown(float x, LayerMask mask = kEveryLayer) {
        // The result goes into the shared `hits`, so a test can read the distances of its latest
        // cast; the next cast overwrites them. The distance is how far the circle's centre
        // travels, so the radius of 0.1 is taken off: a top at y = 0.5 is met after 10 - 0.5 - 0.1
        // = 9.4.
        world.CircleCastAll({x, 10.0f}, 0.1f, {0.0f, -1.0f}, 20.0f, mask, hits);
        std::vector<engine::Object*> objects;
        for (const CastHit& hit : hits) objects.push_back(Collider2D::ObjectOf(hit.collider));
        return objects;
    }

    // Declared before the engine: the engine's end frees the components, which leave the world.
    World world;
    engine::testing::TestEngine engine;
    std::vector<CastHit> hits;
};

TEST_F(ColliderComponents, RegisterWithTheObjectsTagLayerAndOutline) {
    engine::Object* brick = engine::CreateObject("Brick");
    brick->tag = "Brick";
    brick->SetLayer(3);
    auto* box = brick->AddComponent<BoxCollider2D>();
    engine::Object* item = engine::CreateObject("Item");
    item->SetLocalPosition({2.0f, 0.0f});
    // Tag and layer are set on the component only, not on the object. The row for the circle below
    // expects these values, so the component's own settings win over the object's.
    auto* circle = item->AddComponentWithSetup<CircleCollider2D>([](CircleCollider2D& made) {
        made.SetTag("Item");
        made.SetLayer(5);
        made.SetTrigger(true);
        made.SetRadius(0.25f);
    });
    engine::Object* corner = engine::CreateObject("Corner");
    corner->SetLocalPosition({4.0f, 0.0f});
    auto* triangle = corner->AddComponent<PolygonCollider2D>();
    // The slanted edge lies on x + y = 0 in the object's own coordinates. A cast at x = 4.25 is at
    // 0.25 there and so meets it at y = -0.25.
    triangle->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}});

    ASSERT_EQ(world.ColliderCount(), 3u);
    struct Row {
        const char* name;
        const Collider2D* component;
        const char* tag;
        int layer;
        bool trigger;
        engine::Object* object;
    };
    const Row rows[] = {{"box takes the object's tag and layer", box, "Brick", 3, false, brick},
                        {"circle set on the component", circle, "Item", 5, true, item},
                        {"polygon on an untagged object", triangle, "Untagged", 0, false, corner}};
    for (const Row& row : rows) {
        const Collider* body = row.component->Body();
        // The checks below go through the body, so a component that never registered ends the test
        // here instead of dereferencing null.
        ASSERT_NE(body, nullptr) << row.name;
        EXPECT_EQ(body->Tag(), row.tag) << row.name;
        EXPECT_EQ(body->Layer(), row.layer) << row.name;
        EXPECT_EQ(body->IsTrigger(), row.trigger) << row.name;
        EXPECT_EQ(body->UserObject(), row.object) << row.name;
        EXPECT_EQ(Collider2D::ObjectOf(body), row.object) << row.name;
    }

    // Outlines as placed: the box's top at 0.5, the circle's at 0.25, the triangle's slope at x = 4.25 is -0.25.
    world.CircleCastAll({0.0f, 10.0f}, 0.0f, {0.0f, -1.0f}, 20.0f, kEveryLayer, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].distance, 9.5f);
    world.CircleCastAll({2.0f, 10.0f}, 0.0f, {0.0f, -1.0f}, 20.0f, kEveryLayer, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].distance, 9.75f);
    world.CircleCastAll({4.25f, 10.0f}, 0.0f, {0.0f, -1.0f}, 20.0f, kEveryLayer, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].distance, 10.25f);

    // A later change of the outline is seen at once; a refused one keeps the old outline.
    box->SetSize({1.0f, 3.0f});
    world.CircleCastAll({0.0f, 10.0f}, 0.0f, {0.0f, -1.0f}, 20.0f, kEveryLayer, hits);
    ASSERT_EQ(hits.size(), 1u);
    // A height of 3 centred on y = 0 puts the top at 1.5, and 10 - 1.5 = 8.5.
    EXPECT_EQ(hits[0].distance, 8.5f);
    logging::Capture capture;
    // The three points lie on one line and enclose no area, so the outline is refused. The old and
    // the new outline both have three points, which is why a point is compared as well as the
    // count.
    triangle->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(triangle->Points().size(), 3u);
    EXPECT_EQ(triangle->Points()[1], (Vec2{0.5f, -0.5f}));
}

// The rule the ball flight lives by: the next query sees every change, in the same frame.
TEST_F(ColliderComponents, NextQuerySeesMovesActivityAndDestruction) {
    engine::Object* board = engine::CreateObject("Board");
    engine::Object* row = engine::CreateObject("Row", board);
    engine::Object* brick = engine::CreateObject("Brick", row);
    brick->SetLocalPosition({1.0f, 0.0f});
    auto* box = brick->AddComponent<BoxCollider2D>();
    engine::Object* other = engine::CreateObject("Other");
    other->SetLocalPosition({-5.0f, 0.0f});
    // The last frame until the end of the test: no frame runs between the changes below, so each
    // has to reach the world without one.
    engine.RunFrames(1);

    ASSERT_EQ(CastDown(1.0f), std::vector<engine::Object*>{brick});
    EXPECT_EQ(hits[0].distance, 9.4f);

    board->SetLocalPosition({0.0f, -1.0f});  // a grandparent moves
    ASSERT_EQ(CastDown(1.0f), std::vector<engine::Object*>{brick}) << "grandparent moved";
    // The board went down by 1, so the cast travels 1 further than the 9.4 before.
    EXPECT_EQ(hits[0].distance, 10.4f);
    row->SetLocalPosition({3.0f, 0.0f});  // the row moves sideways: the brick is now at x = 4
    EXPECT_TRUE(CastDown(1.0f).empty()) << "parent moved away";
    EXPECT_EQ(CastDown(4.0f), std::vector<engine::Object*>{brick}) << "parent moved away";
    row->SetLocalScale({2.0f, 2.0f, 1.0f});  // brick at x = 3 + 2, two units tall
    EXPECT_EQ(CastDown(5.0f), std::vector<engine::Object*>{brick}) << "parent scaled";
    // The brick's centre is at y = -1 because of the board, and the doubled half height of 1 puts
    // its top at 0: 10 - 0 - 0.1 = 9.9.
    EXPECT_EQ(hits[0].distance, 9.9f);
    // Scale and position go back, which returns the brick to x = 1 for the checks that follow.
    row->SetLocalScale({1.0f, 1.0f, 1.0f});
    row->SetLocalPosition({0.0f, 0.0f});

    board->SetActive(false);
    EXPECT_TRUE(CastDown(1.0f).empty()) << "grandparent deactivated";
    board->SetActive(true);
    EXPECT_EQ(CastDown(1.0f), std::vector<engine::Object*>{brick}) << "grandparent activated";

    box->SetEnabled(false);
    EXPECT_TRUE(CastDown(1.0f).empty()) << "component disabled";
    box->SetEnabled(true);
    EXPECT_EQ(CastDown(1.0f), std::vector<engine::Object*>{brick}) << "component enabled";

    // The brick stands at x = 1 and the new parent at x = -5, so its local x becomes 6. That is
    // why moving the parent to -4 later carries the brick to x = 2.
    brick->SetParent(other);  // keeps its world place
    EXPECT_EQ(CastDown(1.0f), std::vector<engine::Object*>{brick}) << "new parent, same place";
    // If the brick still followed the board, it would now be at x = 11.
    board->SetLocalPosition({10.0f, 0.0f});
    EXPECT_EQ(CastDown(1.0f), std::vector<engine::Object*>{brick}) << "the old parent no longer carries it";
    other->SetLocalPosition({-4.0f, 0.0f});
    EXPECT_EQ(CastDown(2.0f), std::vector<engine::Object*>{brick}) << "the new parent carries it";
    other->SetActive(false);
    EXPECT_TRUE(CastDown(2.0f).empty()) << "the new parent deactivated";
    other->SetActive(true);

    engine::Destroy(other);
    EXPECT_TRUE(CastDown(2.0f).empty()) << "destroyed: gone from the next query of the same frame";
    // Destroying hides the collider from queries at once, but it is still counted until the next
    // frame has torn the objects down.
    EXPECT_EQ(world.ColliderCount(), 1u);
    engine.RunFrames(1);
    EXPECT_EQ(world.ColliderCount(), 0u) << "teardown takes the collider out";
}

TEST_F(ColliderComponents, ClonedTemplatesHaveIndependentColliders) {
    // The circle sits on a child of the root, so casts report the "Body" object and not the "Ball"
    // above it.
    engine::Templates::Register("Prefab/Unit/Ball", [](engine::Object* parent) {
        engine::Object* root = engine::CreateObject("Ball", parent);
        root->tag = "Ball";
        engine::Object* body = engine::CreateObject("Body", root);
        body->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        return root;
    });
    const engine::Template* ball = engine::Templates::Find("Prefab/Unit/Ball");
    ASSERT_NE(ball, nullptr);
    engine::Object* first = engine::Instantiate(*ball);
    engine::Object* second = engine::Instantiate(*ball);
    second->SetLocalPosition({3.0f, 0.0f});
    // One for each clone: the template itself must not put a collider into the world.
    ASSERT_EQ(world.ColliderCount(), 2u);
    const Collider* firstBody = first->Find("Body")->GetComponent<CircleCollider2D>()->Body();
    const Collider* secondBody = second->Find("Body")->GetComponent<CircleCollider2D>()->Body();
    ASSERT_NE(firstBody, secondBody);

    EXPECT_EQ(CastDown(0.0f), std::vector<engine::Object*>{first->Find("Body")});
    EXPECT_EQ(CastDown(3.0f), std::vector<engine::Object*>{second->Find("Body")});
    first->Find("Body")->GetComponent<CircleCollider2D>()->SetRadius(2.0f);
    EXPECT_EQ(secondBody->Shape().Radius(), 0.5f) << "an outline change stays in its clone";
    first->SetActive(false);
    EXPECT_EQ(CastDown(3.0f), std::vector<engine::Object*>{second->Find("Body")}) << "the other clone stays";
    engine::Destroy(second);
    engine.RunFrames(1);
    // The clone left is inactive: its collider is skipped by casts but stays registered, so
    // activating it below makes it found again.
    EXPECT_EQ(world.ColliderCount(), 1u);
    first->SetActive(true);
    EXPECT_EQ(CastDown(0.0f), std::vector<engine::Object*>{first->Find("Body")});
}

}  // namespace
