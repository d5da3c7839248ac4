/*
 * Covers the object tree of the engine: transforms through parents, reparenting, lookup by path,
 * component queries, weak handles, layers and templates. Each test builds a small tree inside its
 * own TestEngine, which has to exist before the first CreateObject. Refused calls are checked
 * twice, by the unchanged state and by the message that a logging::Capture set up beforehand has
 * collected.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;
using engine::Vec3;

TEST(Objects, TransformThroughParents) {
    engine::testing::TestEngine world;
    engine::Object* board = engine::CreateObject("Board");
    board->SetLocalPosition({100.0f, 50.0f, 0.0f});
    board->SetLocalRotation(90.0f);
    board->SetLocalScale({2.0f, 3.0f, 1.0f});
    engine::Object* brick = engine::CreateObject("Brick", board);
    brick->SetLocalPosition({10.0f, 0.0f, 0.0f});
    brick->SetLocalRotation(90.0f);

    // Scale (20, 0), quarter turn -> (0, 20), plus (100, 50).
    EXPECT_EQ(brick->WorldPosition(), Vec3(100.0f, 70.0f, 0.0f));
    // Rotations add up along the parents, 90 + 90, and the up direction (0, 1) turned by 180
    // degrees is (0, -1).
    EXPECT_EQ(brick->WorldRotation(), 180.0f);
    EXPECT_EQ(brick->LossyScale(), Vec3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(brick->Up(), engine::Vec2(0.0f, -1.0f));
    // The way back undoes the steps in reverse: minus (100, 50) gives (0, 20), turned back (20,
    // 0), divided by the scale (10, 0).
    EXPECT_EQ(board->InverseTransformPoint({100.0f, 70.0f, 0.0f}), Vec3(10.0f, 0.0f, 0.0f));
    // Here the y scale counts: (0, 1) becomes (0, 3), the quarter turn makes it (-3, 0), and
    // adding (100, 50) gives (97, 50).
    EXPECT_EQ(board->TransformPoint({0.0f, 1.0f, 0.0f}), Vec3(97.0f, 50.0f, 0.0f));

    // The world position is converted into the parent's space. This is the board's own position,
    // so the local one becomes zero.
    brick->SetWorldPosition({100.0f, 50.0f, 0.0f});
    EXPECT_EQ(brick->LocalPosition(), Vec3(0.0f, 0.0f, 0.0f));
}

TEST(Objects, ReparentKeepsTheWorldTransformWhenAsked) {
    engine::testing::TestEngine world;
    engine::Object* container = engine::CreateObject("Container");
    container->SetLocalPosition({0.0f, -78.0f, 0.0f});
    engine::Object* piece = engine::CreateObject("Piece");
    piece->SetLocalPosition({39.0f, 0.0f, 0.0f});
    // By default the world position stays and the local one is recomputed: 0 - (-78) = 78.
    piece->SetParent(container);
    EXPECT_EQ(piece->WorldPosition(), Vec3(39.0f, 0.0f, 0.0f));
    EXPECT_EQ(piece->LocalPosition(), Vec3(39.0f, 78.0f, 0.0f));

    engine::Object* other = engine::CreateObject("Other");
    // With false the local values stay as they are, so the piece may jump in the world. It also
    // leaves the child list of its old parent.
    piece->SetParent(other, false);
    EXPECT_EQ(piece->LocalPosition(), Vec3(39.0f, 78.0f, 0.0f));
    EXPECT_EQ(other->Child(0), piece);
    EXPECT_EQ(container->ChildCount(), 0);
}

TEST(Objects, ReparentUnderItsOwnDescendantIsRefused) {
    engine::testing::TestEngine world;
    engine::Object* root = engine::CreateObject("Root");
    engine::Object* leaf = engine::CreateObject("Leaf", engine::CreateObject("Mid", root));
    logging::Capture capture;
    // Accepting this would close the tree into a ring without a root. The call leaves the parent
    // as it was and logs the reason.
    root->SetParent(leaf);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_TRUE(capture.Contains("descendant"));
}

TEST(Objects, FindByPath) {
    engine::testing::TestEngine world;
    engine::Object* panel = engine::CreateObject("Panel_Shop");
    engine::Object* content = engine::CreateObject("Group_Content", panel);
    engine::Object* button = engine::CreateObject("Button_OK", content);
    // The button itself is never switched off; its inactive parent is enough to hide it from
    // FindObject.
    content->SetActive(false);
    struct Row {
        const char* path;
        engine::Object* expected;
    };
    const Row relative[] = {
        {"Group_Content/Button_OK", button},  // inactive children are found by a relative path
        {"Group_Content", content},
        {"Group_Content/Missing", nullptr},
        {"", nullptr},
    };
    for (const Row& row : relative) EXPECT_EQ(panel->Find(row.path), row.expected) << row.path;
    const Row fromTop[] = {
        {"Panel_Shop", panel},
        {"Panel_Shop/Group_Content/Button_OK", nullptr},  // from the top, only active objects
    };
    for (const Row& row : fromTop) EXPECT_EQ(engine::FindObject(row.path), row.expected) << row.path;
    content->SetActive(true);
    EXPECT_EQ(engine::FindObject("Panel_Shop/Group_Content/Button_OK"), button);
    EXPECT_EQ(button->Path(), "Panel_Shop/Group_Content/Button_OK");
}

TEST(Objects, ComponentQueries) {
    engine::testing::TestEngine world;
    engine::Object* root = engine::CreateObject("Root");
    engine::Object* child = engine::CreateObject("Child", root);
    engine::Object* hidden = engine::CreateObject("Hidden", root);
    auto* rootRecorder = root->AddComponent<HookRecorder>("root");
    auto* childRecorder = child->AddComponent<HookRecorder>("child");
    auto* hiddenRecorder = hidden->AddComponent<HookRecorder>("hidden");
    // The recorder is added while the object is still active, so it is fully set up and only the
    // object's state differs in the queries below.
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<HookRecorder>(), rootRecorder);
    // The search upwards starts at the object itself, so the child finds its own recorder.
    EXPECT_EQ(child->GetComponentInParent<HookRecorder>(), childRecorder);
    // An inactive object is passed over, even as the starting point: the search skips
    // hiddenRecorder and goes on to the root.
    EXPECT_EQ(hidden->GetComponentInParent<HookRecorder>(), rootRecorder);
    // The flag says whether inactive objects count. Results come parent first, then the children
    // in the order they were created.
    EXPECT_EQ(root->GetComponentsInChildren<HookRecorder>(false),
              (std::vector<HookRecorder*>{rootRecorder, childRecorder}));
    EXPECT_EQ(root->GetComponentsInChildren<HookRecorder>(true),
              (std::vector<HookRecorder*>{rootRecorder, childRecorder, hiddenRecorder}));
    EXPECT_EQ(hidden->GetComponentInChildren<HookRecorder>(false), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<HookRecorder>(true), hiddenRecorder);
}

TEST(Objects, WeakHandleReportsADestroyedObjectAfterTeardown) {
    engine::testing::TestEngine world;
    engine::Object* ball = engine::CreateObject("Ball");
    auto* recorder = ball->AddComponent<HookRecorder>("ball");
    engine::Ref<engine::Object> objectHandle(ball);
    engine::Ref<HookRecorder> componentHandle(recorder);
    // A copied handle follows the same target and goes empty together with the one it was copied
    // from.
    engine::Ref<HookRecorder> copy = componentHandle;
    EXPECT_EQ(copy.Get(), recorder);
    engine::Destroy(ball);
    // Destroy only marks the object. It can still be reached through its handles until the next
    // frame has torn it down, so code holding a handle must also ask IsDestroyed.
    EXPECT_TRUE(objectHandle && objectHandle->IsDestroyed());
    world.RunFrames(1);
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(componentHandle.Get(), nullptr);
    EXPECT_FALSE(copy);
}

TEST(Objects, HandlesOutliveTheirEngine) {
    // Declared outside the block so that it is still there after the engine has gone. It must then
    // read as empty and not point at freed memory.
    engine::Ref<engine::Object> handle;
    {
        engine::testing::TestEngine world;
        handle = engine::CreateObject("Manager");
        EXPECT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
}

TEST(Objects, LayerOutsideTheRangeIsRefused) {
    engine::testing::TestEngine world;
    engine::Object* wall = engine::CreateObject("Wall");
    wall->SetLayer(8);
    logging::Capture capture;
    // Valid layers are 0 to 31. The refused value is not clamped, so the wall keeps layer 8.
    wall->SetLayer(32);
    EXPECT_EQ(wall->Layer(), 8);
    EXPECT_TRUE(capture.Contains("0..31"));
}

TEST(Templates, ClonesAreNamedAfterTheTemplateAndIndependent) {
    engine::testing::TestEngine world;
    // The builder calls its object "Root", but a clone takes its name from the last part of the
    // template path, "Ball", plus "(Clone)".
    engine::Templates::Register("Prefab/Unit/NewBall/Ball", [](engine::Object* parent) {
        engine::Object* ball = engine::CreateObject("Root", parent);
        engine::CreateObject("Sprite", ball);
        ball->AddComponent<HookRecorder>("ball")->value = 1;
        return ball;
    });
    const engine::Template* ballTemplate = engine::Templates::Find("Prefab/Unit/NewBall/Ball");
    // Stops the test here on null, because the pointer is dereferenced below.
    ASSERT_NE(ballTemplate, nullptr);
    EXPECT_EQ(engine::Templates::Find("Prefab/Unit/NewBall/Missing"), nullptr);

    engine::Object* container = engine::CreateObject("BallContainer");
    engine::Object* first = engine::Instantiate(*ballTemplate, container);
    engine::Object* second = engine::Instantiate(*ballTemplate, container);
    EXPECT_EQ(first->name, "Ball(Clone)");
    EXPECT_EQ(first->Parent(), container);
    EXPECT_NE(first, second);
    // Changes a component value and a child of the first clone only. The second must still show
    // what the builder set, 1 and an active sprite.
    first->GetComponent<HookRecorder>()->value = 5;
    first->Find("Sprite")->SetActive(false);
    EXPECT_EQ(second->GetComponent<HookRecorder>()->value, 1);
    EXPECT_TRUE(second->Find("Sprite")->ActiveSelf());
    EXPECT_EQ(container->ChildCount(), 2);
}
