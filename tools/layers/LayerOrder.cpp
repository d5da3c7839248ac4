/*
 * Ranks a path by its top folder, looking at the second folder only under tests and platform. The
 * layer table serves both the ranking and the list of folders to scan, so a new row takes effect
 * in both. The tests, bench and fuzz folders are not in the table: they are named once in each of
 * the two methods, and the two places have to agree.
 */
#include "tools/layers/LayerOrder.h"

#include <algorithm>
#include <array>

namespace layers {

namespace {

struct Layer {
    const char* folder;
    int rank;
    const char* name;
};

// Only a higher rank counts as upward, so the folders that share rank 7 may include one another.
constexpr std::array kLayers = {
    Layer{"platform", 0, "platform"}, Layer{"core", 1, "core"},   Layer{"services", 2, "services"},
    Layer{"board", 3, "board"},       Layer{"ball", 4, "ball"},   Layer{"play", 5, "play"},
    Layer{"ui", 6, "ui"},             Layer{"app", 7, "app"},     Layer{"tools", 7, "tools"},
    Layer{"editor", 7, "editor"},
};
// bench/, fuzz/ and the like may use every layer; nothing below them may use them.
constexpr int kAnything = 8;

const Layer* LayerOf(std::string_view folder) {
    auto found = std::find_if(kLayers.begin(), kLayers.end(), [folder](const Layer& layer) { return folder == layer.folder; });
    return found == kLayers.end() ? nullptr : &*found;
}

// The first `count` folders of a path ("a/b/c.h" with 2: "a", "b"), shorter when the path is.
std::vector<std::string_view> Folders(std::string_view path, std::size_t count) {
    // The entries are views into the caller's path and must not outlive it.
    std::vector<std::string_view> folders;
    while (folders.size() < count) {
        std::size_t slash = path.find('/');
        // What follows the last slash is the file name and is never taken as a folder:
        // "platform/Log.h" gives just "platform", and so no platform kind.
        if (slash == std::string_view::npos) break;
        folders.push_back(path.substr(0, slash));
        path.remove_prefix(slash + 1);
    }
    return folders;
}

}  // namespace

std::optional<Place> LayerOrder::PlaceOf(std::string_view path) const {
    const std::vector<std::string_view> folders = Folders(path, 2);
    if (folders.empty()) return std::nullopt;
    std::string_view top = folders[0];
    if (top == "bench" || top == "fuzz") return Place{kAnything, std::string(top), ""};
    if (top == "tests") {
        if (folders.size() < 2) return Place{kAnything, "tests", ""};
        if (folders[1] == "support") return Place{0, "tests/support", ""};
        const Layer* layer = LayerOf(folders[1]);
        if (layer == nullptr) return Place{kAnything, "tests/" + std::string(folders[1]), ""};
        // A test ranks as the layer it tests: tests/board/X.cpp gets 3 and may not include ball
        // (4). The kind stays empty, so tests/platform files add no arrows to the search for
        // loops.
        return Place{layer->rank, layer->name, ""};
    }
    const Layer* layer = LayerOf(top);
    if (layer == nullptr) return std::nullopt;
    Place place{layer->rank, layer->name, ""};
    if (top == "platform" && folders.size() == 2) place.platformKind = std::string(folders[1]);
    return place;
}

// Built on the first call and kept for the life of the program, so the reference stays valid.
const std::vector<std::string>& LayerOrder::TopFolders() {
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> names;
        for (const Layer& layer : kLayers) names.emplace_back(layer.folder);
        for (const char* other : {"tests", "bench", "fuzz"}) names.emplace_back(other);
        return names;
    }();
    return folders;
}

}  // namespace layers
