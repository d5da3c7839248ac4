#include "platform/audio/ClipLocator.h"

#include <system_error>

#include "platform/log/Log.h"

namespace audio {

bool ClipLocator::IsSafeAssetPath(std::string_view assetPath) {
    if (assetPath.empty() || assetPath.front() == '/' || assetPath.find('\\') != std::string_view::npos ||
        assetPath.find('\0') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(assetPath)) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> ClipLocator::Find(std::string_view assetPath) const {
    if (!IsSafeAssetPath(assetPath)) {
        logging::Warning("Audio: refused clip path \"{0}\"", assetPath);
        return std::nullopt;
    }
    std::string fileName(assetPath);
    if (std::filesystem::path(fileName).extension().empty()) {
        fileName += ".wav";
    }
    for (const auto& root : roots) {
        std::error_code error;
        auto candidate = root / fileName;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace audio
