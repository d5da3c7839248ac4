#pragma once
// Finds the file of a clip asset: "Audio/clear" is "<root>/Audio/clear.wav" under the first asset
// root that has it. Asset paths are relative names inside the packed data; an absolute path or one
// that climbs out with ".." is refused, so a name from data can never reach other files.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace audio {

class ClipLocator {
public:
    explicit ClipLocator(std::vector<std::filesystem::path> roots) : roots(std::move(roots)) {}

    std::optional<std::filesystem::path> Find(std::string_view assetPath) const;

    static bool IsSafeAssetPath(std::string_view assetPath);

private:
    std::vector<std::filesystem::path> roots;
};

}  // namespace audio
