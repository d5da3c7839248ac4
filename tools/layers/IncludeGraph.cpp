/*
 * Walks the given top folders for .h and .cpp files, then reads each one whole and turns its
 * quoted include lines into pairs of root-relative paths. All paths are gathered and sorted before
 * the first file is opened, since a directory walk has no set order and the findings keep the
 * order of the includes. A folder or file that fails is noted as unreadable and the work goes on,
 * so a caller has to look at that list before relying on the rest.
 */
#include "tools/layers/IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace layers {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

// "  #  include "x/y.h" // why" gives x/y.h; any other line gives nothing.
std::string_view QuotedPath(std::string_view line) {
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    if (line.empty() || line.front() != '#') return {};
    line.remove_prefix(1);
    skipBlanks();
    constexpr std::string_view kInclude = "include";
    if (line.substr(0, kInclude.size()) != kInclude) return {};
    line.remove_prefix(kInclude.size());
    skipBlanks();
    if (line.empty() || line.front() != '"') return {};
    line.remove_prefix(1);
    std::size_t end = line.find('"');
    // An unclosed quote gives the same empty view as a line that is no include, and QuotedIncludes
    // drops both.
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end);
}

// Works on the text of the paths alone, so it also serves included files that do not exist. The
// result has forward slashes on every platform, which LayerOrder needs to split it.
std::string FromRoot(const fs::path& root, const fs::path& path) {
    return path.lexically_relative(root).lexically_normal().generic_string();
}

}  // namespace

std::vector<std::pair<int, std::string>> QuotedIncludes(std::string_view text) {
    std::vector<std::pair<int, std::string>> found;
    int number = 0;
    while (!text.empty()) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes the whole rest, which empties the text and ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string_view path = QuotedPath(line);
        if (!path.empty()) found.emplace_back(number, std::string(path));
    }
    return found;
}

IncludeGraph IncludeGraph::Read(const fs::path& root, const std::vector<std::string>& topFolders) {
    IncludeGraph graph;
    std::vector<fs::path> sources;
    for (const std::string& folder : topFolders) {
        std::error_code error;
        if (!fs::is_directory(root / folder, error)) continue;
        for (fs::recursive_directory_iterator walk(root / folder, error), end; !error && walk != end; walk.increment(error)) {
            if (walk->is_regular_file(error) && IsSource(walk->path())) sources.push_back(walk->path());
        }
        // A failed step ends the walk of this folder only; the sources found before it are still
        // read.
        if (error) graph.unreadable.push_back(FromRoot(root, root / folder) + ": " + error.message());
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string file = FromRoot(root, source);
        std::ifstream in(source, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed open sets the fail bit without the end-of-file bit; an empty file sets neither
        // and still counts as read.
        if (!in && !in.eof()) {
            graph.unreadable.push_back(file);
            continue;
        }
        ++graph.files;
        for (auto& [line, written] : QuotedIncludes(text)) {
            std::error_code error;
            const fs::path beside = source.parent_path() / written;
            // From board/pieces/Brick.h, "../Board.h" becomes board/Board.h. A plain
            // "play/PooledRef.h" is first looked for as board/pieces/play/PooledRef.h, and stands
            // as written when no such file is there.
            const bool fromHere = written.rfind("./", 0) == 0 || written.rfind("../", 0) == 0 || fs::exists(beside, error);
            std::string path = fromHere ? FromRoot(root, beside) : fs::path(written).lexically_normal().generic_string();
            graph.includes.push_back({file, line, std::move(path)});
        }
    }
    return graph;
}

}  // namespace layers
