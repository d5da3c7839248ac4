/*
 * Pins down the order of steps inside one frame, from input to drawing, and which components the
 * frame hooks visit. FrameRecorder and the hooks set on the engine each leave a note in the shared
 * journal, so one frame's journal is the order itself. The first frame carries the special cases,
 * a scene load and objects made and destroyed during OnFrame, and the second shows the regular
 * run.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;
using engine::Routine;
namespace Wait = engine::Wait;

namespace {

class NotingInput : public input::InputSource {
public:
    void Poll(long long, input::InputState&) override { Note("input"); }
};

class FrameRecorder : public engine::Component {
public:
    // Each routine runs up to its first wait when started. The end-of-frame one therefore resumes
    // in this same frame, while the one waiting for the next frame first notes something in frame
    // 2.
    void OnBegin() override {
        Note("begin");
        StartRoutine(EveryFrame());
        StartRoutine(EveryEndOfFrame());
    }
    void OnFrame() override {
        Note("frame");
        // Scheduled during OnFrame with no delay, so it runs later in the same frame, after the
        // routine step.
        CallLater("tick", 0.0f, [] { Note("delayed call"); });
        // Limited to the first frame so that these objects are made once. The victim is destroyed
        // in the frame it was made and gets create, activate and teardown but never begins. The
        // newcomer lives on and begins in the next frame.
        if (engine::Time::FrameCount() == 1) {
            engine::Object* victim = engine::CreateObject("Victim");
            victim->AddComponent<HookRecorder>("victim");
            engine::Destroy(victim);
            engine::CreateObject("Newcomer")->AddComponent<HookRecorder>("newcomer");
        }
    }
    void OnLateFrame() override { Note("late"); }

private:
    Routine EveryFrame() {
        while (true) {
            // Waits before its first note, so starting the routine leaves nothing in the journal.
            co_await Wait::NextFrame();
            Note("routine");
        }
    }
    Routine EveryEndOfFrame() {
        while (true) {
            co_await Wait::EndOfFrame();
            Note("end of frame routine");
        }
    }
};

}  // namespace

TEST(FrameOrder, StepsRunInTheWrittenOrder) {
    engine::testing::TestEngine world;
    NotingInput input;
    world->SetInputSource(&input);
    world->SetDrawHook([] { Note("draw"); });
    world->RegisterScene("Next", [] { Note("scene built"); });

    engine::Object* recorder = engine::CreateObject("Recorder");
    recorder->AddComponent<FrameRecorder>();
    // The load in the coming frame would otherwise tear the recorder down with the old scene.
    engine::KeepAcrossScenes(recorder);
    engine::CreateObject("OldScene")->AddComponent<HookRecorder>("old scene");
    world->LoadScene("Next");
    // Drops the create and activate notes of the old scene's object, which ran while it was being
    // set up.
    Journal().clear();

    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "input",                  // 1. input and app events
                             "old scene teardown",     // 2. scene load: the old scene goes first,
                             "scene built",            //    then the new one is built
                             "begin",                  // 3. OnBegin
                             "frame",                  // 4. OnFrame (makes Victim and Newcomer)
                             "victim create",          //    (hooks of objects made during OnFrame)
                             "victim activate",        //
                             "newcomer create",        //
                             "newcomer activate",      //
                             "delayed call",           // 6. delayed calls (no routine is due yet)
                             "late",                   // 7. OnLateFrame,
                             "end of frame routine",   //    then end-of-frame waits
                             "victim teardown",        // 8. destruction
                             "draw",                   // 9. drawing
                         }));

    Journal().clear();
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "input",
                             "newcomer begin",  // made during the last frame: takes part from this one
                             "frame",
                             "newcomer frame",
                             "routine",  // 5. routines whose waits are over
                             "delayed call",
                             "late",
                             "newcomer late",
                             "end of frame routine",
                             "draw",
                         }));
}

TEST(FrameOrder, FrameHooksFollowCreationOrderAndSkipDisabledAndInactive) {
    engine::testing::TestEngine world;
    auto* first = engine::CreateObject("A")->AddComponent<HookRecorder>("a");
    auto* second = engine::CreateObject("B")->AddComponent<HookRecorder>("b");
    auto* third = engine::CreateObject("C")->AddComponent<HookRecorder>("c");
    // Lets all three begin first, so a missing note below is due to the switching and not to a
    // begin that is still owed.
    world.RunFrames(1);
    // Covers both ways of leaving the visit: here the component alone is switched off, next the
    // whole object is.
    second->SetEnabled(false);
    third->GetObject()->SetActive(false);
    Journal().clear();
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a frame", "a late"}));
    (void)first;
}
