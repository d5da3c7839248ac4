/*
 * Checks how scenes are registered, loaded and replaced. A scene is a name with a builder
 * function, and a load request only takes effect when a later frame runs, so the tests look at the
 * state both before and after RunFrames. The journal shows the order of teardown and building, and
 * the log capture shows why a request was refused.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;

TEST(Scenes, LoadTakesEffectNextFrameAndTearsTheOldSceneDownFirst) {
    engine::testing::TestEngine world;
    world->RegisterScene("Title", [] { engine::CreateObject("TitleRoot")->AddComponent<HookRecorder>("title"); });
    world->RegisterScene("Game", [] { engine::CreateObject("GameRoot")->AddComponent<HookRecorder>("game"); });
    engine::Scenes::LoadScene("Title");
    world.RunFrames(1);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Title");
    engine::Object* kept = engine::CreateObject("Kept");
    kept->AddComponent<HookRecorder>("kept");
    // Marks the object to survive the change of scene; the same pointer must be found again
    // afterwards.
    engine::KeepAcrossScenes(kept);

    Journal().clear();
    // Until the next frame the old scene stays complete, so code that runs after this call can
    // still use its objects.
    EXPECT_TRUE(engine::Scenes::LoadScene("Game"));
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Title");
    EXPECT_NE(engine::FindObject("TitleRoot"), nullptr);
    world.RunFrames(1);
    EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Game");
    EXPECT_EQ(engine::FindObject("TitleRoot"), nullptr);
    EXPECT_NE(engine::FindObject("GameRoot"), nullptr);
    EXPECT_EQ(engine::FindObject("Kept"), kept);
    // Only the first three lines are compared, because further hooks are noted in the same frame.
    // They prove that the old scene is torn down before the new one is built.
    const std::vector<std::string> firstLines(Journal().begin(), Journal().begin() + 3);
    EXPECT_EQ(firstLines, (std::vector<std::string>{"title teardown", "game create", "game activate"}));
}

TEST(Scenes, UnknownSceneIsRefused) {
    engine::testing::TestEngine world;
    logging::Capture capture;
    // The direct load reports an unknown name with false, the async one with a null handle, so
    // callers must check before using the handle.
    EXPECT_FALSE(engine::Scenes::LoadScene("Nowhere"));
    EXPECT_EQ(engine::Scenes::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST(Scenes, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    engine::testing::TestEngine world;
    world->RegisterScene("Game", [] { Note("game built"); });
    engine::SceneLoadHandle load = engine::Scenes::LoadSceneAsync("Game");
    ASSERT_NE(load, nullptr);
    // Has to be set before the first frame runs; otherwise the scene could become active as soon
    // as it is ready.
    load->SetAllowActivation(false);
    struct Row {
        int frame;
        bool allow;
        float progress;
        bool done;
        const char* activeScene;
    };
    // Loading climbs by 0.45 a frame up to 0.9 and stays there while activation is held back. Once
    // allowed, a single frame takes it to 1 and switches the scene; until then the active name is
    // empty.
    const Row rows[] = {
        {1, false, 0.45f, false, ""},
        {2, false, 0.9f, false, ""},
        {3, false, 0.9f, false, ""},
        {4, true, 1.0f, true, "Game"},
    };
    Journal().clear();
    for (const Row& row : rows) {
        load->SetAllowActivation(row.allow);
        world.RunFrames(1);
        EXPECT_FLOAT_EQ(load->Progress(), row.progress) << "frame " << row.frame;
        EXPECT_EQ(load->IsDone(), row.done) << "frame " << row.frame;
        EXPECT_EQ(engine::Scenes::ActiveSceneName(), row.activeScene) << "frame " << row.frame;
    }
    // One line means that the builder ran exactly once, although the load took four frames.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"game built"}));
}

TEST(Scenes, KeepingWorksForRootsOnly) {
    engine::testing::TestEngine world;
    engine::Object* root = engine::CreateObject("Root");
    engine::Object* child = engine::CreateObject("Child", root);
    logging::Capture capture;
    // A kept child would still hang under a parent that goes away with its scene, so the request
    // is refused and logged.
    engine::KeepAcrossScenes(child);
    EXPECT_FALSE(child->IsKeptAcrossScenes());
    EXPECT_TRUE(capture.Contains("only root objects"));
}
