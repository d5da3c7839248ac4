// Plays a fixed sample of stages with the scripted bot and prints, for each range of stages, how
// many it cleared and how long the range took: a look at how playable the stages are along the
// whole run. With --stage it plays one stage and tells each turn's aim; with --pictures it also
// draws the board before every volley and at the end.
//
//   qelvo-stagebot [--per-range N] [--turns N] [--candidates N] [--each]
//   qelvo-stagebot --stage N [--turns N] [--candidates N] [--pictures DIR]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/log/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"
#include "tools/stagebot/StageBot.h"
#include "tools/stagebot/StageSession.h"
#include "ui/art/GameArt.h"

namespace {

// Both ends belong to the range.
struct StageRange {
    int first;
    int last;
};

// The ranges join without gaps and end at 12000, the highest number --stage accepts.
constexpr StageRange kRanges[] = {{1, 100}, {101, 1000}, {1001, 4000}, {4001, 8000}, {8001, 12000}};
// Every stage plays from the same seed: a stage's result does not depend on the others.
constexpr std::uint64_t kSeed = 7;

// `count` stages spread evenly over the range, odd (9 columns) and even (11 columns) in turn.
std::vector<int> SampleOf(const StageRange& range, int count) {
    std::vector<int> stages;
    const int size = range.last - range.first + 1;
    for (int index = 0; index < count; ++index) {
        // For 101-1000 and a count of 40, index 1 gives 101 + 900 / 40 = 123. An even stage is
        // wanted there, so it becomes 124. A count above the range's size repeats stages.
        int stage = range.first + static_cast<int>(static_cast<long long>(index) * size / count);
        const bool wantsEven = index % 2 == 1;
        // Steps back instead of forward at the range's last stage, to stay inside the range.
        if ((stage % 2 == 0) != wantsEven) stage = stage < range.last ? stage + 1 : stage - 1;
        stages.push_back(stage);
    }
    return stages;
}

std::vector<std::filesystem::path> AssetRoots() { return {QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR}; }

int PlaySample(int perRange, const BotLimits& limits, bool eachStage, int& currentStage) {
    std::printf("%-12s %6s %7s %5s %6s %7s %10s %9s\n", "stages", "played", "cleared", "lost", "limit", "stalled",
                "mean turns", "seconds");
    int allPlayed = 0;
    int allCleared = 0;
    double allSeconds = 0.0;
    for (const StageRange& range : kRanges) {
        // Indexed by the value of BotOutcome, so a new outcome needs a longer array here.
        int counts[4] = {0, 0, 0, 0};
        long long turns = 0;
        const std::vector<int> sample = SampleOf(range, perRange);
        const auto started = std::chrono::steady_clock::now();
        for (const int stage : sample) {
            // Set before the session is built, so that errors logged while the stage loads already
            // carry its number. It refers to the variable in main that the log sink reads.
            currentStage = stage;
            // Lives for one pass of the loop: its destructor has released the shared services
            // before the next stage's session takes them.
            StageSession session(stage, kSeed, AssetRoots());
            BotResult result;
            // A scene that did not load keeps the default result and so counts as stalled after 0
            // turns.
            if (session.GetGame() != nullptr) result = StageBot(session.World(), session.Script()).Play(limits);
            ++counts[static_cast<int>(result.outcome)];
            turns += result.turns;
            // Stages that ended neither cleared nor lost are told even without --each. They go to
            // stderr, which leaves the table on stdout whole.
            if (eachStage || result.outcome == BotOutcome::Stalled || result.outcome == BotOutcome::TurnLimit) {
                std::fprintf(stderr, "stage %d: %s after %d turns\n", stage, std::string(BotOutcomeName(result.outcome)).c_str(),
                             result.turns);
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const std::string name = std::to_string(range.first) + "-" + std::to_string(range.last);
        const int played = static_cast<int>(sample.size());
        std::printf("%-12s %6d %7d %5d %6d %7d %10.1f %9.1f\n", name.c_str(), played,
                    counts[static_cast<int>(BotOutcome::Cleared)], counts[static_cast<int>(BotOutcome::Lost)],
                    counts[static_cast<int>(BotOutcome::TurnLimit)], counts[static_cast<int>(BotOutcome::Stalled)],
                    static_cast<double>(turns) / played, seconds);
        // A range can take long, so its row is shown as soon as it is done, also when stdout is a
        // pipe.
        std::fflush(stdout);
        allPlayed += played;
        allCleared += counts[static_cast<int>(BotOutcome::Cleared)];
        allSeconds += seconds;
    }
    std::printf("%-12s %6d %7d %44.1f\n", "all", allPlayed, allCleared, allSeconds);
    return 0;
}

// Draws the game's scene offscreen into numbered pictures of one stage.
class StagePictures {
public:
    // When no canvas opens, renderer stays null and Ready tells so. Take uses both unchecked, so
    // ask Ready first.
    StagePictures(std::filesystem::path folder, int stage) : folder(std::move(folder)), stage(stage) {
        canvas = render::Canvas::OpenOffscreen();
        if (canvas == nullptr) return;
        catalogue = std::make_unique<render::SpriteCatalogue>(art::GameArt(&canvas->Fonts()));
        canvas->UseCatalogue(*catalogue);
        renderer = std::make_unique<render::SceneRenderer>(*canvas, *catalogue);
    }
    bool Ready() const { return renderer != nullptr; }
    void Take(const std::string& moment) {
        renderer->DrawFrame();
        // For example, stage 12 before its third volley gives stage-12-turn-3.png.
        const std::filesystem::path file = folder / ("stage-" + std::to_string(stage) + "-" + moment + ".png");
        if (!canvas->SaveScreenshot(file.string())) std::fprintf(stderr, "could not write %s\n", file.c_str());
    }

private:
    std::filesystem::path folder;
    int stage;
    // Members are destroyed in reverse order, so the renderer goes before the canvas and the
    // catalogue it was built on. Keep it declared last.
    std::unique_ptr<render::Canvas> canvas;
    std::unique_ptr<render::SpriteCatalogue> catalogue;
    std::unique_ptr<render::SceneRenderer> renderer;
};

int PlayOne(int stage, const BotLimits& limits, const std::string& picturesFolder) {
    std::unique_ptr<StagePictures> pictures;
    if (!picturesFolder.empty()) {
        std::filesystem::create_directories(picturesFolder);
        pictures = std::make_unique<StagePictures>(picturesFolder, stage);
        // Checked before the session is built, so that a missing canvas ends the run without
        // loading a stage.
        if (!pictures->Ready()) {
            std::fprintf(stderr, "no offscreen canvas for the pictures\n");
            return 1;
        }
    }
    StageSession session(stage, kSeed, AssetRoots());
    if (session.GetGame() == nullptr) {
        std::fprintf(stderr, "stage %d: the game scene did not load\n", stage);
        return 1;
    }
    StageBot bot(session.World(), session.Script());
    bot.onAim = [&pictures](const AimChoice& choice) {
        // No angle means that the planner found no path that meets a breakable brick, or no
        // launcher.
        if (!choice.angle) {
            std::printf("turn %3d  aim at the lowest brick\n", choice.turn + 1);
        } else if (choice.attempt > 0) {
            // Prints the planned angle without its tilt. StageBot::Aim adds that: +3 degrees on
            // the first retry, -3 on the second, +6 on the third.
            std::printf("turn %3d  aim %6.1f again, tilted\n", choice.turn + 1, *choice.angle);
        } else {
            // With --candidates 0 nothing is tried out, so this tells 0 tried and the default
            // standing, not a forecast.
            std::printf("turn %3d  aim %6.1f  best of %2d tried: lowest brick %4.1f lines up, danger %8.1f\n",
                        choice.turn + 1, *choice.angle, choice.tried, choice.expected.lowestLines, choice.expected.danger);
        }
        // One picture per turn: a retry follows a drag that fired nothing, and would write to the
        // same file name again.
        if (pictures && choice.attempt == 0) pictures->Take("turn-" + std::to_string(choice.turn + 1));
    };
    const BotResult result = bot.Play(limits);
    if (pictures) pictures->Take("end");
    std::printf("stage %d: %s after %d turns\n", stage, std::string(BotOutcomeName(result.outcome)).c_str(), result.turns);
    // A stage that was played gives 0 whether cleared or lost; 1 is kept for a run that could not
    // start.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"qelvo-stagebot: plays stages with the scripted bot"};
    int perRange = 40;
    // 0 stands for no --stage and selects the sample. The check below starts at 1, so 0 cannot be
    // asked for by hand.
    int stage = 0;
    std::string picturesFolder;
    BotLimits limits;
    app.add_option("--per-range", perRange, "Stages played per range of the sample")->check(CLI::Range(1, 2000));
    app.add_option("--turns", limits.turns, "Turns after which a stage counts as unfinished")->check(CLI::Range(1, 100000));
    app.add_option("--candidates", limits.candidates, "Volleys tried out before each one fired (0: none)")
        ->check(CLI::Range(0, 64));
    bool eachStage = false;
    app.add_flag("--each", eachStage, "Also tell how every sampled stage ended");
    app.add_option("--stage", stage, "Play only this stage, turn by turn")->check(CLI::Range(1, 12000));
    app.add_option("--pictures", picturesFolder, "With --stage: draw the board before every volley into this folder")
        ->needs("--stage");
    // Returns from main here on a bad option or on --help, before any stage is loaded.
    CLI11_PARSE(app, argc, argv);

    // The game's own lines are not the bot's report; its errors are, with the stage they came from.
    int currentStage = stage;
    // Holds currentStage by reference, so it prints the stage PlaySample is at. The line is
    // printed by its length because a string_view need not end in a null character.
    logging::SetSink([&currentStage](logging::Level level, std::string_view line) {
        if (level == logging::Level::Error) {
            std::fprintf(stderr, "stage %d: %.*s\n", currentStage, static_cast<int>(line.size()), line.data());
        }
    });
    // With --stage, currentStage already holds the right number, so PlayOne does not need it;
    // --per-range and --each have no effect then.
    return stage > 0 ? PlayOne(stage, limits, picturesFolder) : PlaySample(perRange, limits, eachStage, currentStage);
}
