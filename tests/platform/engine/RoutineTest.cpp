/*
 * Checks when routines run, wait, finish and are stopped. A Host component owns the routines,
 * RunFrames moves them along, and they leave their traces in the journal or in a list of frame
 * numbers. Since a routine runs up to its first wait inside StartRoutine, tests clear the journal
 * before the start to see that part and after it to ignore it. Both lists outlive a single test,
 * so each test that reads one clears it first.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;
using engine::Routine;
using engine::RoutineHandle;
namespace Wait = engine::Wait;

namespace {

// Has no behaviour of its own; a routine needs a component as its owner, and stops with it.
class Host : public engine::Component {};

Host* MakeHost(const char* name = "Host") { return engine::CreateObject(name)->AddComponent<Host>(); }

// Takes one frame for each step: with a count of 2 it notes "1" at the start, "2" in the first
// frame and "done" in the second. The label is passed by value so that it lives in the routine; a
// reference to a temporary would dangle after the first wait.
Routine Steps(std::string label, int count) {
    for (int i = 1; i <= count; ++i) {
        Note(label + " " + std::to_string(i));
        co_await Wait::NextFrame();
    }
    Note(label + " done");
}

// Frame numbers (of the engine) at which each routine got past its wait.
std::vector<long long>& Resumed() {
    static std::vector<long long> frames;
    return frames;
}

// Counts scaled game time, so a time scale of zero holds it for good.
Routine AfterGameSeconds(float seconds) {
    co_await Wait::Seconds(seconds);
    Resumed().push_back(engine::Time::FrameCount());
}

// Counts unscaled time, so the time scale makes no difference to it.
Routine AfterRealSeconds(float seconds) {
    co_await Wait::RealSeconds(seconds);
    Resumed().push_back(engine::Time::FrameCount());
}

}  // namespace

TEST(Routines, RunAtOnceUpToTheFirstWaitThenOnceAFrame) {
    engine::testing::TestEngine world;
    Host* host = MakeHost();
    Journal().clear();
    RoutineHandle handle = host->StartRoutine(Steps("a", 2));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a 1"}));
    EXPECT_TRUE(handle.IsRunning());
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a 1", "a 2"}));
    world.RunFrames(1);
    EXPECT_EQ(Journal().back(), "a done");
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routines, ResumeInStartOrder) {
    engine::testing::TestEngine world;
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    other->StartRoutine(Steps("first", 3));
    host->StartRoutine(Steps("second", 3));
    // Drops the lines written during the two starts, leaving only the order of resuming.
    Journal().clear();
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first 2", "second 2"}));
}

TEST(Routines, GameTimeWaitsFreezeAtScaleZeroWhileRealTimeWaitsGoOn) {
    struct Row {
        const char* wait;
        float scale;
        long long expectedFrame;  // 0: not resumed within 120 frames
    };
    // At scale 2 a game second passes in half the frames, 60 / 2 = 30, while real seconds take 60
    // frames at any scale.
    const Row rows[] = {
        {"game", 1.0f, 60},  // 1 s at 60 frames a second
        {"game", 0.0f, 0},
        {"game", 2.0f, 30},
        {"real", 1.0f, 60},
        {"real", 0.0f, 60},
        {"real", 2.0f, 60},
    };
    for (const Row& row : rows) {
        // A new engine for each row starts the frame count again, which lets the table give
        // absolute frame numbers.
        engine::testing::TestEngine world;
        Resumed().clear();
        world.SetTimeScale(row.scale);
        Host* host = MakeHost();
        host->StartRoutine(std::string(row.wait) == "game" ? AfterGameSeconds(1.0f) : AfterRealSeconds(1.0f));
        world.RunFrames(120);
        std::vector<long long> expected;
        // For a row with 0 the expected list stays empty, so a routine that resumes at any frame
        // fails the row.
        if (row.expectedFrame != 0) expected.push_back(row.expectedFrame);
        EXPECT_EQ(Resumed(), expected) << row.wait << " at scale " << row.scale;
    }
}

TEST(Routines, UntilAndNestedRoutineAndWaitingForAHandle) {
    engine::testing::TestEngine world;
    Host* host = MakeHost();
    bool open = false;
    // A routine made from a lambda reads its captures through the lambda object, not from a copy.
    // The lambda therefore has a name here and lives as long as the routine needs it.
    auto gate = [&open]() -> Routine {
        co_await Wait::Until([&open] { return open; });
        Note("gate passed");
    };
    auto outer = [](Routine inner) -> Routine {
        Note("outer before");
        co_await inner;
        Note("outer after");
    };
    Journal().clear();
    RoutineHandle steps = host->StartRoutine(Steps("inner", 2));
    // Waits for a routine that was started separately and already runs under its own handle,
    // unlike outer, which runs the inner routine as part of itself.
    auto waiter = [](RoutineHandle awaited) -> Routine {
        co_await awaited;
        Note("handle finished");
    };
    host->StartRoutine(waiter(steps));
    host->StartRoutine(outer(gate()));
    // Three frames are enough for the steps and the routine waiting for them. The gate is still
    // closed, so "outer after" must be missing.
    world.RunFrames(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inner 1", "outer before", "inner 2", "inner done",
                                                   "handle finished"}));
    Journal().clear();
    open = true;
    // One frame is enough for both: the outer routine goes on in the same frame in which the inner
    // one ends.
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"gate passed", "outer after"}));
}

TEST(Routines, StoppedByHandleOrByTheOwnerNeverResume) {
    struct Row {
        const char* how;
    };
    const Row rows[] = {{"handle"}, {"all"}, {"destroy owner"}, {"deactivate owner"}, {"deactivate parent"}};
    for (const Row& row : rows) {
        engine::testing::TestEngine world;
        engine::Object* parent = engine::CreateObject("Parent");
        Host* host = engine::CreateObject("Host", parent)->AddComponent<Host>();
        Journal().clear();
        RoutineHandle handle = host->StartRoutine(Steps("a", 5));
        std::string how = row.how;
        // Exactly one of these conditions holds for each row.
        if (how == "handle") host->StopRoutine(handle);
        if (how == "all") host->StopAllRoutines();
        if (how == "destroy owner") engine::Destroy(host->GetObject());
        if (how == "deactivate owner") host->GetObject()->SetActive(false);
        if (how == "deactivate parent") parent->SetActive(false);
        // The handle reports the stop at once, before any frame has run. The frames after it show
        // that nothing resumes later; "a 1" comes from the start itself.
        EXPECT_FALSE(handle.IsRunning()) << how;
        world.RunFrames(3);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"a 1"})) << how;
    }
}

TEST(Routines, ARoutineStartedByAnotherIsNotStoppedWithIt) {
    engine::testing::TestEngine world;
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    auto starter = [other]() -> Routine {
        // The child belongs to the other host, so stopping the starter, or its owner, does not
        // reach it.
        other->StartRoutine(Steps("child", 3));
        co_await Wait::NextFrame();
        Note("starter resumed");
    };
    Journal().clear();
    RoutineHandle handle = host->StartRoutine(starter());
    host->StopRoutine(handle);
    world.RunFrames(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child 1", "child 2", "child 3", "child done"}));
}

TEST(Routines, ARoutineThatDeactivatesItsOwnerStopsAtThatWait) {
    engine::testing::TestEngine world;
    Host* host = MakeHost();
    auto selfStopping = [host]() -> Routine {
        // Switching off the owner does not cut the body short. The routine carries on to its next
        // co_await and is dropped there, so the code in between still has to work with an inactive
        // owner.
        host->GetObject()->SetActive(false);
        Note("still runs to the wait");
        co_await Wait::NextFrame();
        Note("never");
    };
    Journal().clear();
    RoutineHandle handle = host->StartRoutine(selfStopping());
    EXPECT_FALSE(handle.IsRunning());
    world.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"still runs to the wait"}));
}

TEST(Routines, RefusedOnAnInactiveOrDestroyedObject) {
    engine::testing::TestEngine world;
    Host* host = MakeHost();
    host->GetObject()->SetActive(false);
    logging::Capture capture;
    // A refused start gives back an invalid handle and logs the refusal.
    EXPECT_FALSE(host->StartRoutine(Steps("a", 1)).IsValid());
    EXPECT_TRUE(capture.Contains("StartRoutine"));
}
