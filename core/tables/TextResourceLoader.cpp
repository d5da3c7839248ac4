/*
 * Builds a loader that owns its list of root folders. The resource path is checked once, before it
 * is joined to a root, and then the roots are tried in order.
 */
#include "core/tables/TextResourceLoader.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

bool StaysInsideRoot(const std::filesystem::path& relative) {
    // Joining an absolute path to a root would discard the root.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const auto& part : relative) {
        // Parts are compared whole, so "a..b" passes while "a/../b" is refused.
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code reports a missing path without throwing.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TextResourceLoader FilesUnder(std::vector<std::filesystem::path> roots) {
    return [roots = std::move(roots)](const std::string& resourcePath) -> std::optional<std::string> {
        const std::filesystem::path relative(resourcePath);
        if (!StaysInsideRoot(relative)) return std::nullopt;
        for (const auto& root : roots) {
            if (auto text = ReadWholeFile(root / relative)) return text;
        }
        return std::nullopt;
    };
}
