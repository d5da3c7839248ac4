#pragma once
// The quoted #include lines of a source tree's .h and .cpp files, each resolved to a path from the
// tree's root: next to the including file when it starts with ./ or ../ or such a file is there,
// else as written.
// Includes in angle brackets are other libraries' and are not read.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layers {

struct Include {
    std::string file;  // the including file, from the root ("board/pieces/Brick.h")
    int line = 0;      // 1-based
    std::string path;  // the included file, from the root ("play/PooledRef.h")
};

class IncludeGraph {
public:
    // Reads the sources under the given top folders of `root` (missing folders are skipped), in
    // path order. Files that cannot be read are listed in Unreadable().
    static IncludeGraph Read(const std::filesystem::path& root, const std::vector<std::string>& topFolders);

    const std::vector<Include>& Includes() const { return includes; }
    const std::vector<std::string>& Unreadable() const { return unreadable; }
    int FileCount() const { return files; }

private:
    std::vector<Include> includes;
    std::vector<std::string> unreadable;
    int files = 0;
};

// The path of each quoted include in `text`, with its 1-based line.
std::vector<std::pair<int, std::string>> QuotedIncludes(std::string_view text);

}  // namespace layers
