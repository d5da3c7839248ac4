// Which components a frame visits when hooks switch others on and off in the middle of it: a change
// takes effect for the components still to come in creation order, never for those already visited,
// and a component taken out of a pool acts again in its creation place.

#include <gtest/gtest.h>

#include <functional>

#include "Journal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"

using namespace enginetest;

namespace {

// A recorder that runs `onFrame` / `onBegin` once, from its next OnFrame / OnBegin.
class Actor : public HookRecorder {
public:
    using HookRecorder::HookRecorder;
    // The base notes the hook first, so in the journal "begin" stands before whatever the action
    // causes. OnFrame keeps the same order.
    void OnBegin() override {
        HookRecorder::OnBegin();
        RunOnce(onBegin);
    }
    void OnFrame() override {
        HookRecorder::OnFrame();
        RunOnce(onFrame);
    }
    std::function<void()> onBegin, onFrame;

private:
    // Moves the action out and clears the member before calling it, so it cannot fire twice and
    // may itself set a new action. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state.
    static void RunOnce(std::function<void()>& action) {
        if (!action) return;
        std::function<void()> now = std::move(action);
        action = nullptr;
        now();
    }
};

// Only the late hook, overridden through a base that is not the engine's.
class LateOnlyBase : public engine::Component {
public:
    void OnLateFrame() override { Note("late only"); }
};
// Adds nothing of its own, so the engine has to find the late hook through the inherited override.
class LateOnly : public LateOnlyBase {};

// The frame hook overridden in a private section.
class PrivateFrame : public engine::Component {
private:
    void OnFrame() override { Note("private frame"); }
};

// Three actors in creation order, which is also the order in which a frame visits them. The
// objects belong to the engine; these are plain pointers.
struct Trio {
    Actor* a;
    Actor* b;
    Actor* c;
};

// Runs one frame before returning, so all three have begun and later journals hold no create,
// activate or begin notes from the setup.
Trio MakeTrio(engine::testing::TestEngine& world) {
    Trio trio{engine::CreateObject("A")->AddComponent<Actor>("a"), engine::CreateObject("B")->AddComponent<Actor>("b"),
              engine::CreateObject("C")->AddComponent<Actor>("c")};
    world.RunFrames(1);
    Journal().clear();
    return trio;
}

}  // namespace

