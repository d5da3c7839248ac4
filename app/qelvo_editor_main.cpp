// qelvo-editor: the level editor. Reads the settings, picks the level server (a local folder of
// stage texts, or the studio's FTP server from the settings), reads the generator's sample table,
// starts the engine with a window (or an offscreen canvas) and input, and runs the editor's scene.

#include <SDL.h>

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppBasics.h"
#include "app/RunPresentation.h"
#include "editor/EditorRandom.h"
#include "editor/EditorSession.h"
#include "editor/NewMapTool.h"
#include "editor/board/StageId.h"
#include "editor/scene/EditorArt.h"
#include "editor/scene/EditorScene.h"
#include "editor/server/LevelServer.h"
#include "editor/server/LevelServerChoice.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"
#include "platform/settings/Settings.h"

namespace {

// The command line's values, with an empty string meaning "not given". main changes some
// afterwards: the data directory gets its default, and headless is switched on when no window
// opens.
struct Options {
    std::string dataDirectory;
    std::string settingsFile;
    std::string stagesDirectory;
    bool headless = false;
    int frames = -1;  // -1: until the window closes; 60 headless
    std::uint64_t seed = 0;
    std::string screenshotFile;
    std::string scriptFile;
    std::string stage;
};

constexpr int kHeadlessDefaultFrames = 60;
constexpr const char* kSampleTableSetting = "editor.sampleTable";
constexpr const char* kSampleTableDefault = "maptoolxml/map_9.xml";

// The designer's own settings (the level server's password among them): the file named on the
// command line, else settings.json in the data directory when there is one.
std::string UserSettingsFile(const Options& options) {
    // No check that the file exists is needed here, because the --settings option has already made
    // it.
    if (!options.settingsFile.empty()) return options.settingsFile;
    // Needs the data directory filled in, so main sets its default before calling this.
    const std::filesystem::path inData = std::filesystem::path(options.dataDirectory) / "settings.json";
    std::error_code error;
    // With the error_code form a path that cannot be examined counts as no file instead of
    // throwing; the empty result means there are no user settings.
    return std::filesystem::is_regular_file(inData, error) ? inData.string() : std::string();
}

// The sample table named by the settings, relative to the assets folder; a missing table leaves
// the generator without rows and the editor runs on.
void LoadSampleTable(SampleTable& table, const std::filesystem::path& assets) {
    const std::string relative = settings::Current().GetString(kSampleTableSetting, kSampleTableDefault);
    // An absolute path in the setting replaces the assets folder altogether, as the path's /
    // operator does.
    const std::filesystem::path path = assets / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        logging::Warning("qelvo-editor > no sample table at {0}; the generator has no rows", path.string());
        return;
    }
    if (!table.LoadFile(path.string())) {
        logging::Warning("qelvo-editor > the sample table {0} could not be read; the generator has no rows", path.string());
    }
}

// Lines and columns count from 1, so both loops include their upper bound.
int PaintedCells(const EditorBoard& board) {
    int painted = 0;
    for (int line = 1; line <= board.LineCount(); ++line) {
        for (int column = 1; column <= board.Columns(); ++column) painted += board.Cell(line, column).pictureShown ? 1 : 0;
    }
    return painted;
}

}  // namespace

