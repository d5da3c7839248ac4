// qelvo: the game. Reads the settings, opens the player's data, starts the engine with its sound,
// window (or offscreen canvas) and input, loads the first of the start scenes and runs the main loop.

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
#include <utility>
#include <vector>

#include "app/AppBasics.h"
#include "app/RunPresentation.h"
#include "app/GameServices.h"
#include "app/StartScenes.h"
#include "core/profile/Account.h"
#include "core/stages/PlayMode.h"
#include "core/time/FrameSync60_OptionA_Boot.h"
#include "core/time/TimeManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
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
#include "ui/framework/BackButtonHandler.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/ranking/RankingScreenPanels.h"
#include "ui/start/StartManager.h"

namespace {

// CLI11 writes parsed values straight into these fields, so the object has to live through the
// parse, and the initial values stand for whatever was not typed. The three Given flags are filled
// in after the parse, because a typed value can equal its default.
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
    bool stageGiven = false;
    std::string mode = "stage";
    bool modeGiven = false;
};

// The play modes the command line names, by their stored numbers.
constexpr std::pair<const char*, PlayMode> kModeNames[] = {
    {"stage", PlayMode::Stage}, {"classic", PlayMode::Classic}, {"hundred", PlayMode::HundredBall}};

// Searches the small table in order and falls back to Stage for an unlisted name. The parser lets
// only the three listed names through, so a mode added to the check of --mode must be added to the
// table too, or it would silently play as Stage.
PlayMode ModeNamed(const std::string& name) {
    for (const auto& [text, mode] : kModeNames) {
        if (name == text) return mode;
    }
    return PlayMode::Stage;
}

// Words for output, which differ from the command line's names in one case: --mode hundred is
// reported as "hundred-ball". The return after the switch covers a value that has no case.
const char* ModeWord(PlayMode mode) {
    switch (mode) {
        case PlayMode::Stage: return "stage";
        case PlayMode::Classic: return "classic";
        case PlayMode::HundredBall: return "hundred-ball";
    }
    return "stage";
}

constexpr int kHeadlessDefaultFrames = 60;