TEST(FrameList, ChangesDuringOnFrameReachOnlyTheComponentsStillToCome) {
    struct Row {
        const char* what;
        std::function<void(Trio&)> arrange;  // before the frame
        std::function<void(Trio&)> inFrameOfB;
        std::vector<std::string> frame;      // the journal of that frame
        std::vector<std::string> next;       // and of the one after
    };
    // In each row b acts from inside its own OnFrame, when a has been visited and c has not. A
    // change to c therefore shows in the same frame step, a change to a only from the late step
    // on, and the second journal shows what lasts.
    const std::vector<Row> rows{
        {"b disables c", nullptr, [](Trio& t) { t.c->SetEnabled(false); },
         {"a frame", "b frame", "a late", "b late"},
         {"a frame", "b frame", "a late", "b late"}},
        {"b disables a: it has had its frame, not its late", nullptr, [](Trio& t) { t.a->SetEnabled(false); },
         {"a frame", "b frame", "c frame", "b late", "c late"},
         {"b frame", "c frame", "b late", "c late"}},
        {"b enables c again", [](Trio& t) { t.c->SetEnabled(false); }, [](Trio& t) { t.c->SetEnabled(true); },
         {"a frame", "b frame", "c activate", "c frame", "a late", "b late", "c late"},
         {"a frame", "b frame", "c frame", "a late", "b late", "c late"}},
        {"b enables a again: its late, then all of the next frame", [](Trio& t) { t.a->SetEnabled(false); },
         [](Trio& t) { t.a->SetEnabled(true); },
         {"b frame", "a activate", "c frame", "a late", "b late", "c late"},
         {"a frame", "b frame", "c frame", "a late", "b late", "c late"}},
        {"b deactivates its own object", nullptr, [](Trio& t) { t.b->GetObject()->SetActive(false); },
         {"a frame", "b frame", "c frame", "a late", "c late"},
         {"a frame", "c frame", "a late", "c late"}},
        {"b switches itself off and on: visited once", nullptr,
         [](Trio& t) {
             // Switching back on runs OnActivate again, but b has already had its turn in this
             // step, so it gets no second OnFrame.
             t.b->SetEnabled(false);
             t.b->SetEnabled(true);
         },
         {"a frame", "b frame", "b activate", "c frame", "a late", "b late", "c late"},
         {"a frame", "b frame", "c frame", "a late", "b late", "c late"}},
        {"b destroys c", nullptr, [](Trio& t) { engine::Destroy(t.c->GetObject()); },
         {"a frame", "b frame", "a late", "b late", "c teardown"},
         {"a frame", "b frame", "a late", "b late"}},
        {"b destroys a", nullptr, [](Trio& t) { engine::Destroy(t.a->GetObject()); },
         {"a frame", "b frame", "c frame", "b late", "c late", "a teardown"},
         {"b frame", "c frame", "b late", "c late"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine::testing::TestEngine world;
        Trio trio = MakeTrio(world);
        // An arrangement gets a frame of its own, so that the starting state has settled before
        // the frame under test.
        if (row.arrange) {
            row.arrange(trio);
            world.RunFrames(1);
        }
        // Set only after the arranging frame, because the action fires once, in the very next
        // OnFrame.
        trio.b->onFrame = [&trio, &row] { row.inFrameOfB(trio); };
        Journal().clear();
        world.RunFrames(1);
        EXPECT_EQ(Journal(), row.frame);
        Journal().clear();
        // The action is used up by now, so this frame shows the lasting effect alone.
        world.RunFrames(1);
        EXPECT_EQ(Journal(), row.next);
    }
}

TEST(FrameList, APoolCloneNeverBegunBeginsInTheNextFrameInItsCreationPlace) {
    engine::testing::TestEngine world;
    engine::Object* pool = engine::CreateObject("Pool");
    engine::Object* clone = engine::CreateObject("Clone", pool);
    clone->AddComponent<HookRecorder>("clone");
    // The object was active when the component was added, so create and activate have already run.
    // Only OnBegin is still owed, and the frame inside MakeTrio must not deliver it to a parked
    // clone.
    clone->SetActive(false);
    Trio trio = MakeTrio(world);

    // The clone was created before the trio, so its place has already been passed when b wakes it.
    // It is activated at once but gets no hook in this frame, not even the late one, because it
    // has not begun. An actor that has begun does get its late hook in the same situation.
    trio.b->onFrame = [clone] { clone->SetActive(true); };
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a frame", "b frame", "clone activate", "c frame", "a late",
                                                   "b late", "c late"}));
    Journal().clear();
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"clone begin", "clone frame", "a frame", "b frame", "c frame",
                                                   "clone late", "a late", "b late", "c late"}));

    // Parked and taken out again, it keeps its place before the trio.
    clone->SetActive(false);
    world.RunFrames(2);
    // Wakes the clone through its parent this time: with the pool off, switching the clone on
    // changes only its own flag, and it becomes active when the pool comes back.
    pool->SetActive(false);
    clone->SetActive(true);
    pool->SetActive(true);
    Journal().clear();
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"clone frame", "a frame", "b frame", "c frame", "clone late",
                                                   "a late", "b late", "c late"}));
}

// OnBegin goes through the components in creation order, so what the first one changes decides
// whether the later ones begin in the same step.
TEST(FrameList, OnBeginSwitchingOthersDecidesWhetherTheyBeginInThisFrame) {
    engine::testing::TestEngine world;
    auto* first = engine::CreateObject("First")->AddComponent<Actor>("first");
    auto* woken = engine::CreateObject("Woken")->AddComponent<HookRecorder>("woken");
    auto* stopped = engine::CreateObject("Stopped")->AddComponent<HookRecorder>("stopped");
    // Disabled before any frame has run, so this component is not due to begin until something
    // enables it.
    woken->SetEnabled(false);
    first->onBegin = [woken, stopped] {
        woken->SetEnabled(true);
        stopped->SetEnabled(false);
    };
    Journal().clear();
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first begin", "woken activate", "woken begin", "first frame",
                                                   "woken frame", "first late", "woken late"}));
    Journal().clear();
    // It was stopped before its OnBegin could run, so that hook is still owed and comes in the
    // next frame, before its first OnFrame.
    stopped->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"stopped activate", "stopped begin", "first frame", "woken frame",
                                                   "stopped frame", "first late", "woken late", "stopped late"}));
}

