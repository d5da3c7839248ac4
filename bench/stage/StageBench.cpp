// Stage reading at start-up: the parse of the largest committed stage file, and the star
// thresholds of all 12,000 stages (aim: under 10 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/stages/StageFile.h"
#include "core/stages/StageScore.h"
#include "core/tables/TextResourceLoader.h"
#include "platform/log/Log.h"

namespace {

std::string LargestStageFile() {
    std::string largest;
    const TextResourceLoader load = FilesUnder({QELVO_ASSETS_DIR});
    for (const char* folder : {"map_9", "map_11"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QELVO_ASSETS_DIR) / folder)) {
            const auto text = load(std::string(folder) + "/" + entry.path().filename().string());
            if (text && text->size() > largest.size()) largest = *text;
        }
    }
    return largest;
}

void ParseLargestStageFile(benchmark::State& state) {
    const std::string text = LargestStageFile();
    for (auto _ : state) {
        StageFileParse parse = StageFile::Parse(text);
        benchmark::DoNotOptimize(parse);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(ParseLargestStageFile);

// One row per stage, odd stages in map_9/maps and even ones in map_11/maps, as the build writes them.
void InitializeTwelveThousandStages(benchmark::State& state) {
    std::string nineColumns;
    std::string elevenColumns;
    for (int stage = 1; stage <= StageScore::kStageCount; ++stage) {
        const int lines = 8 + stage % 23;
        const std::string row = std::to_string(stage) + "," + std::to_string(9 * lines) + "," +
                                std::to_string(4 * lines) + "," + std::to_string(lines) + "\r\n";
        (stage % 2 != 0 ? nineColumns : elevenColumns) += row;
    }
    const TextResourceLoader load = [&](const std::string& path) -> std::optional<std::string> {
        return path == "map_9/maps" ? nineColumns : elevenColumns;
    };
    logging::Capture quiet;
    for (auto _ : state) {
        StageScore score(load);
        score.Initialize();
        benchmark::DoNotOptimize(score.GetScore(StageScore::kStageCount));
    }
}
BENCHMARK(InitializeTwelveThousandStages)->Unit(benchmark::kMillisecond);

}  // namespace
