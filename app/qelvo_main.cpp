// qelvo: the game. Reads the settings, opens the player's data, starts the engine with its sound,
// window (or offscreen canvas) and input, loads the first scene and runs the main loop.

#include <SDL.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "core/profile/Account.h"
#include "core/sound/SoundManager.h"
#include "core/stages/StageMapCache.h"
#include "core/time/TimeManager.h"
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
#include "ui/art/GameArt.h"
#include "ui/GameScreenPanels.h"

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

// A whole decimal number in [low, high] (no sign for an unsigned target), told apart from text that
// is not a number at all, so that the message says which of the two was wrong.
template <typename Number>
CLI::Validator WholeNumber(Number low, Number high, const std::string& wanted) {
    return CLI::Validator(
        [low, high, wanted](std::string& text) -> std::string {
            Number value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range) return "'" + text + "' is out of range: give " + wanted;
            if (error != std::errc{} || stop != end) {
                const bool negative = !text.empty() && text.front() == '-' && std::is_unsigned_v<Number>;
                return "'" + text + "' is " + (negative ? "negative" : "not a whole number") + ": give " + wanted;
            }
            if (value < low || value > high) return "'" + text + "' is out of range: give " + wanted;
            return {};
        },
        "INT");
}

// The screenshot is always a PNG picture: another name would put PNG bytes under a wrong type.
CLI::Validator PngFileName() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string extension = std::filesystem::path(text).extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension != ".png") return "'" + text + "' does not end in .png: the screenshot is a PNG picture";
            const std::filesystem::path folder = std::filesystem::path(text).parent_path();
            if (!folder.empty() && !std::filesystem::is_directory(folder)) {
                return "the folder " + folder.string() + " does not exist";
            }
            return {};
        },
        "FILE.png");
}

// The state of the game scene in the closing line.
const char* StateName(Game::State state) {
    switch (state) {
        case Game::State::None: return "None";
        case Game::State::Ready: return "Ready";
        case Game::State::Ready_Classic: return "Ready_Classic";
        case Game::State::Control: return "Control";
        case Game::State::Waiting: return "Waiting";
        case Game::State::GameOver: return "GameOver";
        case Game::State::GameClear: return "GameClear";
    }
    return "unknown";
}

// Whether the stage's file is packed and reads; stages past the packed ones cannot be played yet.
bool StageCanBePlayed(int stage) {
    const TextResourceLoader packedText = [](const std::string& path) { return engine::Assets::ReadText(path); };
    const bool elevenColumns = stage % 2 == 0;
    StageReadOutcome outcome = StageReadOutcome::NotFound;
    StageMapCache::Load(packedText, std::to_string(stage), elevenColumns, outcome);
    if (outcome == StageReadOutcome::Read) return true;
    const std::string path = StageMapCache::ResourcePath(std::to_string(stage), elevenColumns);
    if (outcome == StageReadOutcome::NotFound) {
        std::fprintf(stderr, "qelvo: stage %d cannot be played yet: there is no stage file %s\n", stage, path.c_str());
    } else {
        std::fprintf(stderr, "qelvo: stage %d cannot be played: its stage file %s is damaged\n", stage, path.c_str());
    }
    return false;
}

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
        ->check(WholeNumber(1, std::numeric_limits<int>::max(), "a count of frames from 1 up"));
    auto* seedOption = app.add_option("--seed", options.seed, "Seed of the random source")
        ->check(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max(),
                                           "a seed from 0 to 18446744073709551615"));
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame drawn")->check(PngFileName());
    app.add_option("--script", options.scriptFile, "Scripted input (frame action x y per line)")
        ->check(CLI::ExistingFile);
    app.add_option("--stage", options.stage, "Stage to play (odd stages on 9 columns, even on 11)")
        ->check(WholeNumber(1, Account::max_stage, "a stage number from 1 to 12000"));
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
    if (!StageCanBePlayed(options.stage)) return 2;
    if (options.seedGiven) engine::Random::Seed(options.seed);

    device::DesktopDevice deviceFacilities(&configuration);
    deviceFacilities.SetQuitHandler([&world] { world.Quit(); });
    device::SetCurrent(&deviceFacilities);
    // Crash reports from here on, and every desktop service of the run (GameServices.h).
    GameServices services(options.dataDirectory, configuration);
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
        catalogue = std::make_unique<render::SpriteCatalogue>(art::GameArt(&canvas->Fonts()));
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

    // What the start scene leaves for the game: the loaded profile, templates, pools, kept managers,
    // thresholds; then the kept stage, once the stage is chosen.
    services.LinkProfile();
    GameRun::Prepare();
    services.StartUp();
    const GameScreenPanels screenPanels;
    Game::screens = &screenPanels;
    GameScene::Register();
    Account::Instance()->select_stagenum = options.stage;
    GameRun::TakeKeptStage();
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
    // The closing line: frames run, the stage played, the game's state (Ready: a turn is set up and the
    // lines move in; Control: the player aims; Waiting: a volley is in flight; GameOver; GameClear) and
    // the score.
    if (const Game* game = Game::instance.Get()) {
        std::printf("qelvo: %lld frames; stage %d, state %s, score %d%s\n",
                    static_cast<long long>(engine::Time::FrameCount()), Account::Instance()->select_stagenum,
                    StateName(game->state),
                    game->currentscore, TimeManager::Instance()->IsPaused() ? ", paused" : "");
    } else {
        std::printf("qelvo: %lld frames; no game scene\n", static_cast<long long>(engine::Time::FrameCount()));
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
    Game::screens = nullptr;
    audio::SetCurrent(nullptr);
    device::SetCurrent(nullptr);
    prefs::SetCurrent(nullptr);
    settings::SetCurrent(nullptr);
    return status;
}