// The late-only component was created first, yet "private frame" is noted before it, because the
// frame step ends for all components before the late step starts.
TEST(FrameList, ComponentsWithOnlySomeHooksGetThoseWhereverTheyAreDeclared) {
    engine::testing::TestEngine world;
    engine::CreateObject("Late")->AddComponent<LateOnly>();
    engine::CreateObject("Private")->AddComponent<PrivateFrame>();
    Journal().clear();
    world.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"private frame", "late only", "private frame", "late only"}));
}

TEST(FrameList, KeptObjectsGoOnActingAcrossASceneLoadAndTheOldSceneStops) {
    engine::testing::TestEngine world;
    world->RegisterScene("Next", [] { engine::CreateObject("New")->AddComponent<HookRecorder>("new"); });
    engine::Object* kept = engine::CreateObject("Kept");
    kept->AddComponent<HookRecorder>("kept");
    engine::KeepAcrossScenes(kept);
    engine::CreateObject("Old")->AddComponent<HookRecorder>("old");
    world.RunFrames(1);
    // Only requests the load. The teardown of the old scene and the building of the new one show
    // up after the journal is cleared, inside the next frame.
    world->LoadScene("Next");
    Journal().clear();
    // In the first frame the old component is torn down before it could act, and the new one is
    // created but only begins in the second frame. The kept one acts in both and does not begin
    // again.
    world.RunFrames(2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"old teardown", "new create", "new activate", "kept frame",
                                                   "kept late", "new begin", "kept frame", "new frame", "kept late",
                                                   "new late"}));
}

TEST(FrameList, ParkedAndDestroyedComponentsLeaveTheListsAndComeBackWhenTakenOut) {
    engine::testing::TestEngine world;
    engine::CreateObject("Late")->AddComponent<LateOnly>();
    engine::Object* pool = engine::CreateObject("Pool");
    std::vector<engine::Object*> clones;
    for (int i = 0; i < 100; ++i) {
        clones.push_back(engine::CreateObject("Clone", pool));
        clones.back()->AddComponent<HookRecorder>("clone");
        // Parked after its component was added, so each clone has been created and activated but
        // has never begun.
        clones.back()->SetActive(false);
    }
    world.RunFrames(1);
    struct Sizes {
        std::size_t begin, frame, late;
        // EXPECT_EQ needs this comparison to check the three sizes as one value.
        bool operator==(const Sizes&) const = default;
    };
    auto sizes = [&world] {
        return Sizes{world->BeginListSize(), world->FrameListSize(), world->LateFrameListSize()};
    };
    EXPECT_EQ(sizes(), (Sizes{0, 0, 1}));  // the late-only component is on no frame list

    clones[3]->SetActive(true);
    clones[7]->SetActive(true);
    // Waking a clone puts it on all three lists at once, before any frame runs. The late list
    // holds these two and the late-only component.
    EXPECT_EQ(sizes(), (Sizes{2, 2, 3}));
    world.RunFrames(1);
    // OnBegin has run, so the begin list is empty again while the other two keep their entries.
    EXPECT_EQ(sizes(), (Sizes{0, 2, 3}));

    pool->SetActive(false);
    // Switching off the parent takes both clones off the lists at once, without waiting for a
    // frame.
    EXPECT_EQ(sizes(), (Sizes{0, 0, 1}));
    pool->SetActive(true);
    // The pool has just brought both clones back. Destroying one removes it from the lists
    // immediately, although its teardown waits for the end of the frame.
    engine::Destroy(clones[3]);
    EXPECT_EQ(sizes(), (Sizes{0, 1, 2}));
    world.RunFrames(1);
    EXPECT_EQ(sizes(), (Sizes{0, 1, 2}));
}
