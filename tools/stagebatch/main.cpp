// Makes the generated stages of the game from the sample table: each stage number with its own
// seed, written as the game's stage text into <output dir>/map_9/<n> (odd) and map_11/<n> (even),
// each checked as the game will read it. Any stage that fails its checks fails the run.
//
//   qelvo-stagebatch <sample table> <output dir> [first] [last]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/batch/StageBatch.h"
#include "platform/log/Log.h"

namespace {

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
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
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: %s <sample table> <output dir> [first] [last]\n", argv[0]);
        return 2;
    }
    const int first = Number(argc > 3 ? argv[3] : nullptr, 101);
    const int last = Number(argc > 4 ? argv[4] : nullptr, StageId::kDefaultMaximum);
    if (first < 101 || last > StageId::kDefaultMaximum || first > last) {
        std::fprintf(stderr, "stagebatch: the stages must lie within 101..%d\n", StageId::kDefaultMaximum);
        return 2;
    }
    // The passes tell what they placed for each stage; a build wants only what went wrong.
    logging::SetSink([](logging::Level level, std::string_view line) {
        if (level != logging::Level::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    const auto started = std::chrono::steady_clock::now();
    SampleTable table;
    if (!table.LoadFile(argv[1])) {
        std::fprintf(stderr, "stagebatch: cannot read the sample table %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path output = argv[2];
    for (const char* folder : {"map_9", "map_11"}) std::filesystem::create_directories(output / folder);

    StageBatch batch(std::move(table));
    int failed = 0;
    for (int stage = first; stage <= last; ++stage) {
        const MadeStage made = batch.Make(stage);
        for (const std::string& problem : made.problems) {
            std::fprintf(stderr, "stagebatch: stage %d: %s\n", stage, problem.c_str());
        }
        if (!made.problems.empty()) {
            ++failed;
            continue;
        }
        const std::filesystem::path path = output / (stage % 2 != 0 ? "map_9" : "map_11") / std::to_string(stage);
        if (!WriteBytes(path, made.text)) {
            std::fprintf(stderr, "stagebatch: cannot write %s\n", path.string().c_str());
            ++failed;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("stagebatch: stages %d..%d made in %.2f s, %d refused\n", first, last, seconds, failed);
    return failed == 0 ? 0 : 1;
}
