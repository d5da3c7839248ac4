// qelvo: the game. Reads the settings, opens the player's data, starts the engine with its sound,
// window (or offscreen canvas) and input, loads the first scene and runs the main loop.

#include <SDL.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Account.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DeviceScreen.h"
#include "play/Game.h"
#include "play/GameRun.h"
#include "play/GameScene.h"

namespace {

struct Options {
    std::string dataDirectory;
    std::string settingsFile;
    std::vector<std::string> assetDirectories;
    bool headless = false;
    int frames = -1;  // -1: until the window closes; 60 headless
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string screenshotFile;
    std::string scriptFile;
    int stage = 1;
};

constexpr int kHeadlessDefaultFrames = 60;

std::string DefaultDataDirectory() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        return (std::filesystem::path(dataHome) / "qelvo").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "qelvo").string();
    }
    return "qelvo-data";
}

// The player's preferences in <data dir>/prefs.sqlite; in memory (and lost at exit) when the file
// cannot be opened, so that the game still runs.
std::unique_ptr<prefs::PreferenceStore> OpenPreferences(const std::string& dataDirectory) {
    const std::string path = (std::filesystem::path(dataDirectory) / "prefs.sqlite").string();
    std::string error;
    if (auto store = prefs::SqlitePreferenceStore::Open(path, &error)) {
        logging::Info("qelvo > preferences in {0}", path);
        return store;
    }
    logging::Warning("qelvo > cannot open the preferences at {0} ({1}); kept in memory for this run", path, error);
    return std::make_unique<prefs::MemoryPreferenceStore>();
}

