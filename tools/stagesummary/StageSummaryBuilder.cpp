// Builds the stage summaries "map_9/maps" and "map_11/maps" from the committed stage files and the
// generated ones beside the summaries, one row per numbered stage file of the folder in increasing
// order, with the level editor's rule. A stage file that the game would refuse fails the build:
// nothing is written for its folder.
//
//   qelvo-stagesummary <assets dir> <output dir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/stages/StageFile.h"
#include "core/stages/StageSummary.h"
#include "core/tables/TextResourceLoader.h"

namespace {

struct NumberedStage {
    int stage = 0;
    std::string fileName;
};

// Stage files are named by the stage number alone ("17"); other files ("ball100_3") have no row.
std::vector<NumberedStage> NumberedStagesIn(const std::vector<std::filesystem::path>& roots, const std::string& folder) {
    std::vector<NumberedStage> stages;
    for (const auto& root : roots) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            const bool digitsOnly = !name.empty() && name.size() <= 9 && name[0] != '0' &&
                                    name.find_first_not_of("0123456789") == std::string::npos;
            if (digitsOnly) stages.push_back({std::stoi(name), name});
        }
    }
    // The first root's file of a stage wins, as the game's asset roots do.
    std::stable_sort(stages.begin(), stages.end(),
                     [](const NumberedStage& a, const NumberedStage& b) { return a.stage < b.stage; });
    stages.erase(std::unique(stages.begin(), stages.end(),
                             [](const NumberedStage& a, const NumberedStage& b) { return a.stage == b.stage; }),
                 stages.end());
    return stages;
}

bool BuildSummary(const std::filesystem::path& assets, const std::filesystem::path& output, const std::string& folder) {
    const TextResourceLoader load = FilesUnder({assets, output});
    std::string summary;
    for (const auto& stage : NumberedStagesIn({assets, output}, folder)) {
        const std::string resource = folder + "/" + stage.fileName;
        const auto text = load(resource);
        if (!text) {
            std::fprintf(stderr, "stagesummary: cannot read %s\n", resource.c_str());
            return false;
        }
        const StageFileParse parse = StageFile::Parse(*text);
        if (!parse.succeeded) {
            std::fprintf(stderr, "stagesummary: %s refused at line %d: %s\n", resource.c_str(),
                         parse.error.lineNumber, parse.error.reason.c_str());
            return false;
        }
        summary += StageSummary::FormatRow(StageSummary::RowOfStage(stage.stage, parse.cells));
    }

    std::error_code error;
    std::filesystem::create_directories(output / folder, error);
    const std::filesystem::path target = output / folder / "maps";
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << summary;
    if (!out.flush()) {
        std::fprintf(stderr, "stagesummary: cannot write %s\n", target.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <assets dir> <output dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path output = argv[2];
    bool built = true;
    for (const char* folder : {"map_9", "map_11"}) built = BuildSummary(assets, output, folder) && built;
    return built ? 0 : 1;
}
