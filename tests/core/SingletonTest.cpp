/*
 * Checks when a Singleton makes its instance, how long that instance lives and what it is called,
 * then tests two components on the same engine: the routine host and the frame rate setter.
 * Instance() makes an object on first request and returns the same component afterwards, while
 * Exists() only looks. An instance dies with its scene unless its OnCreate marks the object as
 * kept, and even a kept one ends with its engine. Each test therefore builds a TestEngine before
 * it asks for an instance.
 */
#include <gtest/gtest.h>

#include "core/CoroutineDummy.h"
#include "core/time/FrameSync60_OptionA_Boot.h"
#include "core/Singleton.h"
#include "core/time/TimeManager.h"
#include "platform/engine/testing/TestEngine.h"

namespace {

class KeptCounter : public Singleton<KeptCounter> {
public:
    void OnCreate() override { engine::KeepAcrossScenes(GetObject()); }
    int count = 0;
};

// Has no OnCreate that keeps its object, so a scene load destroys it; it is the counterpart to
// KeptCounter.
class SceneCounter : public Singleton<SceneCounter> {
public:
    int count = 0;
};

// Asks for its own instance while it is being made.
class SelfAsking : public Singleton<SelfAsking> {
public:
    // The instance must already be registered when OnCreate runs, or this call would make a second
    // one, which would ask again in turn.
    void OnCreate() override { seenInCreate = Instance(); }
    SelfAsking* seenInCreate = nullptr;
};

int CountRootsNamed(engine::Engine& world, const std::string& name) {
    int count = 0;
    for (int i = 0; i < world.RootCount(); ++i) count += world.Root(i)->name == name ? 1 : 0;
    return count;
}

}  // namespace

namespace scoped {
class NamespacedManager : public Singleton<NamespacedManager> {};
}  // namespace scoped

TEST(Singleton, FirstRequestMakesAnObjectNamedAfterTheClass) {
    engine::testing::TestEngine world;
    EXPECT_FALSE(KeptCounter::Exists());
    KeptCounter* first = KeptCounter::Instance();
    EXPECT_TRUE(KeptCounter::Exists());
    EXPECT_EQ(KeptCounter::Instance(), first);
    EXPECT_EQ(first->GetObject()->name, "KeptCounter");
    EXPECT_EQ(engine::FindObject("KeptCounter"), first->GetObject());
    // Only the class name is used: the `scoped::` qualifier is dropped.
    EXPECT_EQ(scoped::NamespacedManager::Instance()->GetObject()->name, "NamespacedManager");
}

TEST(Singleton, AnOnCreateThatAsksForItsOwnInstanceGetsThisOne) {
    engine::testing::TestEngine world;
    SelfAsking* made = SelfAsking::Instance();
    EXPECT_EQ(made->seenInCreate, made);
    // A single root with this name shows that no second object was made and then discarded.
    EXPECT_EQ(CountRootsNamed(world.Get(), "SelfAsking"), 1);
}

TEST(Singleton, NeverSearchesTheScene) {
    engine::testing::TestEngine world;
    SceneCounter* placed = engine::CreateObject("SceneCounter")->AddComponent<SceneCounter>();
    // The component placed by hand is not adopted. Instance() makes its own object with the same
    // name, hence two roots.
    EXPECT_NE(SceneCounter::Instance(), placed);
    EXPECT_EQ(CountRootsNamed(world.Get(), "SceneCounter"), 2);
}

TEST(Singleton, KeptManagerKeepsItsStateAcrossASceneLoadAndAnotherComesBackFresh) {
    engine::testing::TestEngine world;
    world.LoadScene("Title", [] {});
    KeptCounter::Instance()->count = 5;
    SceneCounter::Instance()->count = 7;
    // A Ref turns false once its target is destroyed, whereas a raw pointer would be left
    // dangling.
    engine::Ref<SceneCounter> oldSceneCounter = SceneCounter::Instance();

    world.LoadScene("Game", [] {});
    EXPECT_EQ(KeptCounter::Instance()->count, 5);
    EXPECT_FALSE(oldSceneCounter);
    // Asked before the next Instance() call, which would make a new counter and hide that the old
    // one had gone.
    EXPECT_FALSE(SceneCounter::Exists());
    EXPECT_EQ(SceneCounter::Instance()->count, 0);
}

TEST(Singleton, ANewEngineStartsWithoutInstances) {
    {
        engine::testing::TestEngine world;
        KeptCounter::Instance()->count = 3;
    }
    engine::testing::TestEngine world;
    EXPECT_FALSE(KeptCounter::Exists());
    EXPECT_EQ(KeptCounter::Instance()->count, 0);
}

TEST(Singleton, InsideASceneBuilderTheInstanceIsMadeAtOnce) {
    engine::testing::TestEngine world;
    bool keptDuringBuild = false;
    // The flag is read inside the builder, because a check after Build could not tell whether the
    // object was made at once or later.
    world.Build([&] { keptDuringBuild = TimeManager::Instance()->GetObject()->IsKeptAcrossScenes(); });
    EXPECT_TRUE(keptDuringBuild);
}

TEST(CoroutineDummy, HostsRoutinesAcrossSceneLoads) {
    engine::testing::TestEngine world;
    int steps = 0;
    // The captured reference lives in the lambda object, not in the coroutine's own frame, so
    // `counting` must stay alive for as long as frames are run.
    auto counting = [&steps]() -> engine::Routine {
        while (true) {
            ++steps;
            co_await engine::Wait::NextFrame();
        }
    };
    world.LoadScene("Title", [] {});
    engine::RoutineHandle handle = CoroutineDummy::Instance()->StartRoutine(counting());
    world.LoadScene("Game", [] {});
    world.RunFrames(2);
    EXPECT_TRUE(handle.IsRunning());
    // The routine adds one step per pass. RunFrames(2) accounts for two, and the other two fall
    // between StartRoutine and the end of the second scene load.
    EXPECT_EQ(steps, 4);
}

TEST(FrameSync60_OptionA_Boot, AppliesSixtyWithoutVSyncAndAgainWhenTheAppReturns) {
    struct Row {
        bool reapplyOnFocus;
        const char* event;
        int expectedFrameRate;
    };
    const Row rows[] = {
        {true, "focus regained", 60},
        {true, "resumed", 60},
        {true, "focus lost", 30},
        {true, "paused", 30},
        {false, "focus regained", 30},
        {false, "resumed", 30},
    };
    // VSync starts at 1 so that the component's 0 is a visible change. The rate is then set to 30
    // as a marker: it stays 30 if the event was ignored and becomes 60 if the setting was applied
    // again.
    for (const Row& row : rows) {
        engine::testing::TestEngine world;
        engine::Time::SetVSyncCount(1);
        engine::Object* boot = engine::CreateObject("Boot");
        auto* keeper = boot->AddComponent<FrameSync60_OptionA_Boot>();
        EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
        EXPECT_EQ(engine::Time::VSyncCount(), 0);
        EXPECT_TRUE(boot->IsKeptAcrossScenes());
        keeper->reapplyOnFocus = row.reapplyOnFocus;

        engine::Time::SetTargetFrameRate(30);
        // Copied into a std::string so that == compares the text and not the pointers.
        std::string event = row.event;
        if (event == "focus regained") world->SendAppFocus(true);
        if (event == "focus lost") world->SendAppFocus(false);
        if (event == "resumed") world->SendAppPause(false);
        if (event == "paused") world->SendAppPause(true);
        EXPECT_EQ(engine::Time::TargetFrameRate(), row.expectedFrameRate)
            << event << (row.reapplyOnFocus ? "" : " without reapplying");
    }
}
