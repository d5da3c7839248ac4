/*
 * Checks that an exception leaving a hook, a routine, a wait condition or a delayed call is caught
 * by the engine, logged with the object's path, and costs no more than the piece of work that
 * threw. The tests put throwing work next to well-behaved work, compare the journal to see that
 * the rest ran in its usual order, and search the captured log for the message. Repeating work
 * such as frame hooks and repeating calls stays scheduled after a throw, while a routine or a
 * one-time call is over.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;
using engine::Routine;
namespace Wait = engine::Wait;

namespace {

// Notes every hook like HookRecorder and throws from the one named in `throwIn`, every time.
class Thrower : public HookRecorder {
public:
    explicit Thrower(std::string hook) : HookRecorder("thrower"), throwIn(std::move(hook)) {}
    void OnCreate() override { Hook("create"); }
    void OnActivate() override { Hook("activate"); }
    void OnBegin() override { Hook("begin"); }
    void OnFrame() override { Hook("frame"); }
    void OnLateFrame() override { Hook("late"); }
    void OnAppPause(bool paused) override { Hook(paused ? "pause" : "resume"); }
    void OnTeardown() override { Hook("teardown"); }
    std::string throwIn;

private:
    // Writes the note before throwing, so the journal shows that the hook was reached even in the
    // case where it fails.
    void Hook(const std::string& hook) {
        Note(label + " " + hook);
        if (hook == throwIn) throw std::runtime_error("broken " + hook);
    }
};

class Host : public engine::Component {};

}  // namespace

TEST(EscapedExceptions, AHookThatThrowsIsLoggedWithItsPathAndTheFrameGoesOn) {
    struct Case {
        const char* throwIn;
        const char* hookName;
    };
    // The first name selects the hook in Thrower, the second is how the engine's log names it. The
    // hooks around the failing one must come out the same in each case, so a single expected
    // journal serves all of them.
    for (const Case& row : {Case{"create", "OnCreate"}, Case{"activate", "OnActivate"}, Case{"begin", "OnBegin"},
                            Case{"frame", "OnFrame"}, Case{"late", "OnLateFrame"}, Case{"pause", "OnAppPause"},
                            Case{"teardown", "OnTeardown"}}) {
        SCOPED_TRACE(row.hookName);
        engine::testing::TestEngine world;
        logging::Capture capture;
        Journal().clear();
        engine::Object* board = engine::CreateObject("Board");
        engine::CreateObject("Before", board)->AddComponent<HookRecorder>("before");
        engine::Object* piece = engine::CreateObject("Piece", board);
        piece->AddComponent<Thrower>(row.throwIn);
        // Created after the thrower, so its hooks come later in every step and would be missing if
        // the exception cut the step short.
        engine::CreateObject("After", board)->AddComponent<HookRecorder>("after");
        world.RunFrames(1);
        // Sent between frames, and the pause hooks run at once, before the second frame.
        world->SendAppPause(true);
        // The piece is only marked here. In the second frame it gets no frame or late hook, and
        // its teardown runs at the end of that frame.
        engine::Destroy(piece);
        world.RunFrames(1);

        // Every hook of the others ran, in the usual order, and the thrower got each of its own.
        std::vector<std::string> expected{"before create",   "before activate", "thrower create", "thrower activate",
                                          "after create",    "after activate",  "before begin",   "thrower begin",
                                          "after begin",     "before frame",    "thrower frame",  "after frame",
                                          "before late",     "thrower late",    "after late",     "before pause",
                                          "thrower pause",   "after pause",     "before frame",   "after frame",
                                          "before late",     "after late",      "thrower teardown"};
        EXPECT_EQ(Journal(), expected);
        EXPECT_TRUE(capture.Contains(std::string(row.hookName) + " of Board/Piece threw: broken " + row.throwIn +
                                     "; that call is abandoned"))
            << ::testing::PrintToString(capture.Lines());

        // The next frame is a normal one.
        Journal().clear();
        world.RunFrames(1);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"before frame", "after frame", "before late", "after late"}));
    }
}

TEST(EscapedExceptions, AnExceptionOfAnyTypeIsCaught) {
    class ThrowsANumber : public engine::Component {
    public:
        // An int does not derive from std::exception, so there is no what() to log and the engine
        // falls back to a general text.
        void OnFrame() override { throw 42; }
    };
    engine::testing::TestEngine world;
    logging::Capture capture;
    engine::CreateObject("Odd")->AddComponent<ThrowsANumber>();
    world.RunFrames(2);
    // Two frames give two lines: the component is not switched off after its first throw, and each
    // throw is logged once.
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("OnFrame of Odd threw: an exception of an unknown kind"));
}

namespace {

// Notes each step and waits a frame after it, then throws on the resume after the last wait. With
// frames = 1 it notes "label 1" when started and throws in the next routine step.
Routine ThrowsAfter(std::string label, int frames) {
    for (int i = 1; i <= frames; ++i) {
        Note(label + " " + std::to_string(i));
        co_await Wait::NextFrame();
    }
    throw std::runtime_error(label + " failed");
}

Routine Ticks(std::string label, int count) {
    for (int i = 1; i <= count; ++i) {
        Note(label + " " + std::to_string(i));
        co_await Wait::NextFrame();
    }
    Note(label + " done");
}

Routine CallsAThrowingRoutine() {
    Note("outer starts");
    // The exception comes out of this co_await in the outer routine, which does not catch it, so
    // it ends both.
    co_await ThrowsAfter("inner", 1);
    Note("outer goes on");  // never: the whole routine ends where the nested one threw
    co_await Wait::NextFrame();
    Note("outer done");
}

// Waiting on a handle ends when the other routine is over, whether it finished or threw.
Routine AwaitsTheOther(engine::RoutineHandle other) {
    co_await other;
    Note("waiter goes on");
}

}  // namespace

TEST(EscapedExceptions, ARoutineThatThrowsEndsThereAndTheOthersGoOn) {
    engine::testing::TestEngine world;
    logging::Capture capture;
    engine::Object* board = engine::CreateObject("Board");
    Host* host = engine::CreateObject("Launcher", board)->AddComponent<Host>();
    Journal().clear();
    const engine::RoutineHandle failing = host->StartRoutine(ThrowsAfter("failing", 1));
    const engine::RoutineHandle nested = host->StartRoutine(CallsAThrowingRoutine());
    host->StartRoutine(AwaitsTheOther(failing));
    host->StartRoutine(Ticks("ticks", 3));
    // The ticks routine notes 1 when started, 2 and 3 in the first two frames and "done" in the
    // third, so four frames leave one to spare.
    world.RunFrames(4);

    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(nested.IsRunning());
    // In the first frame the routines resume in the order they were started: the two failures
    // leave no note, the waiter is released in that same frame, and then "ticks 2" follows.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"failing 1", "outer starts", "inner 1", "ticks 1", "waiter goes on",
                                                   "ticks 2", "ticks 3", "ticks done"}));
    EXPECT_TRUE(capture.Contains("a routine step of Board/Launcher threw: failing failed; that call is abandoned"));
    EXPECT_TRUE(capture.Contains("a routine step of Board/Launcher threw: inner failed"));
    // Counts the waiter too: nothing may stay behind waiting for a routine that failed.
    EXPECT_EQ(world->Routines().RunningCount(), 0u);

    // The component can start routines again.
    Journal().clear();
    host->StartRoutine(Ticks("again", 1));
    // One frame is enough, because StartRoutine runs the body up to its first wait and this frame
    // brings the rest.
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"again 1", "again done"}));
}

TEST(EscapedExceptions, AWaitConditionThatThrowsEndsItsRoutine) {
    engine::testing::TestEngine world;
    logging::Capture capture;
    Host* host = engine::CreateObject("Gauge")->AddComponent<Host>();
    Journal().clear();
    // The lambda is called on the spot and StartRoutine receives the Routine it returns. It
    // captures nothing, so the coroutine needs nothing from the lambda object once that is gone.
    const engine::RoutineHandle waiting = host->StartRoutine([]() -> Routine {
        // The return type must be written out: the body only throws, so it would otherwise be
        // deduced as void and could not serve as a condition.
        co_await Wait::Until([]() -> bool { throw std::runtime_error("no gauge"); });
        Note("never");
    }());
    host->StartRoutine(Ticks("ticks", 1));
    world.RunFrames(2);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ticks 1", "ticks done"}));
    EXPECT_TRUE(capture.Contains("a routine's wait condition of Gauge threw: no gauge"));
}

TEST(EscapedExceptions, ADelayedCallThatThrowsIsAbandonedAndTheNextCallsRun) {
    engine::testing::TestEngine world;
    logging::Capture capture;
    engine::Object* board = engine::CreateObject("Board");
    Host* host = engine::CreateObject("Timer", board)->AddComponent<Host>();
    Journal().clear();
    // With no delay the call falls due in the next frame's delayed-call step, in scheduling order
    // with the others.
    host->CallLater("first", 0.0f, [] { Note("first"); });
    host->CallLater("broken", 0.0f, [] {
        Note("broken");
        throw std::runtime_error("no target");
    });
    host->CallLater("third", 0.0f, [] { Note("third"); });
    // A repeating call that throws keeps its schedule, like a frame hook that throws.
    host->CallRepeating("pulse", 0.0f, 1.0f / 60.0f, [] {
        Note("pulse");
        throw std::logic_error("pulse failed");
    });
    world.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first", "broken", "third", "pulse", "pulse"}));
    EXPECT_TRUE(capture.Contains("the delayed call \"broken\" of Board/Timer threw: no target; that call is abandoned"));
    EXPECT_TRUE(capture.Contains("the delayed call \"pulse\" of Board/Timer threw: pulse failed"));
    EXPECT_TRUE(host->IsCallPending("pulse"));
    // A one-time call is used up by running, even when it throws, and is not tried again.
    EXPECT_FALSE(host->IsCallPending("broken"));
}
