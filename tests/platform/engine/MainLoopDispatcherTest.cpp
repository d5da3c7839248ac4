/*
 * Checks when and on which thread work posted to the main loop dispatcher runs. Each test steps a
 * TestEngine one frame, empties the shared journal, posts work, and compares the whole journal
 * after further frames, so both order and absence are tested.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;

namespace {
class Watcher : public engine::Component {
public:
    void OnFrame() override { Note("frame hook"); }
};
}  // namespace

// An answer posted from a service's own thread waits for the main loop and runs there, before the
// frame hooks of the next frame, in posting order; one that throws does not stop the others.
TEST(MainLoopDispatcher, WorkFromAnotherThreadRunsOnTheMainLoopBeforeTheFrameHooks) {
    engine::testing::TestEngine world;
    engine::CreateObject("Watcher")->AddComponent<Watcher>();
    world.RunFrames(1);
    Journal().clear();

    const std::thread::id mainThread = std::this_thread::get_id();
    // Starts true and is only ever ANDed with the thread check, so one call on the wrong thread
    // leaves it false. The journal comparison is what proves that the callback ran at all.
    std::atomic<bool> ranOnMain{true};
    std::thread service([&] {
        engine::MainLoopDispatcher::Post([&] {
            ranOnMain = ranOnMain && std::this_thread::get_id() == mainThread;
            Note("first answer");
        });
        engine::MainLoopDispatcher::Post([] { throw std::runtime_error("a broken answer"); });
        engine::MainLoopDispatcher::Post([] { Note("second answer"); });
    });
    // After the join all three posts have been made, so the empty journal below means that they
    // are waiting, not that they are late.
    service.join();
    EXPECT_TRUE(Journal().empty());

    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first answer", "second answer", "frame hook"}));
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(engine::MainLoopDispatcher::PendingCount(), 0);
}

TEST(MainLoopDispatcher, WorkPostedWhileRunningWaitsForTheNextFrame) {
    engine::testing::TestEngine world;
    world.RunFrames(1);
    Journal().clear();
    // The inner post is made while the outer one is being run. It must not join that same round,
    // or work that keeps posting itself could hold up a frame forever.
    engine::MainLoopDispatcher::Post([] {
        Note("outer");
        engine::MainLoopDispatcher::Post([] { Note("inner"); });
    });
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer"}));
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"outer", "inner"}));
}
