/*
 * Checks when each component hook runs over an object's life: at once or after a builder returns
 * for create and activate, before the first frame for begin, at the end of a frame for teardown,
 * and for app events. The tests drive the engine by hand, clear the shared journal at the point of
 * interest and compare the notes that follow. Activation depends on the object, its parents and
 * the component's own switch together.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;

TEST(Hooks, CreateAndActivateRunAtOnceOutsideABuilder) {
    engine::testing::TestEngine world;
    Journal().clear();
    engine::Object* object = engine::CreateObject("A");
    object->AddComponent<HookRecorder>("a");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a create", "a activate"}));

    Journal().clear();
    engine::Object* hidden = engine::CreateObject("Hidden");
    // Switched off before the component is added, so the component is created but not activated.
    hidden->SetActive(false);
    hidden->AddComponent<HookRecorder>("hidden");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden create"}));
}

// A builder sets fields after AddComponent; OnCreate must see them.
class ReadsValueOnCreate : public engine::Component {
public:
    void OnCreate() override { Note("create sees " + std::to_string(value)); }
    void OnActivate() override { Note("activate sees " + std::to_string(value)); }
    int value = 0;
};

TEST(Hooks, InsideABuilderCreateRunsAfterItReturnsInCreationOrder) {
    engine::testing::TestEngine world;
    Journal().clear();
    // Inside Build the hooks of new components are held back until the builder returns, which
    // leaves time to set fields. Run at once, OnCreate would see the default 0 and not 7.
    world.Build([] {
        engine::Object* root = engine::CreateObject("Root");
        root->AddComponent<ReadsValueOnCreate>()->value = 7;
        engine::Object* child = engine::CreateObject("Child", root);
        child->AddComponent<ReadsValueOnCreate>()->value = 8;
        // Takes effect before the held-back hooks run, so the child gets its create but no
        // activate.
        child->SetActive(false);
        Note("builder returns");
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"builder returns", "create sees 7", "activate sees 7",
                                                   "create sees 8"}));
}

TEST(Hooks, TemplateInsideASceneBuilderIsCreatedWhenItsOwnBuilderReturns) {
    engine::testing::TestEngine world;
    // The builder returns the top object it made.
    engine::Templates::Register("Prefab/Unit/Piece", [](engine::Object* parent) {
        engine::Object* piece = engine::CreateObject("Piece", parent);
        piece->AddComponent<HookRecorder>("piece");
        return piece;
    });
    Journal().clear();
    world.Build([] {
        engine::CreateObject("Board")->AddComponent<HookRecorder>("board");
        // The template's builder is nested in the scene's. The piece gets its hooks as soon as the
        // inner builder returns, ahead of the board, which was created earlier but waits for the
        // outer one.
        engine::Instantiate(*engine::Templates::Find("Prefab/Unit/Piece"), nullptr);
        Note("scene builder returns");
    });
    EXPECT_EQ(Journal(), (std::vector<std::string>{"piece create", "piece activate", "scene builder returns",
                                                   "board create", "board activate"}));
}

TEST(Hooks, BeginOnceBeforeTheFirstFrameAndOnlyWhenActive) {
    engine::testing::TestEngine world;
    engine::Object* object = engine::CreateObject("A");
    object->SetActive(false);
    object->AddComponent<HookRecorder>("a");
    Journal().clear();
    // Two frames pass without a begin, which is put off until the object becomes active, not lost.
    world.RunFrames(2);
    EXPECT_TRUE(Journal().empty());

    object->SetActive(true);
    // Begin comes once, in the first of these frames; the second has only frame and late.
    world.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a activate", "a begin", "a frame", "a late", "a frame",
                                                   "a late"}));
}

TEST(Hooks, ActivateOnEveryActivationThroughTheHierarchy) {
    engine::testing::TestEngine world;
    engine::Object* pool = engine::CreateObject("Pool");
    engine::Object* piece = engine::CreateObject("Piece", pool);
    piece->AddComponent<HookRecorder>("piece");
    Journal().clear();

    struct Row {
        const char* action;
        std::vector<std::string> expected;
    };
    // The rows build on each other: each starts from the state the one before it left. After "pool
    // off" and "piece off", switching the pool on stays silent because the piece's own flag is
    // off, and only the next "piece on" makes it active in the hierarchy again.
    const Row rows[] = {
        {"piece off", {}},
        {"piece on", {"piece activate"}},
        {"pool off", {}},
        {"piece off", {}},     // already inactive in the hierarchy
        {"pool on", {}},       // piece itself is still off
        {"piece on", {"piece activate"}},
        {"disable", {}},
        {"enable", {"piece activate"}},
    };
    for (const Row& row : rows) {
        Journal().clear();
        std::string action = row.action;
        if (action == "piece off") piece->SetActive(false);
        if (action == "piece on") piece->SetActive(true);
        if (action == "pool off") pool->SetActive(false);
        if (action == "pool on") pool->SetActive(true);
        // A component can be switched on its own, and turning it back on counts as an activation
        // just as it does for the object.
        if (action == "disable") piece->GetComponent<HookRecorder>()->SetEnabled(false);
        if (action == "enable") piece->GetComponent<HookRecorder>()->SetEnabled(true);
        EXPECT_EQ(Journal(), row.expected) << action;
    }
}

TEST(Hooks, TeardownAtTheEndOfTheFrameAndForTheWholeSubtree) {
    engine::testing::TestEngine world;
    engine::Object* parent = engine::CreateObject("Parent");
    parent->AddComponent<HookRecorder>("parent");
    engine::CreateObject("Child", parent)->AddComponent<HookRecorder>("child");
    // The raw pointer must not be used after the frame that removes the object; this handle can
    // still be asked then, and turns false.
    engine::Ref<engine::Object> handle(parent);
    world.RunFrames(1);

    Journal().clear();
    // Marks the parent and its child as destroyed at once, but leaves both in memory and runs no
    // hook until the end of the next frame.
    engine::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(parent->Child(0)->IsDestroyed());
    EXPECT_TRUE(handle);  // still there until the end of the frame
    EXPECT_TRUE(Journal().empty());
    world.RunFrames(1);
    // The parent's teardown runs before its child's.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"parent teardown", "child teardown"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world->RootCount(), 0);
}

TEST(Hooks, AppEventsReachActiveComponents) {
    engine::testing::TestEngine world;
    engine::CreateObject("A")->AddComponent<HookRecorder>("a");
    engine::Object* hidden = engine::CreateObject("Hidden");
    hidden->AddComponent<HookRecorder>("hidden");
    hidden->SetActive(false);
    Journal().clear();
    // Events sent directly call the hooks during the call, so this test runs no frame at all.
    world->SendAppPause(true);
    world->SendAppPause(false);
    world->SendAppFocus(false);
    // Runs the quit hooks and records the request, which the engine's owner can then read.
    world->Quit();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a pause", "a resume", "a unfocus", "a quit"}));
    EXPECT_TRUE(world->QuitRequested());
}

TEST(Hooks, AppEventsFromTheInputSourceArriveInTheFirstStep) {
    engine::testing::TestEngine world;
    // The first argument is the frame in which the event arrives, so this one comes at the start
    // of frame 2, before that frame's OnFrame.
    world.Script().Pause(2, true);
    world.Script().Pause(3, false);
    world.Script().Focus(3, false);
    engine::CreateObject("A")->AddComponent<HookRecorder>("a");
    Journal().clear();
    world.RunFrames(3);
    // In frame 3 the focus change is delivered before the resume, although the script was given
    // them the other way round.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a begin", "a frame", "a late",              // frame 1
                                                   "a pause", "a frame", "a late",              // frame 2
                                                   "a unfocus", "a resume", "a frame", "a late"}));
}
