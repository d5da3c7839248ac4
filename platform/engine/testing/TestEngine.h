#pragma once
// A fresh engine for one test: its own objects, scenes, templates, clocks and random source (seed 0),
// the asset roots of this build, and no input unless the test sets a source. Nothing leaks from one
// test to the next because everything lives in the engine, which ends with the test.
//
//   engine::testing::TestEngine world;
//   world.Build([] { engine::CreateObject("Board")->AddComponent<Board>(); });
//   world.RunFrames(3);

#include <functional>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"

namespace engine::testing {

class TestEngine {
public:
    TestEngine() {
        engine.GetRandom().Seed(0);
#if defined(QELVO_ASSETS_DIR) && defined(QELVO_GENERATED_ASSETS_DIR)
        Assets::SetRoots({QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR});
#endif
    }
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& Get() { return engine; }
    Engine* operator->() { return &engine; }

    // Runs `builder` as a scene builder would, now (OnCreate after it returns).
    void Build(const std::function<void()>& builder) { engine.Build(builder); }
    // Registers `name` and loads it in the next frame, which this runs.
    void LoadScene(const std::string& name, std::function<void()> builder) {
        engine.RegisterScene(name, std::move(builder));
        engine.LoadScene(name);
        engine.RunFrames(1);
    }
    void RunFrames(int count) { engine.RunFrames(count); }
    void Step(float realDelta) { engine.Step(realDelta); }
    void SetTimeScale(float scale) { engine.GetClock().SetTimeScale(scale); }
    // Scripted input polled from the next frame on.
    input::ScriptedInput& Script() {
        engine.SetInputSource(&script);
        return script;
    }

private:
    Engine engine;
    input::ScriptedInput script;
};

}  // namespace engine::testing
