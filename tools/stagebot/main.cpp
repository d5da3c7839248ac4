// Plays a fixed sample of stages with the scripted bot (aim at the lowest brick, fire, repeat) and
// prints, for each range of stages, how many it cleared and how long the range took: a look at how
// playable the stages are along the whole run.
//
//   qelvo-stagebot [stages per range] [turn limit]

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "platform/log/Log.h"
#include "tools/stagebot/StageBot.h"
#include "tools/stagebot/StageSession.h"

namespace {

struct StageRange {
    int first;
    int last;
};

constexpr StageRange kRanges[] = {{1, 100}, {101, 1000}, {1001, 4000}, {4001, 8000}, {8001, 12000}};
constexpr int kDefaultStagesPerRange = 40;
// Every stage plays from the same seed: a stage's result does not depend on the others.
constexpr std::uint64_t kSeed = 7;

// `count` stages spread evenly over the range, odd (9 columns) and even (11 columns) in turn.
std::vector<int> SampleOf(const StageRange& range, int count) {
    std::vector<int> stages;
    const int size = range.last - range.first + 1;
    for (int index = 0; index < count; ++index) {
        int stage = range.first + static_cast<int>(static_cast<long long>(index) * size / count);
        const bool wantsEven = index % 2 == 1;
        if ((stage % 2 == 0) != wantsEven) stage = stage < range.last ? stage + 1 : stage - 1;
        stages.push_back(stage);
    }
    return stages;
}

int Number(const char* text, int fallback) {
    try {
        return text != nullptr ? std::stoi(text) : fallback;
    } catch (...) {
        return -1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int perRange = Number(argc > 1 ? argv[1] : nullptr, kDefaultStagesPerRange);
    BotLimits limits;
    limits.turns = Number(argc > 2 ? argv[2] : nullptr, limits.turns);
    if (argc > 3 || perRange < 1 || limits.turns < 1) {
        std::fprintf(stderr, "usage: %s [stages per range] [turn limit]\n", argv[0]);
        return 2;
    }
    // The game's own lines are not the bot's report; its errors are, with the stage they came from.
    int currentStage = 0;
    logging::SetSink([&currentStage](logging::Level level, std::string_view line) {
        if (level == logging::Level::Error) {
            std::fprintf(stderr, "stage %d: %.*s\n", currentStage, static_cast<int>(line.size()), line.data());
        }
    });

    const std::vector<std::filesystem::path> roots{QELVO_ASSETS_DIR, QELVO_GENERATED_ASSETS_DIR};
    std::printf("%-12s %6s %7s %5s %6s %7s %10s %9s\n", "stages", "played", "cleared", "lost", "limit", "stalled",
                "mean turns", "seconds");
    int allPlayed = 0;
    int allCleared = 0;
    double allSeconds = 0.0;
    for (const StageRange& range : kRanges) {
        int counts[4] = {0, 0, 0, 0};
        long long turns = 0;
        const std::vector<int> sample = SampleOf(range, perRange);
        const auto started = std::chrono::steady_clock::now();
        for (const int stage : sample) {
            currentStage = stage;
            StageSession session(stage, kSeed, roots);
            BotResult result;
            if (session.GetGame() != nullptr) result = StageBot(session.World(), session.Script()).Play(limits);
            ++counts[static_cast<int>(result.outcome)];
            turns += result.turns;
            if (result.outcome == BotOutcome::Stalled || result.outcome == BotOutcome::TurnLimit) {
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
        std::fflush(stdout);
        allPlayed += played;
        allCleared += counts[static_cast<int>(BotOutcome::Cleared)];
        allSeconds += seconds;
    }
    std::printf("%-12s %6d %7d %44.1f\n", "all", allPlayed, allCleared, allSeconds);
    return 0;
}