// A whole decimal number in [low, high] (no sign for an unsigned target), told apart from text that
// is not a number at all, so that the message says which of the two was wrong.
template <typename Number>
CLI::Validator WholeNumber(Number low, Number high, const std::string& wanted) {
    // The lambda captures the limits and the wording by value because it runs during the parse,
    // long after this function has returned. To CLI11 an empty result means the text is accepted,
    // and any other text is the error shown.
    return CLI::Validator(
        [low, high, wanted](std::string& text) -> std::string {
            Number value{};
            const char* end = text.data() + text.size();
            // from_chars skips no blanks and accepts no plus sign, and it stops at the first
            // character it cannot use. "12x" gives 12 with stop on the x, so the comparison with
            // end is what rejects it. A number too big for the type reports result_out_of_range
            // and is told apart first.
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range) return "'" + text + "' is out of range: give " + wanted;
            if (error != std::errc{} || stop != end) {
                // from_chars refuses a minus sign for an unsigned target, so "-5" as a seed lands
                // here and is called negative. For a signed target "-5" parses well and is turned
                // down by the range check below.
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
            // Lower-casing lets "shot.PNG" pass as well. The character goes in as unsigned char
            // because tolower is undefined for negative values, which a plain char can hold.
            std::transform(extension.begin(), extension.end(), extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (extension != ".png") return "'" + text + "' does not end in .png: the screenshot is a PNG picture";
            // The picture is written only after the main loop, so a missing folder is caught here
            // and not at the end of a long run. "out/shot.png" needs the folder out, while a bare
            // "shot.png" has an empty parent, means the current directory and skips the test.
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

// The player's preferences in <data dir>/prefs.sqlite; in memory (and lost at exit) when the file
// cannot be opened, so that the game still runs.
std::unique_ptr<prefs::PreferenceStore> OpenPreferences(const std::string& dataDirectory) {
    const std::string path = (std::filesystem::path(dataDirectory) / "prefs.sqlite").string();
    std::string error;
    // A null store falls through to the warning and the in-memory store, so the caller gets a
    // usable store either way and needs no null check.
    if (auto store = prefs::SqlitePreferenceStore::Open(path, &error)) {
        logging::Info("qelvo > preferences in {0}", path);
        return store;
    }
    logging::Warning("qelvo > cannot open the preferences at {0} ({1}); kept in memory for this run", path, error);
    return std::make_unique<prefs::MemoryPreferenceStore>();
}

}  // namespace

// Runs in a strict order: options, settings, preferences, engine, device, canvas, sound,
// presentation, scenes, loop, closing line, teardown. Many steps publish a pointer to a local of
// this function through a static, which is why those are cleared before the return. The exit
// status is 2 for a stage that cannot be given or played, 1 when the canvas for a screenshot, the
// presentation or the saving of the picture fails, and 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    CLI::App app{"qelvo: the ball-and-brick puzzle game"};
    app.add_option("--data-dir", options.dataDirectory, "Directory of the player's data (preferences, saves)");
    app.add_option("--settings", options.settingsFile, "User settings file (JSON) over the defaults")
        ->check(CLI::ExistingFile);
    app.add_option("--assets-dir", options.assetDirectories, "Asset directories searched in order (replace the built-in ones)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--headless", options.headless, "Run without a window or sound card");
    // The lower limit of 1 keeps the default of -1 out of reach of the command line, so a negative
    // count later on means that none was given.
    app.add_option("--frames", options.frames, "Frames to run (headless default 60; a window runs until closed)")
        ->check(WholeNumber(1, std::numeric_limits<int>::max(), "a count of frames from 1 up"));
    auto* seedOption = app.add_option("--seed", options.seed, "Seed of the random source")
        ->check(WholeNumber<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max(),
                                           "a seed from 0 to 18446744073709551615"));
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame drawn")->check(PngFileName());
    app.add_option("--script", options.scriptFile, "Scripted input (frame action x y per line)")
        ->check(CLI::ExistingFile);
    auto* stageOption = app.add_option("--stage", options.stage, "Stage to play at once (odd stages on 9 columns, even on 11)")
        ->check(WholeNumber(1, Account::max_stage, "a stage number from 1 to 12000"));
    auto* modeOption = app.add_option("--mode", options.mode, "Mode to play at once: stage, classic or hundred")
        ->check(CLI::IsMember({"stage", "classic", "hundred"}));
    // The macro returns from main by itself after --help or a bad option, before any settings,
    // data or window have been opened.
    CLI11_PARSE(app, argc, argv);
    // Counting occurrences tells "--stage 1" from no --stage at all, though both leave the stage
    // at 1. The first starts that stage at once, the second leaves the choice to the start scenes.
    options.seedGiven = seedOption->count() > 0;
    options.stageGiven = stageOption->count() > 0;
    options.modeGiven = modeOption->count() > 0;
    const PlayMode mode = ModeNamed(options.mode);
    // "--mode classic --stage 5" is refused here. "--stage 5" alone passes, since the mode
    // defaults to stage.
    if (options.stageGiven && mode != PlayMode::Stage) {
        std::fprintf(stderr, "qelvo: --stage: %s mode has no stages: give --stage with --mode stage only\n",
                     options.mode.c_str());
        return 2;
    }

    // The list is never empty, which the front() calls below depend on: it holds the two built-in
    // roots or at least one given directory. Given directories replace the built-in ones, and the
    // default settings are looked for only in the first root.
    std::vector<std::filesystem::path> assetRoots{QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR};
    if (!options.assetDirectories.empty()) assetRoots.assign(options.assetDirectories.begin(), options.assetDirectories.end());

    settings::Settings configuration;
    if (!configuration.Load((assetRoots.front() / "settings.default.json").string(), options.settingsFile)) {
        logging::Warning("qelvo > no default settings under {0}; built-in fallbacks used", assetRoots.front().string());
    }
    settings::SetCurrent(&configuration);

    if (options.dataDirectory.empty()) options.dataDirectory = app_basics::DefaultDataDirectory("qelvo");
    std::unique_ptr<prefs::PreferenceStore> preferences = OpenPreferences(options.dataDirectory);
    prefs::SetCurrent(preferences.get());

    engine::Engine world;
    engine::Assets::SetRoots(assetRoots);
    // The test runs only for a typed --stage, and only once the asset roots are set. The failure
    // text lives just as long as this if statement.
    if (std::string failure; options.stageGiven && !GameRun::StageCanBePlayed(options.stage, &failure)) {
        std::fprintf(stderr, "qelvo: %s\n", failure.c_str());
        return 2;
    }
    // Tests the flag and not the value, so that an explicit seed of 0 is applied like any other.
    if (options.seedGiven) engine::Random::Seed(options.seed);

    device::DesktopDevice deviceFacilities(&configuration);
    // The handler holds the engine by reference. The engine is declared before the device and
    // therefore destroyed after it, so the reference outlives its holder.
    deviceFacilities.SetQuitHandler([&world] { world.Quit(); });
    device::SetCurrent(&deviceFacilities);
    // Crash reports from here on, and every desktop service of the run (GameServices.h).
    GameServices services(options.dataDirectory, configuration);
    // This one size feeds the engine, the window's design size, the offscreen canvas and the
    // presentation, so they all agree on the same dimensions.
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
            // From here on the run counts as headless throughout: a requested screenshot gets an
            // offscreen canvas, the frame count gets its headless default, and sound and the log
            // line follow the same flag.
            options.headless = true;
        }
    }
    // Headless, something is drawn only for a screenshot.
    if (options.headless && !options.screenshotFile.empty()) canvas = render::Canvas::OpenOffscreen(screen.width, screen.height);
    // Stops before the run when its picture could not be made. It also guarantees that the canvas
    // dereferenced for the screenshot at the end is not null.
    if (!options.screenshotFile.empty() && canvas == nullptr) {
        logging::Error("qelvo > no canvas for the screenshot {0}", options.screenshotFile);
        return 1;
    }
    // Placed after the window attempt, so a run whose window failed to open also ends after 60
    // frames. A typed "--frames 200" stays 200, and a run in a window keeps -1.
    if (options.frames < 0 && options.headless) options.frames = kHeadlessDefaultFrames;

    std::unique_ptr<audio::AudioBackend> sound = audio::OpenDesktopAudio(assetRoots, !options.headless);
    audio::SetCurrent(sound.get());

    app_basics::RunPresentation presentation;
    // The canvas pointer is null in a headless run without a screenshot, so the presentation has
    // to start without one.
    if (!presentation.Start(world, canvas.get(), art::GameArt, options.scriptFile, screen.width, screen.height)) {
        return 1;
    }

    // The start scenes start the services and load the profile; the game's screens are made by the
    // screens' maker.
    services.LinkProfile();
    // Must come before the start scenes are registered, since the registration takes its global
    // variables from this static.
    StartManager::kept = services.KeptObjects();
    // Either option makes a launch request. "--mode stage" alone asks for stage 1, the default.
    // "--mode classic" carries that 1 along too, but leaves the account's selected stage
    // untouched.
    if (options.stageGiven || options.modeGiven) {
        StartManager::launchRequest = StartManager::LaunchRequest{StoredNumberOf(mode), options.stage};
        if (mode == PlayMode::Stage) Account::Instance()->select_stagenum = options.stage;
    }
    const GameScreenPanels screenPanels;
    // The static points at a local of main and has to be set before the first scene loads. It is
    // cleared again during teardown.
    Game::screens = &screenPanels;
    RankingScreenPanels rankingScreens;
    RankingScreens::Install(&rankingScreens);
    RegisterStartScenes(StartManager::kept.globalVariables);
    RegisterPopupTemplates();
    RankingScreenPanels::RegisterTemplates();
    // Kept from the first scene on: the frame-rate keeper and the back key's handler.
    engine::CreateObject("FrameSync60_OptionA_Boot")->AddComponent<FrameSync60_OptionA_Boot>();
    BackButtonHandler::Instance();
    // Comes after the panels, scenes and popup templates are registered, so that the first scene
    // finds them in place.
    engine::Scenes::LoadScene(FirstSceneOfRun());
    // With "--seed 7 --stage 12 --headless" the line reads "seed 7, stage 12, headless". Without a
    // launch request the middle part says that the start scenes choose.
    logging::Info("qelvo > seed {0}, {1}, {2}", options.seed,
                  StartManager::launchRequest ? (mode == PlayMode::Stage ? "stage " + std::to_string(options.stage)
                                                                         : std::string(ModeWord(mode)) + " mode")
                                              : std::string("the start scenes choose"),
                  options.headless ? "headless" : "in a window");

    presentation.Run(world, options.frames, options.headless);
    // The closing line: frames run, then in the game scene the stage (or mode) played, the game's
    // state (Ready: a turn is set up and the lines move in; Control: the player aims; Waiting: a volley
    // is in flight; GameOver; GameClear) and the score; before it the stage chosen (state None) and
    // the scene the run is in.
    const long long framesRun = static_cast<long long>(engine::Time::FrameCount());
    const Account* account = Account::Instance();
    const std::string& scene = engine::Scenes::ActiveSceneName();
    // The game object is looked up only while the game scene is active. If it is null even there,
    // the output falls to the branches that name the scene.
    const Game* game = scene == GameScene::kName ? Game::instance.Get() : nullptr;
    // Read from the account and not from the options, which still say "stage" when the start
    // scenes did the choosing.
    const PlayMode played = PlayModeOf(account->GameMode());
    const std::string what = played == PlayMode::Stage ? "stage " + std::to_string(account->select_stagenum)
                                                       : std::string(ModeWord(played));
    if (game != nullptr) {
        std::printf("qelvo: %lld frames; %s, state %s, score %d%s\n", framesRun, what.c_str(), StateName(game->state),
                    game->currentscore, TimeManager::Instance()->IsPaused() ? ", paused" : "");
    } else if (account->select_stagenum > 0 || played != PlayMode::Stage) {
        std::printf("qelvo: %lld frames; %s, state None, score 0; scene %s\n", framesRun, what.c_str(), scene.c_str());
    } else {
        // Reached when no stage has been selected and the mode is Stage, so there is nothing to
        // report but the scene.
        std::printf("qelvo: %lld frames; scene %s\n", framesRun, scene.c_str());
    }
    StartManager::launchRequest.reset();
    StartManager::kept = {};
    // A run that ended by its frame count has not asked to quit yet, so it does so here. One that
    // was closed already has, and is not told twice.
    if (!world.QuitRequested()) world.Quit();

    int status = 0;
    if (!options.screenshotFile.empty()) {
        // A failed save changes only the exit status, so the teardown below still runs.
        if (!presentation.SaveScreenshot(*canvas, options.screenshotFile, "qelvo")) status = 1;
    }
    // These statics point at locals that are destroyed when main returns, so they are cleared
    // while the objects still exist. The four SetCurrent calls go in the reverse of the order in
    // which they were set: sound, device, preferences, settings.
    Game::screens = nullptr;
    RankingScreens::Install(nullptr);
    audio::SetCurrent(nullptr);
    device::SetCurrent(nullptr);
    prefs::SetCurrent(nullptr);
    settings::SetCurrent(nullptr);
    return status;
}
