#pragma once
// Text and byte assets: files under the asset roots (the source assets/ and the build's generated
// assets/), searched in order. Paths are relative and never leave a root.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();
    // None (with a log line) when no root has the file or the path is not a plain relative one.
    static std::optional<std::string> ReadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace engine