// Real seconds since the last call, at most a quarter second (a stall does not jump the game).
class FrameTimer {
public:
    float Next() {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double seconds = last == 0 ? 1.0 / 60.0
                                         : static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        return static_cast<float>(seconds < 0.25 ? seconds : 0.25);
    }
    // Holds the frame until 1 / framesPerSecond has passed since Next() (vsync is off).
    void WaitForFrameEnd(int framesPerSecond) const {
        if (framesPerSecond <= 0 || last == 0) return;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        const double left = 1.0 / framesPerSecond - spent;
        if (left > 0.001) SDL_Delay(static_cast<std::uint32_t>(left * 1000.0));
    }

private:
    std::uint64_t last = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"qelvo: the ball-and-brick puzzle game"};
    app.add_option("--data-dir", options.dataDirectory, "Directory of the player's data (preferences, saves)");
    app.add_option("--settings", options.settingsFile, "User settings file (JSON) over the defaults")
        ->check(CLI::ExistingFile);
    app.add_option("--assets-dir", options.assetDirectories, "Asset directories searched in order (replace the built-in ones)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--headless", options.headless, "Run without a window or sound card");
    app.add_option("--frames", options.frames, "Frames to run (headless default 60; a window runs until closed)")
        ->check(CLI::NonNegativeNumber);
    auto* seedOption = app.add_option("--seed", options.seed, "Seed of the random source");
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame drawn");
    app.add_option("--script", options.scriptFile, "Scripted input (frame action x y per line)")
        ->check(CLI::ExistingFile);
    app.add_option("--stage", options.stage, "Stage to play (odd stages on 9 columns, even on 11)")
        ->check(CLI::Range(1, 12000));
    CLI11_PARSE(app, argc, argv);
    options.seedGiven = seedOption->count() > 0;

    std::vector<std::filesystem::path> assetRoots{QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR};
    if (!options.assetDirectories.empty()) assetRoots.assign(options.assetDirectories.begin(), options.assetDirectories.end());

    settings::Settings configuration;
    if (!configuration.Load((assetRoots.front() / "settings.default.json").string(), options.settingsFile)) {
        logging::Warning("qelvo > no default settings under {0}; built-in fallbacks used", assetRoots.front().string());
    }
    settings::SetCurrent(&configuration);

    if (options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
    std::unique_ptr<prefs::PreferenceStore> preferences = OpenPreferences(options.dataDirectory);
    prefs::SetCurrent(preferences.get());

    engine::Engine world;
    engine::Assets::SetRoots(assetRoots);
    if (options.seedGiven) engine::Random::Seed(options.seed);

    device::DesktopDevice deviceFacilities(&configuration);
    deviceFacilities.SetQuitHandler([&world] { world.Quit(); });
    device::SetCurrent(&deviceFacilities);
    const device::ScreenSize screen = deviceFacilities.Screen();
    world.SetScreenSize(screen.width, screen.height);
    ui::SetDeviceScreen({deviceFacilities.ApiLevel(), deviceFacilities.GetSafeArea().height});

    std::unique_ptr<render::Canvas> canvas;
    if (!options.headless) {
        render::WindowOptions window;
        window.designWidth = screen.width;
        window.designHeight = screen.height;
        canvas = render::Canvas::OpenWindow(window);
        if (canvas == nullptr) {
            logging::Warning("qelvo > no window could be opened; running headless");
            options.headless = true;
        }
    }
    // Headless, something is drawn only for a screenshot.
    if (options.headless && !options.screenshotFile.empty()) canvas = render::Canvas::OpenOffscreen(screen.width, screen.height);
    if (!options.screenshotFile.empty() && canvas == nullptr) {
        logging::Error("qelvo > no canvas for the screenshot {0}", options.screenshotFile);
        return 1;
    }
    if (options.frames < 0 && options.headless) options.frames = kHeadlessDefaultFrames;

    std::unique_ptr<audio::AudioBackend> sound = audio::OpenDesktopAudio(assetRoots, !options.headless);
    audio::SetCurrent(sound.get());
    SoundManager::Instance()->Initialize();

    std::unique_ptr<render::SpriteCatalogue> catalogue;
    std::unique_ptr<render::SceneRenderer> renderer;
    if (canvas != nullptr) {
        catalogue = std::make_unique<render::SpriteCatalogue>(&canvas->Fonts());
        canvas->UseCatalogue(*catalogue);
        renderer = std::make_unique<render::SceneRenderer>(*canvas, *catalogue);
        if (canvas->IsWindow()) world.SetDrawHook([&renderer] { renderer->DrawFrame(); });
    }

    input::ScriptedInput script;
    std::unique_ptr<input::SdlInputSource> windowInput;
    if (!options.scriptFile.empty()) {
        if (!script.LoadFile(options.scriptFile)) return 1;
        world.SetInputSource(&script);
    } else if (canvas != nullptr && canvas->IsWindow()) {
        windowInput = std::make_unique<input::SdlInputSource>(
            input::ScreenMapping{canvas->DesignWidth(), canvas->DesignHeight(), screen.width, screen.height});
        world.SetInputSource(windowInput.get());
    }
    if (canvas != nullptr && canvas->IsWindow()) deviceFacilities.KeepScreenAwake(true);

    // What the start scene leaves for the game: templates, pools, kept managers, thresholds.
    GameRun::Prepare();
    GameScene::Register();
    Account::Instance()->select_stagenum = options.stage;
    engine::Scenes::LoadScene(std::string(GameScene::kName));
    logging::Info("qelvo > seed {0}, stage {1}, {2}", options.seed, options.stage,
                  options.headless ? "headless" : "in a window");

    FrameTimer timer;
    for (int frame = 0; (options.frames < 0 || frame < options.frames) && !world.QuitRequested(); ++frame) {
        const float delta = options.headless ? engine::Engine::kHeadlessFrameSeconds : timer.Next();
        world.Step(delta);  // the sound manager advances the audio backend in its frame
        if (windowInput != nullptr && windowInput->QuitRequested()) world.Quit();
        if (!options.headless) timer.WaitForFrameEnd(engine::Time::TargetFrameRate());
    }
    if (const Game* game = Game::instance.Get()) {
        std::printf("qelvo: %lld frames; stage %d, state %d, score %d%s\n",
                    static_cast<long long>(engine::Time::FrameCount()), game->current_stage,
                    static_cast<int>(game->state), game->currentscore,
                    TimeManager::Instance()->IsPaused() ? ", paused" : "");
    }
    if (!world.QuitRequested()) world.Quit();

    int status = 0;
    if (!options.screenshotFile.empty()) {
        if (!canvas->IsWindow()) renderer->DrawFrame();
        if (canvas->SaveScreenshot(options.screenshotFile)) {
            std::printf("qelvo: screenshot written to %s\n", options.screenshotFile.c_str());
        } else {
            status = 1;
        }
    }
    audio::SetCurrent(nullptr);
    device::SetCurrent(nullptr);
    prefs::SetCurrent(nullptr);
    settings::SetCurrent(nullptr);
    return status;
}
