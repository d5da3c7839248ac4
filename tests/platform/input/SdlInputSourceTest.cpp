// The desktop input through SDL's real event queue (no display: the dummy video driver): events
// pushed with SDL_PushEvent are polled by the engine's frame and reach the UI's buttons.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace input {
namespace {

// Each test gets a fresh source and an emptied SDL queue. The helpers build or push one event
// each. They are static because the captureless lambdas in the case table call them without a
// fixture instance.
class SdlInputSourceTest : public ::testing::Test {
protected:
    // The driver name has to be in the environment before SDL's video part starts, so it is set
    // ahead of the first source that SetUp makes.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void SetUp() override {
        source = std::make_unique<SdlInputSource>();
        ASSERT_TRUE(source->IsReady());
        // SDL's queue is shared by the whole process, so events left by start-up or by an earlier
        // test would otherwise be polled as this test's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void PushMouseButton(bool down, int x, int y, std::uint32_t which = 0) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // A real mouse uses the default 0. SDL_TOUCH_MOUSEID marks a mouse event that SDL made up
        // from a finger.
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        // SDL_PushEvent gives 1 for a queued event, 0 for a filtered one and a negative number on
        // error, so a silently dropped event fails here too.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Takes a copy because SDL_PushEvent wants a non-const pointer; the queue keeps its own copy,
    // so a temporary may be passed.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event Key(SDL_Keycode key, int repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = static_cast<std::uint8_t>(repeat);
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Window(std::uint8_t what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1 with y down, unlike the
    // mouse's pixel coordinates.
    static SDL_Event Finger(std::uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // The fixture owns the source and a world only gets the raw pointer. A world local to a test
    // body is gone before this member is destroyed.
    std::unique_ptr<SdlInputSource> source;
};

TEST_F(SdlInputSourceTest, MouseClicksFromTheEventQueueRunAButtonsClickList) {
    engine::testing::TestEngine world;
    world->SetInputSource(source.get());
    int clicks = 0;
    world.Build([&] {
        engine::Object* root = engine::CreateObject("UI Root");
        root->AddComponent<ui::UIRoot>();
        engine::Object* button = engine::CreateObject("Button_OK", root);
        button->SetLocalPosition({100, 200, 0});  // design pixels (460, 440) from the top left
        // The only size given to the button: 120 by 80 around its centre, so the release at (462,
        // 438) is still on it and the one at (100, 1000) is not.
        button->AddComponent<ui::Sprite>()->SetSize(120, 80);
        button->AddComponent<ui::Collider>();
        button->AddComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([&] { ++clicks; }));
    });
    world->RunFrames(1);

    PushMouseButton(true, 460, 440);
    world->RunFrames(1);
    EXPECT_TRUE(world->Input().MouseButtonDown(0));
    ASSERT_EQ(world->Input().TouchCount(), 1);  // the mouse is touch 0 as well
    // Mouse events count y from the top and the engine from the bottom: 1280 - 440 = 840.
    EXPECT_EQ(world->Input().GetTouch(0).position, engine::Vec2(460, 840));
    PushMouseButton(false, 462, 438);
    world->RunFrames(1);
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released beside it: no click.
    PushMouseButton(true, 460, 440);
    world->RunFrames(1);
    PushMouseButton(false, 100, 1000);
    world->RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

// The rows run in order on one state and one source, and some lean on the row before: focus
// returns after it was lost, a restore follows a minimise, and the lift needs the finger that went
// down. Keep such pairs together when adding rows.
TEST_F(SdlInputSourceTest, KeysWindowEventsAndFingersBecomeTheGamesInput) {
    struct Case {
        const char* what;
        std::function<void()> push;
        // Gets the source as well as the state because the quit request is read from the source.
        std::function<bool(const InputState&, const SdlInputSource&)> holds;
    };
    const Case cases[] = {
        {"Escape is the back key", [] { Push(Key(SDLK_ESCAPE)); }, [](auto& state, auto&) { return state.BackKeyDown(); }},
        {"the Android back key", [] { Push(Key(SDLK_AC_BACK)); }, [](auto& state, auto&) { return state.BackKeyDown(); }},
        {"a held Escape repeats nothing", [] { Push(Key(SDLK_ESCAPE, 1)); },
         [](auto& state, auto&) { return !state.BackKeyDown(); }},
        {"other keys are not the back key", [] { Push(Key(SDLK_a)); }, [](auto& state, auto&) { return !state.BackKeyDown(); }},
        {"focus lost", [] { Push(Window(SDL_WINDOWEVENT_FOCUS_LOST)); }, [](auto& state, auto&) { return !state.HasFocus(); }},
        {"focus back", [] { Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED)); }, [](auto& state, auto&) { return state.HasFocus(); }},
        {"minimised pauses", [] { Push(Window(SDL_WINDOWEVENT_MINIMIZED)); }, [](auto& state, auto&) { return state.IsPaused(); }},
        {"restored resumes", [] { Push(Window(SDL_WINDOWEVENT_RESTORED)); }, [](auto& state, auto&) { return !state.IsPaused(); }},
        {"a finger is a touch of its own, y up",
         [] { Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)); },
         [](auto& state, auto&) {
             // Touch 0 belongs to the mouse, so SDL's finger 77 becomes id 1. On the 720 by 1280
             // screen x is 0.5 * 720 = 360 and y is (1 - 0.25) * 1280 = 960. The lifted finger
             // still counts in its last frame as Ended and is gone in the next, where the row
             // after it expects no touches.
             return state.TouchCount() == 1 && state.GetTouch(0).id == 1 && state.GetTouch(0).position == engine::Vec2(360, 960) &&
                    state.GetTouch(0).phase == TouchPhase::Began;
         }},
        {"the finger lifts", [] { Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f)); },
         [](auto& state, auto&) { return state.TouchCount() == 1 && state.GetTouch(0).phase == TouchPhase::Ended; }},
        {"a mouse made up from a finger adds no second touch", [] { PushMouseButton(true, 10, 10, SDL_TOUCH_MOUSEID); },
         [](auto& state, auto&) { return state.MouseButtonDown(0) && state.TouchCount() == 0; }},
        {"typed text is kept for the selected input field",
         [] {
             SDL_Event typed{};
             typed.type = SDL_TEXTINPUT;
             // The event holds its text in a fixed array, so the string is copied in, bounded by
             // that array's size.
             SDL_strlcpy(typed.text.text, "15", sizeof typed.text.text);
             Push(typed);
         },
         [](auto& state, auto&) { return state.TypedText() == "15"; }},
        {"closing the window asks to quit",
         [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             Push(quit);
         },
         [](auto&, auto& polled) { return polled.QuitRequested(); }},
    };
    InputState state;
    for (const Case& row : cases) {
        // Ends what lasts a single frame, such as a key press; without it the held Escape row
        // would still see the back key of the row before.
        state.BeginFrame();
        row.push();
        source->Poll(1, state);
        EXPECT_TRUE(row.holds(state, *source)) << row.what;
    }
}

TEST_F(SdlInputSourceTest, DesignPointsAreScaledToTheEnginesScreen) {
    // Window size first, then screen size. Both axes double and y flips: (100, 100) becomes 200
    // and 1280 - 200 = 1080, and the window's top edge lands on 1280.
    SdlInputSource halfSize({360, 640, 720, 1280});
    EXPECT_EQ(halfSize.ToScreen(100, 100), engine::Vec2(200, 1080));
    EXPECT_EQ(halfSize.ToScreen(360, 0), engine::Vec2(720, 1280));
}

}  // namespace
}  // namespace input