// Returns 2 for an option rejected by the checks below, 1 when the canvas, the script or the
// screenshot fails, and otherwise 0. CLI11_PARSE returns with CLI11's own code for arguments it
// refuses and for --help.
int main(int argc, char** argv) {
    Options options;
    CLI::App app{"qelvo-editor: the level editor of the ball-and-brick puzzle game"};
    app.add_option("--data-dir", options.dataDirectory, "Directory of the editor's data (its settings.json is read when there)");
    app.add_option("--settings", options.settingsFile, "User settings file (JSON) over the defaults")->check(CLI::ExistingFile);
    app.add_option("--stages-dir", options.stagesDirectory, "Local folder of stage texts (else the level server of the settings)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Frames to run (headless default 60; a window runs until closed)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--seed", options.seed, "Seed of the generator's random numbers");
    app.add_option("--screenshot", options.screenshotFile, "Write a PNG of the last frame drawn");
    app.add_option("--script", options.scriptFile, "Scripted input (frame action x y per line)")->check(CLI::ExistingFile);
    app.add_option("--stage", options.stage, "Stage id in the stage-number input at start (1..12000 or ball100_1..10)");
    CLI11_PARSE(app, argc, argv);

    // The comparison is exact: shot.png passes, shot.PNG does not.
    if (!options.screenshotFile.empty() && std::filesystem::path(options.screenshotFile).extension() != ".png") {
        std::fprintf(stderr, "qelvo-editor: --screenshot: '%s' does not end in .png\n", options.screenshotFile.c_str());
        return 2;
    }
    // Checked before the run, so that a mistyped folder does not show up only after the last
    // frame. A bare file name has an empty parent and means the working folder.
    if (const std::filesystem::path folder = std::filesystem::path(options.screenshotFile).parent_path();
        !folder.empty() && !std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "qelvo-editor: --screenshot: the folder %s does not exist\n", folder.string().c_str());
        return 2;
    }
    EditorSession session;
    // The session is made first because its stageMaximum sets the upper limit for the id.
    if (!options.stage.empty() && !StageId::Parse(options.stage, session.stageMaximum)) {
        std::fprintf(stderr, "qelvo-editor: --stage: '%s' is not a stage id: give 1 to %d or ball100_1 to ball100_10\n",
                     options.stage.c_str(), session.stageMaximum);
        return 2;
    }

    // The order matters: the default settings and the sample table are looked up in the first root
    // only.
    const std::vector<std::filesystem::path> assetRoots{QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR};
    if (options.dataDirectory.empty()) options.dataDirectory = app_basics::DefaultDataDirectory("qelvo-editor");
    settings::Settings configuration;
    if (!configuration.Load((assetRoots.front() / "settings.default.json").string(), UserSettingsFile(options))) {
        logging::Warning("qelvo-editor > no default settings under {0}; built-in fallbacks used", assetRoots.front().string());
    }
    settings::SetCurrent(&configuration);

    engine::Engine world;
    engine::Assets::SetRoots(assetRoots);
    world.SetScreenSize(EditorScene::kScreenWidth, EditorScene::kScreenHeight);

    std::unique_ptr<render::Canvas> canvas;
    if (!options.headless) {
        render::WindowOptions window;
        window.title = "Qelvo level editor";
        window.designWidth = EditorScene::kScreenWidth;
        window.designHeight = EditorScene::kScreenHeight;
        canvas = render::Canvas::OpenWindow(window);
        // A missing window is not fatal. Turning headless on here lets the steps below choose the
        // offscreen canvas and the frame count as if --headless had been given.
        if (canvas == nullptr) {
            logging::Warning("qelvo-editor > no window could be opened; running headless");
            options.headless = true;
        }
    }
    // Headless without a screenshot leaves the canvas null, and RunPresentation then builds no
    // renderer.
    if (options.headless && !options.screenshotFile.empty()) {
        canvas = render::Canvas::OpenOffscreen(EditorScene::kScreenWidth, EditorScene::kScreenHeight);
    }
    // Stops before the run rather than after it, and guarantees that the canvas dereferenced for
    // the screenshot at the end is not null.
    if (!options.screenshotFile.empty() && canvas == nullptr) {
        logging::Error("qelvo-editor > no canvas for the screenshot {0}", options.screenshotFile);
        return 1;
    }
    // Stands after the window attempt so that a run which fell back to headless also ends after 60
    // frames; with -1 the loop would go on until something asks to quit. --frames accepts only 1
    // and up, so a negative value means it was not given.
    if (options.frames < 0 && options.headless) options.frames = kHeadlessDefaultFrames;

    // Declared after the canvas and so destroyed before it: the renderer inside is built over that
    // canvas.
    app_basics::RunPresentation presentation;
    const auto art = [](render::FontSet* glyphs) { return editor_art::EditorArt(glyphs); };
    if (!presentation.Start(world, canvas.get(), art, options.scriptFile, EditorScene::kScreenWidth,
                            EditorScene::kScreenHeight)) {
        return 1;
    }

    // Without --seed the seed is 0 rather than something taken from the clock, so such runs all
    // start from the same one.
    SeededEditorRandom random(options.seed);
    session.random = &random;
    // May be null, when neither the folder nor the settings give a server. main keeps ownership
    // and the session only borrows the pointer, as it does with `random`.
    std::unique_ptr<LevelServer> server = MakeLevelServer(options.stagesDirectory);
    session.server = server.get();
    if (server != nullptr) {
        session.Report("Stages at " + server->Describe());
    } else {
        session.Report("No level server: loading and saving are off (give --stages-dir, or the level server in the settings)",
                       true);
    }
    LoadSampleTable(session.sampleTable, assetRoots.front());
    // Only fills the input field; no stage is loaded here.
    if (!options.stage.empty()) session.fileName = options.stage;

    NewMapTool tool(session);
    // The tool is passed in from main, where it and the session live until the end of the run.
    EditorScene::Register(tool);
    engine::Scenes::LoadScene(std::string(EditorScene::kName));
    logging::Info("qelvo-editor > seed {0}, {1}", options.seed, options.headless ? "headless" : "in a window");

    presentation.Run(world, options.frames, options.headless);
    // The closing line: what the designer left in the inputs, the board's family and painted cells,
    // and the status line.
    std::printf("qelvo-editor: %lld frames; stage input \"%s\", factor \"%s\", %d columns, %d cells painted; status: %s\n",
                static_cast<long long>(engine::Time::FrameCount()), session.fileName.c_str(),
                session.fileName_percent.c_str(), session.board.Columns(), PaintedCells(session.board),
                session.status.c_str());
    // A closed window has already asked to quit, but a run that used up its frames has not.
    if (!world.QuitRequested()) world.Quit();

    int status = 0;
    if (!options.screenshotFile.empty()) {
        // A failed write changes only the exit code, so the clean-up below still takes place.
        // Offscreen, this call is also what draws the frame, since the draw hook is set for
        // windows only.
        if (!presentation.SaveScreenshot(*canvas, options.screenshotFile, "qelvo-editor")) status = 1;
    }
    // `configuration` is a local of main, so the global pointer to it is cleared before it goes
    // out of scope.
    settings::SetCurrent(nullptr);
    return status;
}
