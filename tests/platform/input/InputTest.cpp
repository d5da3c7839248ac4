/*
 * Checks scripted input and the conversion between screen and world coordinates. A script is fed
 * into an InputState frame by frame, either by the TestEngine or directly by a test, and the state
 * is read back the way game code would read it. The view tests use a plain OrthographicView first
 * and then the camera that the engine picks as its main one.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/testing/TestEngine.h"
#include "platform/input/ScreenToWorld.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"

using engine::Vec2;
using input::TouchPhase;

namespace {

// What the game would read of the state in one frame.
struct Seen {
    long long frame;
    bool down;
    bool held;
    bool up;
    bool back;
    Vec2 pointer;
    int touches;
    TouchPhase phase;  // of the first touch, when there is one

    // The phase counts only while there is a touch, because without one the reader fills in Began
    // merely as a placeholder.
    bool operator==(const Seen& other) const {
        return frame == other.frame && down == other.down && held == other.held && up == other.up &&
               back == other.back && pointer == other.pointer && touches == other.touches &&
               (touches == 0 || phase == other.phase);
    }
};

// Lets GoogleTest print readable values when a comparison fails. It must stay in the same
// namespace as Seen to be found.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "frame " << s.frame << " down " << s.down << " held " << s.held << " up " << s.up << " back "
               << s.back << " at (" << s.pointer.x << "," << s.pointer.y << ") touches " << s.touches << " phase "
               << static_cast<int>(s.phase);
}

// Takes one snapshot a frame from inside the frame hook. GetTouch is called only when there is a
// touch to read.
class InputReader : public engine::Component {
public:
    void OnFrame() override {
        const input::InputState& state = engine::Engine::Current().Input();
        seen.push_back({engine::Time::FrameCount(), state.MouseButtonDown(0), state.MouseButton(0),
                        state.MouseButtonUp(0), state.BackKeyDown(), state.PointerPosition(), state.TouchCount(),
                        state.TouchCount() > 0 ? state.GetTouch(0).phase : TouchPhase::Began});
    }
    std::vector<Seen> seen;
};

}  // namespace

TEST(ScriptedInput, ActsOnTheGivenFrames) {
    engine::testing::TestEngine world;
    auto* reader = engine::CreateObject("Reader")->AddComponent<InputReader>();
    // Each line holds a frame number, an action and its arguments; a line starting with # is
    // skipped.
    ASSERT_TRUE(world.Script().Load("# aim and shoot\n"
                                    "2 press 360 640\n"
                                    "3 move 400 700\n"
                                    "5 release\n"
                                    "6 back\n"));
    world.RunFrames(6);
    // Down and up last a single frame. On the release frame the button is no longer held, yet the
    // touch is still counted, with phase Ended, and is gone one frame later. Frame 4 has no script
    // line, so the touch rests as Stationary, and the pointer keeps its last position even after
    // the release.
    const std::vector<Seen> expected = {
        {1, false, false, false, false, {0, 0}, 0, TouchPhase::Began},
        {2, true, true, false, false, {360, 640}, 1, TouchPhase::Began},
        {3, false, true, false, false, {400, 700}, 1, TouchPhase::Moved},
        {4, false, true, false, false, {400, 700}, 1, TouchPhase::Stationary},
        {5, false, false, true, false, {400, 700}, 1, TouchPhase::Ended},
        {6, false, false, false, true, {400, 700}, 0, TouchPhase::Began},
    };
    EXPECT_EQ(reader->seen, expected);
}

TEST(ScriptedInput, DragMovesOneStepAFrame) {
    input::ScriptedInput script;
    script.Drag(1, 3, {0, 0}, {100, 50});
    input::InputState state;
    std::vector<Vec2> points;
    for (long long frame = 1; frame <= 3; ++frame) {
        // Without an engine the test has to do its part: open the frame first, then let the script
        // write into it. BeginFrame after Poll could wipe out what the script has just set.
        state.BeginFrame();
        script.Poll(frame, state);
        points.push_back(state.PointerPosition());
    }
    // Both ends are included, so three frames make two steps of (50, 25). The release falls on the
    // last frame, which is why the button goes up in frame 3.
    EXPECT_EQ(points, (std::vector<Vec2>{{0, 0}, {50, 25}, {100, 50}}));
    EXPECT_TRUE(state.MouseButtonUp(0));
    EXPECT_TRUE(script.Finished(4));
}

TEST(ScriptedInput, BadScriptsAreRefusedWholeWithTheLineNamed) {
    struct Row {
        const char* script;
        const char* logged;
    };
    const Row rows[] = {
        {"1 press 10 20\n2 jump\n", "line 2: unknown action"},
        {"0 back\n", "line 1: the frame must be"},
        {"x back\n", "line 1: the frame must be"},
        {"3 press 10\n", "line 1: press and move take x and y"},
        {"3 release now\n", "line 1: release and back take nothing more"},
        {"3 focus yes\n", "line 1: focus and pause take 0 or 1"},
        {"3\n", "line 1: no action"},
    };
    for (const Row& row : rows) {
        input::ScriptedInput script;
        logging::Capture capture;
        EXPECT_FALSE(script.Load(row.script)) << row.script;
        EXPECT_TRUE(capture.Contains(row.logged)) << row.script;
        EXPECT_TRUE(script.Finished(1)) << "nothing of a bad script is kept: " << row.script;
    }
}

TEST(ScreenToWorld, ThroughAnOrthographicView) {
    struct Row {
        Vec2 cameraPosition;
        float orthographicSize;
        Vec2 screen;
        Vec2 expected;
    };
    // A pixel covers 2 * orthographicSize / screen height units. For size 5 that is 10 / 1280, so
    // 360 pixels left of the centre give -2.8125.
    const Row rows[] = {
        {{0, 0}, 640, {360, 640}, {0, 0}},        // the centre of the screen is the camera's position
        {{0, 0}, 640, {0, 0}, {-360, -640}},      // one unit a pixel
        {{0, 0}, 640, {720, 1280}, {360, 640}},
        {{10, -20}, 640, {360, 640}, {10, -20}},
        {{0, 0}, 5, {360, 1280}, {0, 5}},         // world height 2 * orthographicSize
        {{0, 0}, 5, {0, 640}, {-2.8125f, 0}},
    };
    for (const Row& row : rows) {
        input::OrthographicView view{row.cameraPosition, row.orthographicSize, 720, 1280};
        Vec2 world = input::ScreenToWorld(row.screen, view);
        EXPECT_EQ(world, row.expected) << row.screen.x << "," << row.screen.y << " size " << row.orthographicSize;
        EXPECT_EQ(input::WorldToScreen(world, view), row.screen);
    }
    // With a screen of size zero there is nothing to divide by, so the result is the camera
    // position.
    EXPECT_EQ(input::ScreenToWorld({5, 5}, {{1, 2}, 640, 0, 0}), Vec2(1, 2));
}

TEST(ScreenToWorld, MainCameraOfTheEngine) {
    engine::testing::TestEngine world;
    engine::Object* other = engine::CreateObject("Other");
    // This camera has no tag and is created first, so the check below shows that the tag decides
    // and not the order.
    other->AddComponent<engine::Camera>();
    engine::Object* main = engine::CreateObject("Main Camera");
    main->tag = "MainCamera";
    main->SetLocalPosition({0, 100, -10});
    auto* camera = main->AddComponent<engine::Camera>();
    ASSERT_EQ(engine::Camera::Main(), camera);
    // The middle of the screen maps to the camera's x and y; its depth of -10 plays no part.
    EXPECT_EQ(camera->ScreenToWorld({360, 640}), Vec2(0, 100));
    // Without an active tagged camera the engine falls back to the remaining active one.
    main->SetActive(false);
    EXPECT_EQ(engine::Camera::Main(), other->GetComponent<engine::Camera>());
}
