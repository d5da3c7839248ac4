/*
 * Checks when calls scheduled on a component run, what cancels them and what leaves them alone.
 * Each test schedules calls that write to the shared journal, clears it, steps a TestEngine by
 * whole frames and compares what was noted. Delays are in game seconds and a frame lasts 1/60 of a
 * second, so a delay of 0.25 falls due in frame 15.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;

namespace {
class Host : public engine::Component {};
}  // namespace

TEST(DelayedCalls, DueInGameTimeInDueOrder) {
    engine::testing::TestEngine world;
    Host* host = engine::CreateObject("Host")->AddComponent<Host>();
    host->CallLater("late", 0.5f, [] { Note("late at " + std::to_string(engine::Time::FrameCount())); });
    host->CallLater("early", 0.25f, [] { Note("early at " + std::to_string(engine::Time::FrameCount())); });
    // This has the same due time as "early" but was scheduled after it, and calls that fall due
    // together run in the order they were scheduled.
    host->CallLater("same", 0.25f, [] { Note("same at " + std::to_string(engine::Time::FrameCount())); });
    Journal().clear();
    // Stops one frame short of the first due time, 0.25 * 60 = 15.
    world.RunFrames(14);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(host->IsCallPending("early"));
    world.RunFrames(30);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"early at 15", "same at 15", "late at 30"}));
    EXPECT_FALSE(host->IsCallPending("late"));
}

TEST(DelayedCalls, StandWhileTheTimeScaleIsZero) {
    engine::testing::TestEngine world;
    Host* host = engine::CreateObject("Host")->AddComponent<Host>();
    host->CallLater("call", 0.1f, [] { Note("called"); });
    world.SetTimeScale(0.0f);
    Journal().clear();
    world.RunFrames(60);
    EXPECT_TRUE(Journal().empty());
    world.SetTimeScale(1.0f);
    // The delay of 0.1 seconds is six frames. All six are still needed here, because the 60 frames
    // at scale zero used up none of it.
    world.RunFrames(6);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"called"}));
}

TEST(DelayedCalls, CancelByKeyAllOrByDestroyingTheOwner) {
    struct Row {
        const char* how;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"cancel a", {"b"}},
        {"cancel all", {}},
        {"destroy", {}},
        {"nothing", {"a", "a again", "b"}},
    };
    for (const Row& row : rows) {
        engine::testing::TestEngine world;
        Host* host = engine::CreateObject("Host")->AddComponent<Host>();
        host->CallLater("a", 0.1f, [] { Note("a"); });
        // A second call under the same key does not replace the first: both run in the "nothing"
        // row, and CancelCall("a") removes both.
        host->CallLater("a", 0.1f, [] { Note("a again"); });
        host->CallLater("b", 0.1f, [] { Note("b"); });
        std::string how = row.how;
        if (how == "cancel a") host->CancelCall("a");
        if (how == "cancel all") host->CancelAllCalls();
        if (how == "destroy") engine::Destroy(host->GetObject());
        // Checked before any frame runs, so destroying the owner must drop its calls at once, not
        // at the end of the frame.
        EXPECT_EQ(host->IsCallPending("a"), how == "nothing") << how;
        Journal().clear();
        world.RunFrames(10);
        EXPECT_EQ(Journal(), row.expected) << how;
    }
}

TEST(DelayedCalls, KeepRunningWhileTheObjectIsInactive) {
    engine::testing::TestEngine world;
    Host* host = engine::CreateObject("Effect")->AddComponent<Host>();
    host->CallLater("return to pool", 0.1f, [] { Note("returned"); });
    // Deactivating stops frame hooks but not delayed calls, so an object can be parked and still
    // get its call.
    host->GetObject()->SetActive(false);
    Journal().clear();
    world.RunFrames(10);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"returned"}));
}

TEST(DelayedCalls, RepeatingCallRunsEveryIntervalUntilCancelledFromInside) {
    engine::testing::TestEngine world;
    Host* host = engine::CreateObject("Host")->AddComponent<Host>();
    int calls = 0;
    // The first number is the delay to the first run and the second the interval after it: 0.1
    // seconds gives frame 6, then 0.5 seconds adds 30 frames each time, giving 36 and 66.
    host->CallRepeating("blink", 0.1f, 0.5f, [&] {
        ++calls;
        Note("blink at " + std::to_string(engine::Time::FrameCount()));
        // Cancels the call while it is running. Without this the 200 frames would also reach a run
        // at frame 96.
        if (calls == 3) host->CancelCall("blink");
    });
    Journal().clear();
    world.RunFrames(200);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"blink at 6", "blink at 36", "blink at 66"}));
    EXPECT_FALSE(host->IsCallPending("blink"));
}
