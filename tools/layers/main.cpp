// check-layers ROOT: prints every include that goes up a layer and every loop between platform
// kinds in the source tree at ROOT; exits with 1 when there is any, 2 when the tree cannot be read.

#include <cstdio>
#include <filesystem>

#include "tools/layers/IncludeGraph.h"
#include "tools/layers/LayerCheck.h"
#include "tools/layers/LayerOrder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check-layers ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(root / "platform", error)) {
        std::fprintf(stderr, "check-layers: %s has no platform/ folder: not the source tree\n", root.string().c_str());
        return 2;
    }
    const layers::IncludeGraph graph = layers::IncludeGraph::Read(root, layers::LayerOrder::TopFolders());
    for (const std::string& file : graph.Unreadable()) std::fprintf(stderr, "check-layers: cannot read %s\n", file.c_str());
    const std::vector<std::string> faults = layers::FindLayerFaults(graph);
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    std::printf("check-layers: %d files, %zu includes, %zu faults\n", graph.FileCount(), graph.Includes().size(), faults.size());
    if (!graph.Unreadable().empty()) return 2;
    return faults.empty() ? 0 : 1;
}
