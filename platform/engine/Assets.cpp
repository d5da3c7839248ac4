/*
 * Resolves relative asset paths against a list of roots and reads the files found there. ReadText
 * builds on ReadBytes, and that and Exists go through Locate, which takes the first root holding a
 * regular file at the path, so an earlier root hides the same path in a later one. Nothing is
 * found until SetRoots has filled the list.
 */
#include "platform/engine/Assets.h"

#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace engine {
namespace {

std::vector<std::filesystem::path>& RootList() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<std::filesystem::path> roots;
    return roots;
}

// Relative, and no part that climbs out of the root.
bool IsPlainRelative(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        // Compares whole parts: "a..b" passes, while "ui/../x" is refused even though it would
        // stay inside the root.
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> Locate(std::string_view path, bool logMissing) {
    std::filesystem::path relative(path);
    if (!IsPlainRelative(relative)) {
        logging::Warning("Assets > refused the path {0}", path);
        return std::nullopt;
    }
    for (const auto& root : RootList()) {
        std::filesystem::path candidate = root / relative;
        std::error_code error;
        // The overload with an error code does not throw on a file system error; that root counts
        // as a miss and the search goes on.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    if (logMissing) logging::Warning("Assets > no asset {0}", path);
    return std::nullopt;
}

}  // namespace

void Assets::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }
const std::vector<std::filesystem::path>& Assets::Roots() { return RootList(); }

std::optional<std::string> Assets::ReadText(std::string_view path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> Assets::ReadBytes(std::string_view path) {
    auto file = Locate(path, true);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        logging::Warning("Assets > cannot open {0}", file->string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logging::Warning("Assets > cannot read {0}", file->string());
        return std::nullopt;
    }
    return bytes;
}

// A missing file is a normal answer here and is not logged; a refused path still is.
bool Assets::Exists(std::string_view path) { return Locate(path, false).has_value(); }

}  // namespace engine
