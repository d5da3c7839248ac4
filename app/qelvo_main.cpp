// qelvo: the game. Starts the engine, makes the kept managers, loads the first scene and runs the
// main loop; headless for now (the window comes with the desktop front end).

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/FrameSync60_OptionA_Boot.h"
#include "core/TimeManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomSource.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"

namespace {

struct Options {
    std::string dataDirectory;
    std::string settingsFile;
    bool headless = false;
    int frames = 60;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshotFile;
    std::string scriptFile;
};

constexpr const char* kFirstScene = "Boot";

void BuildFirstScene() {
    // Placeholder until the start-up scenes exist: the frame-rate keeper stands in the first scene.
    engine::CreateObject("FrameSync60_OptionA_Boot")->AddComponent<FrameSync60_OptionA_Boot>();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"qelvo: the ball-and-brick puzzle game"};
    app.add_option("--data-dir", options.dataDirectory, "Directory of the player's data (preferences, saves)");
    app.add_option("--settings", options.settingsFile, "User settings file (JSON) over the defaults")
        ->check(CLI::ExistingFile);
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    auto* seedOption = app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame");
    app.add_option("--script", options.scriptFile, "Scripted input (frame action x y per line)")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    options.seedGiven = seedOption->count() > 0;

    engine::Engine world;
    engine::Assets::SetRoots({QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR});
    if (options.seedGiven) engine::Random::Seed(options.seed);

    input::ScriptedInput script;
    if (!options.scriptFile.empty()) {
        if (!script.LoadFile(options.scriptFile)) return 1;
        world.SetInputSource(&script);
    }

    if (!options.headless) std::printf("qelvo: the window is not built yet; running headless\n");
    if (!options.settingsFile.empty()) std::printf("qelvo: settings file %s (not read yet)\n", options.settingsFile.c_str());
    if (!options.dataDirectory.empty()) std::printf("qelvo: data directory %s\n", options.dataDirectory.c_str());
    if (!options.screenshotFile.empty()) {
        std::printf("qelvo: --screenshot %s accepted; drawing is not built yet\n", options.screenshotFile.c_str());
    }

    // Kept managers that exist so far.
    TimeManager::Instance();
    engine::Scenes::Register(kFirstScene, BuildFirstScene);
    engine::Scenes::LoadScene(kFirstScene);
    std::printf("qelvo: seed %llu, first scene %s, %d frames\n",
                static_cast<unsigned long long>(options.seed), kFirstScene, options.frames);

    for (int frame = 0; frame < options.frames && !world.QuitRequested(); ++frame) {
        world.Step(engine::Engine::kHeadlessFrameSeconds);
        const input::InputState& input = world.Input();
        std::printf("frame %lld: scene %s, %d objects, game time %.4f, time scale %.2f, target %d fps%s%s\n",
                    static_cast<long long>(engine::Time::FrameCount()), engine::Scenes::ActiveSceneName().c_str(),
                    world.RootCount(), engine::Time::GameTime(), engine::Time::TimeScale(),
                    engine::Time::TargetFrameRate(), input.MouseButtonDown(0) ? ", press" : "",
                    input.BackKeyDown() ? ", back" : "");
    }
    world.Quit();
    return 0;
}
